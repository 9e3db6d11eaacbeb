#include "model/FenWriter.hpp"

namespace tarnel::model {

void AppendStateFields(std::string& text, const FenState& state, const BackRank& white,
                       const BackRank& black, CastlingLetters letters) {
  text += state.ActiveColor == WHITE ? " w " : " b ";
  AppendCastlingField(text, state, white, black, letters);
  text += ' ';
  if (state.EnPassant) {
    text += state.EnPassant->GetX();
    text += state.EnPassant->GetY();
  } else {
    text += '-';
  }
  text += ' ';
  text += std::to_string(state.HalfMove);
  text += ' ';
  text += std::to_string(state.FullMove);
}

}  // namespace tarnel::model
