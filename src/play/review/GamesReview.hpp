#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "model/notation/PgnGame.hpp"
#include "play/EngineSession.hpp"
#include "play/review/GameAnalyst.hpp"
#include "play/review/ReviewOptions.hpp"
#include "tools/PgnIndex.hpp"

namespace tarnel::play {

// The review of many games of a PGN file, one after another with one engine, driven by
// polls as a single game's is: each game is read from the file, searched, annotated, and
// written either back in its place in the file or at the end of another. Back in the file,
// the games go from the last to the first, so that a game written never moves one still to
// come. A game that cannot be read is passed by and told; a file that cannot be written,
// or changed meanwhile, ends the review with its sentence, every game written until then
// kept.
class GamesReview {
 public:
  // games: the numbers of the index's games to review, in any order. outputPath: the file
  // to write the annotated games to, begun anew; empty writes them back in place.
  GamesReview(const PgnIndex& index, std::vector<std::size_t> games, ReviewOptions options,
              std::string outputPath, const engine::EngineLimits& limits = {});
  ~GamesReview();
  GamesReview(const GamesReview&) = delete;
  GamesReview& operator=(const GamesReview&) = delete;

  // False, with GetFailure telling why, when the engine cannot start or the file to write
  // cannot be begun.
  bool Start(const engine::EngineSetup& setup);
  // Reads the engine, and writes a game once it is searched; true once every game is done,
  // or the review has failed (GetFailure says why).
  bool Poll();

  std::size_t CountGames() const { return Games.size(); }
  std::size_t CountDone() const { return Done; }
  // The game being reviewed (its number in the file, from 0) and how far its search got.
  std::optional<std::size_t> CurrentGame() const;
  std::size_t PositionsDone() const { return Analyst ? Analyst->CountDone() : 0; }
  std::size_t PositionsOfGame() const { return Analyst ? Analyst->CountPositions() : 0; }
  // The games passed by, a sentence each; and the one that ended the review.
  const std::vector<std::string>& GetProblems() const { return Problems; }
  const std::string& GetFailure() const { return Failure; }
  std::vector<int> GetOutputFds() const;
  bool NeedsPolling() const { return Analyst && Analyst->NeedsPolling(); }

 private:
  // Reads the next game that can be read and starts its search; false when none is left.
  bool BeginNext(std::unique_ptr<EngineSession> engine);
  bool Write();

  PgnIndex Source;  // the games' places, without their names; kept in step with our writes
  std::vector<std::size_t> Games;
  ReviewOptions Options;
  std::string OutputPath;
  engine::EngineLimits Limits;
  std::size_t Next = 0;  // into Games
  std::size_t Done = 0;
  std::unique_ptr<model::notation::PgnGame> Reviewed;
  std::unique_ptr<GameAnalyst> Analyst;
  std::string EngineName;
  std::vector<std::string> Problems;
  std::string Failure;
};

}  // namespace tarnel::play
