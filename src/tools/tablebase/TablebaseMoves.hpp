#pragma once

#include <functional>
#include <optional>

#include "model/position/Position.hpp"
#include "model/tablebase/TablebaseResult.hpp"

namespace tarnel {

// A table's result for one position, none when it does not hold the position.
using PositionProbe =
    std::function<std::optional<model::TablebaseResult>(const model::Position& position)>;

// Whether either side may still castle: no table holds such a position.
bool HasCastlingRight(const model::Position& position);

// The result the rules give a position where the game has ended: mated (a loss in 0),
// stalemate or bare kings (a draw); none while it goes on.
std::optional<model::TablebaseResult> EndedResult(const model::Position& position,
                                                  model::DistanceKind distance);

// The position's result and every legal move's, best first: ended positions by the rules,
// the others by the probe; none when the probe lacks the position or a move's.
std::optional<model::TablebaseProbe> ProbeWithMoves(const model::Position& position,
                                                    model::DistanceKind distance,
                                                    const PositionProbe& probe);

}  // namespace tarnel
