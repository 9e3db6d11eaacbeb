#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "model/clock/TimeControl.hpp"
#include "play/match/Adjudication.hpp"
#include "play/match/MatchStatistics.hpp"
#include "play/match/OpeningSuite.hpp"
#include "play/match/Schedule.hpp"

namespace tarnel::play {

// An engine of the match: the name its games give it, how it is started with its options,
// and its time.
struct MATCH_ENGINE {
  std::string name;
  engine::EngineSetup setup;
  model::SideControl control;
};

// The test a match stops on once it has decided between two strengths.
struct SPRT_TEST {
  double elo0 = 0;
  double elo1 = 5;
  double alpha = 0.05;
  double beta = 0.05;
  ELO_MODEL model = ELO_MODEL::NORMALIZED;
};

struct OPENINGS_CHOICE {
  std::string file;
  OPENING_FORMAT format = OPENING_FORMAT::EPD;
  bool random = false;
  unsigned seed = 0;
  std::size_t plies = 0;
};

// Everything a match is told on the command line.
struct MATCH_OPTIONS {
  std::vector<MATCH_ENGINE> engines;
  TOURNAMENT tournament = TOURNAMENT::ROUND_ROBIN;
  int games = 1;
  int rounds = 1;
  int concurrency = 1;
  std::optional<OPENINGS_CHOICE> openings;
  bool repeat = false;
  std::string pgnOut;
  bool resume = false;
  std::optional<SPRT_TEST> sprt;
  DRAW_RULE draw;
  RESIGN_RULE resign;
  int ratingInterval = 10;
  std::string event = "tarnel-match";
};

// The options, or the sentence that says what is wrong with the command line; `help` when
// it asks for the usage.
struct MATCH_COMMAND_LINE {
  MATCH_OPTIONS options;
  std::string error;
  bool help = false;
};

MATCH_COMMAND_LINE ReadMatchCommandLine(const std::vector<std::string>& arguments);

}  // namespace tarnel::play
