/*
 * Builds a full probe, position and moves, from a table that can only answer for single positions.
 * ProbeWithMoves plays each legal move on a copy and asks for the position reached. The rules are
 * asked before the table, so the probe function is never called on an ended position.
 */
#include "tools/tablebase/TablebaseMoves.hpp"

#include "model/Game.hpp"
#include "model/position/MoveForms.hpp"

namespace tarnel {

using model::TablebaseOutcome;
using model::TablebaseResult;

bool HasCastlingRight(const model::Position& position) {
  for (model::COLOR side : {model::WHITE, model::BLACK}) {
    // A negative square means there is no rook to castle with on that side.
    if (position.CastlingRookOf(side, true) >= 0 || position.CastlingRookOf(side, false) >= 0) {
      return true;
    }
  }
  return false;
}

std::optional<TablebaseResult> EndedResult(const model::Position& position,
                                           model::DistanceKind distance) {
  if (!model::HasLegalMove(position)) {
    if (position.InCheck(position.SideToMove())) {
      return TablebaseResult{TablebaseOutcome::LOSS, distance, 0};
    }
    return TablebaseResult{};
  }
  if (position.Occupied() == position.PiecesOf(model::KING)) {
    return TablebaseResult{};
  }
  return std::nullopt;
}

namespace {

std::optional<TablebaseResult> ResultOf(const model::Position& position,
                                        model::DistanceKind distance, const PositionProbe& probe) {
  if (auto ended = EndedResult(position, distance)) {
    return ended;
  }
  return probe(position);
}

}  // namespace

std::optional<model::TablebaseProbe> ProbeWithMoves(const model::Position& position,
                                                    model::DistanceKind distance,
                                                    const PositionProbe& probe) {
  auto result = ResultOf(position, distance, probe);
  if (!result) {
    return std::nullopt;
  }
  // A mated or stalemated position gets its result with an empty move list; with bare kings the
  // moves are listed too, each judged by the rules.
  model::TablebaseProbe probed{*result, {}};
  model::PositionMoves moves;
  model::LegalMoves(position, moves);
  for (const auto& move : moves) {
    model::Position after = position;
    after.Play(move);
    auto reached = ResultOf(after, distance, probe);
    if (!reached) {
      // One unknown move drops the whole answer, since a ranking without it could put the wrong
      // move first.
      return std::nullopt;
    }
    // The reached result is told for the opponent, who is then to move; BeforeMove turns it into
    // the mover's.
    probed.Moves.push_back({model::ToChessMove(move), model::BeforeMove(*reached)});
  }
  model::SortBestFirst(probed.Moves);
  return probed;
}

}  // namespace tarnel
