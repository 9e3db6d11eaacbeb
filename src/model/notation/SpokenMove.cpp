/*
 * Puts moves and placements into English sentences for a listener. SpokenMove takes the board
 * before the move from the parent node and the one after it from the node itself, then either
 * hands the node to the SAN writer or builds a sentence from the piece letters on the earlier
 * board. Castling and check are read off the text of the SAN helpers, so those rules are not
 * repeated here. SpokenPlacement works apart from this, on the piece bitboards of one position.
 */
#include "model/notation/SpokenMove.hpp"

#include <array>
#include <vector>

#include "model/PieceLetters.hpp"
#include "model/notation/San.hpp"
#include "model/position/Bitboard.hpp"

namespace tarnel::model::notation {

namespace {

// By kind, in the order of Kind.
constexpr std::array<const char*, 6> kNames = {"pawn", "knight", "bishop", "rook", "queen", "king"};
constexpr std::array<const char*, 6> kPlurals = {"pawns", "knights", "bishops",
                                                 "rooks", "queens",  "kings"};
// The order a side's pieces are told in.
constexpr std::array<Kind, 6> kToldOrder = {KING, QUEEN, ROOK, BISHOP, KNIGHT, PAWN};

const char* SideName(COLOR c, bool capital) {
  if (c == WHITE) {
    return capital ? "White" : "white";
  }
  return capital ? "Black" : "black";
}

// The case of the letter gives the colour and its kind the word: 'n' with capital set becomes
// "Black knight". It must be a piece's letter, since the kind indexes kNames.
std::string PieceName(char letter, bool capital) {
  return std::string(SideName(ColorOfLetter(letter), capital)) + " " + kNames[KindOfLetter(letter)];
}

std::string SquareName(const Coord& square) { return square.GetXY(); }

// "a2", "a2 and b2", "a2, b2 and h3".
std::string Enumeration(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t n = 0; n < items.size(); ++n) {
    if (n > 0) {
      // Of three items, n = 1 gets the comma and n = 2, the last, gets "and"; a single item gets
      // neither.
      text += n + 1 == items.size() ? " and " : ", ";
    }
    text += items[n];
  }
  return text;
}

std::string CheckWords(const Position& after) {
  const std::string sign = CheckSign(after);
  if (sign == "#") {
    return ", checkmate";
  }
  return sign == "+" ? ", check" : "";
}

// The piece a move takes: the one on its target, or the pawn a pawn takes en passant.
char TakenLetter(const Position& before, const ChessMove& move, char mover) {
  if (const char target = before.LetterAt(SquareOf(move.To))) {
    return target;
  }
  // The target is empty here, and a pawn changes file only to capture: from e5 (j = 4) to d6 (j =
  // 3) it takes the pawn beside it.
  const bool diagonalPawnStep = KindOfLetter(mover) == PAWN && move.From.j != move.To.j;
  return diagonalPawnStep ? LetterOf(PAWN, ColorOfLetter(mover) == WHITE ? BLACK : WHITE) : 0;
}

std::string MoveInWords(const Position& before, const ChessMove& move, const Position& after) {
  // Taken without the check sign, so that king-side castling is exactly "O-O" below and a longer
  // text with that start is the queen's side.
  const std::string san = SanBeforeCheck(before, move);
  const char mover = before.LetterAt(SquareOf(move.From));
  const COLOR side = ColorOfLetter(mover);
  if (san.rfind("O-O", 0) == 0) {
    return std::string(SideName(side, true)) + " castles on the " +
           (san == "O-O" ? "king's" : "queen's") + " side" + CheckWords(after);
  }
  std::string text;
  const char taken = TakenLetter(before, move, mover);
  // A piece of the mover's own colour on the target is not told as taken.
  if (taken != 0 && ColorOfLetter(taken) != side) {
    text = PieceName(mover, true) + " on " + SquareName(move.From) + " takes " +
           PieceName(taken, false) + " on " + SquareName(move.To);
  } else {
    text = PieceName(mover, true) + " moves from " + SquareName(move.From) + " to " +
           SquareName(move.To);
  }
  if (move.Promotion != 0) {
    text += std::string(" and becomes a ") + kNames[KindOfLetter(move.Promotion)];
  }
  return text + CheckWords(after);
}

}  // namespace

std::string SpokenMove(const GameState& node, SPOKEN_FORMAT format) {
  // Both are dereferenced below: the move itself, and the parent for the board before it.
  if (!node.Move || node.ParentState == nullptr) {
    return "";
  }
  if (format == SPOKEN_FORMAT::SAN) {
    return SanOf(node);
  }
  return MoveInWords(node.ParentState->Reached, *node.Move, node.Reached);
}

std::string SpokenPlacement(const Position& position) {
  std::string text;
  for (const COLOR side : {WHITE, BLACK}) {
    std::vector<std::string> groups;
    for (const Kind kind : kToldOrder) {
      std::vector<std::string> squares;  // file by file, each from White's side up
      for (short file = 0; file < 8; ++file) {
        // Row 7 is the first rank, so counting down tells a2 before a4.
        for (short row = 7; row >= 0; --row) {
          if ((position.Pieces(side, kind) & Bit(SquareAt(row, file))) != 0) {
            squares.push_back(SquareName(Coord(row, file)));
          }
        }
      }
      if (!squares.empty()) {
        groups.push_back(std::string(squares.size() == 1 ? kNames[kind] : kPlurals[kind]) + " on " +
                         Enumeration(squares));
      }
    }
    if (!groups.empty()) {
      std::string told;
      for (const std::string& group : groups) {
        told += (told.empty() ? "" : ", ") + group;
      }
      text += (text.empty() ? "" : " ") + std::string(SideName(side, true)) + ": " + told + ".";
    }
  }
  return text;
}

}  // namespace tarnel::model::notation
