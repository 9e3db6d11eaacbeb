/*
 * Checks that WithPieceNames swaps the piece letters in a SAN text for those of a name set and
 * leaves squares, captures, castling and signs alone. Each move is tried with a German set, with
 * figurines and with SAN's own letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/notation/PieceNames.hpp"

namespace tarnel::model::notation {
namespace {

struct Written {
  std::string move;
  std::string letters;
  std::string figurines;
};

TEST(PieceNamesTest, OnlyThePieceLettersChange) {
  // The order is king, queen, rook, bishop, knight; a swap would give wrong letters without any
  // error.
  const PieceNameSet german = {"K", "D", "T", "L", "S"};
  const std::vector<Written> cases = {
      {"1. Nf3", "1. Sf3", "1. \u2658f3"},
      {"12... Qxb7+", "12... Dxb7+", "12... \u2655xb7+"},
      {"Rae1", "Tae1", "\u2656ae1"},
      {"Bb5!?", "Lb5!?", "\u2657b5!?"},
      {"e8=Q#", "e8=D#", "e8=\u2655#"},
      {"exd6", "exd6", "exd6"},     // a pawn has no letter; the files stay
      {"O-O-O", "O-O-O", "O-O-O"},  // castling is no piece
      {"Kxb2", "Kxb2", "\u2654xb2"},
  };
  for (const Written& written : cases) {
    EXPECT_EQ(WithPieceNames(written.move, german), written.letters) << written.move;
    EXPECT_EQ(WithPieceNames(written.move, NamesOf(PIECE_NAMES::FIGURINES)), written.figurines)
        << written.move;
    // SAN's own letters must change nothing.
    EXPECT_EQ(WithPieceNames(written.move, NamesOf(PIECE_NAMES::LETTERS)), written.move);
  }
}

TEST(PieceNamesTest, WithoutATranslationTheLanguageHasSansLetters) {
  EXPECT_EQ(NamesOf(PIECE_NAMES::LANGUAGE), NamesOf(PIECE_NAMES::LETTERS));
}

}  // namespace
}  // namespace tarnel::model::notation
