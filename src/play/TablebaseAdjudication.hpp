#pragma once

#include "model/Color.hpp"
#include "model/clock/GameEnding.hpp"
#include "model/tablebase/TablebaseResult.hpp"

namespace tarnel::play {

// The end a tablebase gives a game whose position it holds, with the side to move: the side
// it gives the win wins, else the game is drawn (PGN termination "adjudication").
model::GameEnding TablebaseEnding(const model::TablebaseResult& result, model::COLOR toMove);

}  // namespace tarnel::play
