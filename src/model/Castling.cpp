/*
 * Translates between the castling field of a FEN and the four rights, with their rooks' files, of
 * a PositionState. Reading and writing both measure the letters against a BackRank taken from the
 * placement, and both ask OutermostRook which file "K" or "Q" means. ReadCastlingField relies on
 * IsCastlingField having accepted the field, and it only grants rights: one already held in the
 * state stays held.
 */
#include "model/Castling.hpp"

#include "model/PieceLetters.hpp"

namespace tarnel::model {

namespace {

constexpr int kKingSide = 0;
constexpr int kQueenSide = 1;

// Without a king on its row, rights are told apart as if it stood on the e-file.
int KingFileOf(const BackRank& rank) { return rank.KingFile >= 0 ? rank.KingFile : 4; }

// The file "K" or "Q" names: the outermost rook on that side of the king, else the corner.
short OutermostRook(const BackRank& rank, int side) {
  // The search runs from the corner towards the king and stops before his file. With the king on e
  // and rooks on f and h, the king side gives 7; with the f-rook alone it gives 5.
  const int king = KingFileOf(rank);
  if (side == kKingSide) {
    for (int j = 7; j > king; --j) {
      if (rank.RookFiles & (1u << j)) return static_cast<short>(j);
    }
    return 7;
  }
  for (int j = 0; j < king; ++j) {
    if (rank.RookFiles & (1u << j)) return static_cast<short>(j);
  }
  return 0;
}

// Points into the caller's PositionState, so it must not outlive it.
struct Right {
  bool* Held;
  short* File;
};

Right RightOf(PositionState& state, COLOR c, int side) {
  if (c == WHITE) {
    return side == kKingSide ? Right{&state.WhiteKingCastling, &state.WhiteKingRook}
                             : Right{&state.WhiteQueenCastling, &state.WhiteQueenRook};
  }
  return side == kKingSide ? Right{&state.BlackKingCastling, &state.BlackKingRook}
                           : Right{&state.BlackQueenCastling, &state.BlackQueenRook};
}

void Grant(PositionState& state, COLOR c, int side, short file) {
  const Right right = RightOf(state, c, side);
  *right.Held = true;
  *right.File = file;
}

}  // namespace

// In "r3k2r" the rooks land on files 0 and 7 and the king on file 4, since a digit moves the file
// on by its value.
BackRank BackRankOfRow(std::string_view row, char king, char rook) {
  BackRank rank;
  int file = 0;
  for (char c : row) {
    if (c >= '0' && c <= '9') {
      file += c - '0';
      continue;
    }
    // RookFiles has eight bits, so pieces past the h-file are not noted.
    if (file > 7) break;
    NoteBackRankPiece(rank, c, king, rook, file++);
  }
  return rank;
}

// White's letters before Black's, and for each side "K", then files, then "Q".
bool IsCastlingField(std::string_view field) {
  if (field == "-") {
    return true;
  }
  // "KQkq" gives 0, 2, 3, 5 and "HAha" gives 1, 1, 4, 4: the order may repeat but not fall. An
  // unknown character gives -1, which the same test refuses.
  int previous = 0;
  for (char c : field) {
    const int white = c == 'K' ? 0 : c >= 'A' && c <= 'H' ? 1 : c == 'Q' ? 2 : -1;
    const int black = c == 'k' ? 3 : c >= 'a' && c <= 'h' ? 4 : c == 'q' ? 5 : -1;
    const int order = white >= 0 ? white : black;
    if (order < previous) {
      return false;
    }
    previous = order;
  }
  return !field.empty();
}

void ReadCastlingField(std::string_view field, const BackRank& white, const BackRank& black,
                       PositionState& state) {
  for (char letter : field) {
    const COLOR c = ColorOfLetter(letter);
    const BackRank& rank = c == WHITE ? white : black;
    const char upper = UpperLetter(letter);
    if (upper == 'K' || upper == 'Q') {
      const int side = upper == 'K' ? kKingSide : kQueenSide;
      Grant(state, c, side, OutermostRook(rank, side));
    } else if (upper >= 'A' && upper <= 'H' && upper - 'A' != KingFileOf(rank)) {
      // With the king on e, "F" grants the king's side with file 5 and "B" the queen's side with
      // file 1.
      const short file = static_cast<short>(upper - 'A');
      Grant(state, c, file > KingFileOf(rank) ? kKingSide : kQueenSide, file);
    }
  }
}

void AppendCastlingField(std::string& text, const PositionState& state, const BackRank& white,
                         const BackRank& black, CastlingLetters letters) {
  const std::string::size_type start = text.size();
  const struct {
    bool held;
    short file;
  } rights[2][2] = {{{state.WhiteKingCastling, state.WhiteKingRook},
                     {state.WhiteQueenCastling, state.WhiteQueenRook}},
                    {{state.BlackKingCastling, state.BlackKingRook},
                     {state.BlackQueenCastling, state.BlackQueenRook}}};
  for (COLOR c : {WHITE, BLACK}) {
    const BackRank& rank = c == WHITE ? white : black;
    for (int side : {kKingSide, kQueenSide}) {
      const auto& right = rights[c == WHITE ? 0 : 1][side];
      if (!right.held) continue;
      // With rooks on f and h, a right for the f-rook must be written "F": "K" would be read back
      // as the h-rook.
      const bool outermost = right.file == OutermostRook(rank, side);
      char letter = letters == CastlingLetters::XFen && outermost
                        ? (side == kKingSide ? 'K' : 'Q')
                        : static_cast<char>('A' + right.file);
      if (c == BLACK) letter = static_cast<char>(letter - 'A' + 'a');
      text += letter;
    }
  }
  // The text may already hold earlier fields, so only its growth tells whether a right was
  // written.
  if (text.size() == start) {
    text += '-';
  }
}

}  // namespace tarnel::model
