#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "model/book/BookMove.hpp"
#include "model/clock/TimeControl.hpp"
#include "play/match/Adjudication.hpp"
#include "play/match/MatchStatistics.hpp"
#include "play/match/OpeningSuite.hpp"
#include "play/match/Schedule.hpp"
#include "tools/tablebase/Tablebases.hpp"

namespace tarnel::play {

// An engine of the match: the name its games give it, how it is started with its options,
// and its time.
struct MatchEngine {
  std::string name;
  engine::EngineSetup setup;
  model::SideControl control;
};

// The test a match stops on once it has decided between two strengths.
struct SprtTest {
  double elo0 = 0;
  double elo1 = 5;
  double alpha = 0.05;
  double beta = 0.05;
  EloModel model = EloModel::NORMALIZED;
};

struct OpeningsChoice {
  std::string file;
  OpeningFormat format = OpeningFormat::EPD;
  bool random = false;
  unsigned seed = 0;
  std::size_t plies = 0;
};

// The Polyglot book the engines play from while the game is in it.
struct MatchBook {
  std::string file;
  model::BookPolicy policy;
};

// Everything a match is told on the command line.
struct MatchOptions {
  std::vector<MatchEngine> engines;
  Tournament tournament = Tournament::ROUND_ROBIN;
  int games = 1;
  int rounds = 1;
  int concurrency = 1;
  std::optional<OpeningsChoice> openings;
  bool repeat = false;
  std::string pgnOut;
  bool resume = false;
  std::optional<SprtTest> sprt;
  DrawRule draw;
  ResignRule resign;
  std::optional<MatchBook> book;
  TablebaseFolders tablebases;  // a position the tables hold ends the game with their result
  int ratingInterval = 10;
  std::string event = "tarnel-match";
};

// The options, or the sentence that says what is wrong with the command line; `help` when
// it asks for the usage.
struct MatchCommandLine {
  MatchOptions options;
  std::string error;
  bool help = false;
};

// Engines of the same name are told apart by their place: "stockfish", "stockfish 2".
void NameApart(std::vector<MatchEngine>& engines);

MatchCommandLine ReadMatchCommandLine(const std::vector<std::string>& arguments);

}  // namespace tarnel::play
