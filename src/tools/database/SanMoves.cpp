#include "tools/database/SanMoves.hpp"

#include <cstdlib>
#include <string>

#include "model/position/MoveGenerator.hpp"

namespace tarnel {

namespace {

using model::Kind;
using model::Position;
using model::PositionMove;
using model::PositionMoves;

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// The piece a letter of a SAN move names; a lower-case letter names one only as a
// promotion, since "b" is a file.
std::optional<Kind> PieceOf(char letter) {
  switch (letter) {
    case 'N':
      return model::KNIGHT;
    case 'B':
      return model::BISHOP;
    case 'R':
      return model::ROOK;
    case 'Q':
      return model::QUEEN;
    case 'K':
      return model::KING;
    default:
      return std::nullopt;
  }
}

std::optional<Kind> PromotionOf(char letter) {
  const char upper =
      letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  const std::optional<Kind> kind = PieceOf(upper);
  return kind && *kind != model::KING ? kind : std::nullopt;
}

std::optional<PositionMove> Castling(const Position& position, bool kingSide) {
  PositionMoves moves;
  model::LegalMoves(position, moves);
  for (const PositionMove& move : moves) {
    if (move.Castling && (model::FileOf(move.To) > model::FileOf(move.From)) == kingSide) {
      return move;
    }
  }
  return std::nullopt;
}

// What a move's text says once its piece letter, captures and signs are taken off: the
// square reached, and what it tells of the square left.
struct MoveText {
  Kind Piece = model::PAWN;
  int FromFile = -1;
  int FromRow = -1;
  int To = -1;
  Kind Promotion = model::NO_KIND;
};

std::optional<MoveText> Parse(std::string_view san) {
  MoveText text;
  if (!san.empty()) {
    if (const std::optional<Kind> piece = PieceOf(san.front())) {
      text.Piece = *piece;
      san.remove_prefix(1);
    }
  }
  std::string body;
  for (const char c : san) {
    if (c != 'x' && c != '-' && c != ':' && c != '=' && c != '+' && c != '#') {
      body += c;
    }
  }
  if (body.size() >= 3 && !IsRank(body.back())) {
    const std::optional<Kind> promotion = PromotionOf(body.back());
    if (!promotion) {
      return std::nullopt;
    }
    text.Promotion = *promotion;
    body.pop_back();
  }
  if (body.size() < 2 || body.size() > 4 || !IsFile(body[body.size() - 2]) ||
      !IsRank(body.back())) {
    return std::nullopt;
  }
  text.To = model::SquareAt('8' - body.back(), body[body.size() - 2] - 'a');
  for (std::size_t k = 0; k + 2 < body.size(); ++k) {
    if (IsFile(body[k]) && text.FromFile < 0) {
      text.FromFile = body[k] - 'a';
    } else if (IsRank(body[k]) && text.FromRow < 0) {
      text.FromRow = '8' - body[k];
    } else {
      return std::nullopt;
    }
  }
  return text;
}

bool Fits(const PositionMove& move, const MoveText& text) {
  return !move.Castling && move.To == text.To && move.Promotion == text.Promotion &&
         (text.FromFile < 0 || model::FileOf(move.From) == text.FromFile) &&
         (text.FromRow < 0 || model::RowOf(move.From) == text.FromRow);
}

// The step of the side's one king that the text names, found without generating every move:
// onto a square next to it that none of its own pieces holds, not into check. Nothing when
// there is no such step; none either when the side has no king or several.
std::optional<PositionMove> KingStep(const Position& position, const MoveText& text) {
  const model::COLOR us = position.SideToMove();
  const model::Bitboard kings = position.Pieces(us, model::KING);
  if (kings == 0 || model::HasMany(kings)) {
    return std::nullopt;
  }
  const int from = model::LowestSquare(kings);
  const PositionMove step{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(text.To),
                          model::NO_KIND, false};
  const bool near = from != text.To &&
                    std::abs(model::FileOf(from) - model::FileOf(text.To)) <= 1 &&
                    std::abs(model::RowOf(from) - model::RowOf(text.To)) <= 1;
  if (!near || (position.PiecesOf(us) & model::Bit(text.To)) != 0 || !Fits(step, text)) {
    return std::nullopt;
  }
  Position after = position;
  after.Play(step);
  return after.InCheck(us) ? std::nullopt : std::optional<PositionMove>(step);
}

}  // namespace

std::optional<PositionMove> MoveOfSan(const Position& position, std::string_view san) {
  while (!san.empty() && (san.back() == '+' || san.back() == '#')) {
    san.remove_suffix(1);
  }
  if (san == "O-O" || san == "0-0" || san == "o-o") {
    return Castling(position, true);
  }
  if (san == "O-O-O" || san == "0-0-0" || san == "o-o-o") {
    return Castling(position, false);
  }
  std::optional<MoveText> text = Parse(san);
  if (!text) {
    return std::nullopt;
  }
  if (text->Piece == model::PAWN && text->FromFile >= 0 && text->FromRow >= 0) {
    // "g1f3": the piece is the one on the square left
    const Kind there = position.KindAt(model::SquareAt(text->FromRow, text->FromFile));
    if (there == model::NO_KIND) {
      return std::nullopt;
    }
    text->Piece = there;
  }
  const bool twoFiles =
      text->FromFile >= 0 && std::abs(text->FromFile - model::FileOf(text->To)) == 2;
  if (text->Piece == model::KING) {
    const std::optional<PositionMove> step = KingStep(position, *text);
    if (!step && twoFiles) {
      return Castling(position, model::FileOf(text->To) > text->FromFile);  // "e1g1"
    }
    return step;
  }
  PositionMoves moves;
  model::LegalMovesOnto(position, text->To, text->Piece, moves);
  std::optional<PositionMove> found;
  for (const PositionMove& move : moves) {
    if (position.KindAt(move.From) == text->Piece && Fits(move, *text)) {
      if (found) {
        return std::nullopt;  // ambiguous
      }
      found = move;
    }
  }
  return found;
}

}  // namespace tarnel
