/*
 * Analyses chosen games of a PGN file one after another with a single engine session and writes
 * each one annotated, back in its place or into a separate file. Start launches the engine and the
 * first game; after that Poll advances the current analysis and, when it ends, annotates, writes
 * and begins the next. The session is moved from one analyst to the next. A game that cannot be
 * read is noted and skipped, while a lost engine or a failed write ends the run.
 */
#include "play/review/GamesReview.hpp"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <functional>

#include "base/log.hpp"
#include "play/review/ReviewAnnotation.hpp"
#include "tools/PgnFiles.hpp"
#include "tools/PgnSave.hpp"

namespace tarnel::play {

GamesReview::GamesReview(const PgnIndex& index, std::vector<std::size_t> games,
                         ReviewOptions options, std::string outputPath,
                         const engine::EngineLimits& limits)
    : Games(std::move(games)),
      Options(std::move(options)),
      OutputPath(std::move(outputPath)),
      Limits(limits) {
  Source.Path = index.Path;
  Source.FileSize = index.FileSize;
  Source.ModifiedTime = index.ModifiedTime;
  Source.Inode = index.Inode;
  Source.Games = index.Games;
  // Rewriting a game can shift those behind it, so work in place goes from the highest number
  // down, while a separate file is filled in ascending order. Games 3, 7, 3 become 7, 3 or 3, 7;
  // unique drops only neighbours, so it needs the sort first.
  std::sort(Games.begin(), Games.end(),
            [this](std::size_t a, std::size_t b) { return OutputPath.empty() ? a > b : a < b; });
  Games.erase(std::unique(Games.begin(), Games.end()), Games.end());
}

GamesReview::~GamesReview() = default;

bool GamesReview::Start(const engine::EngineSetup& setup) {
  boost::system::error_code error;
  // Games are added to the output one by one, so a file already there would keep its old games in
  // front of the new ones.
  if (!OutputPath.empty() && boost::filesystem::exists(OutputPath, error) &&
      !boost::filesystem::remove(OutputPath, error)) {
    Failure = "The file \"" + OutputPath + "\" cannot be written: " + error.message() + ".";
    return false;
  }
  auto started = EngineSession::Start(setup, Limits);
  if (!started.Session) {
    Failure = EngineProgramLabel(setup.command.program) + " " + started.Failure +
              "; the games cannot be analysed.";
    BOOST_LOG_TRIVIAL(error) << Failure << " " << started.Detail;
    return false;
  }
  // The result can be ignored: if no game could be read there is no analyst, and the first Poll
  // reports the end.
  BeginNext(std::move(started.Session));
  return true;
}

bool GamesReview::BeginNext(std::unique_ptr<EngineSession> engine) {
  Analyst.reset();
  while (Next < Games.size()) {
    // Next now stands one past the game in hand, which is why CurrentGame and Write look at Next -
    // 1.
    const std::size_t number = Games[Next++];
    model::notation::GameReading reading = ReadIndexedGame(Source, number);
    if (!reading.Game) {
      Problems.push_back(reading.Error);
      ++Done;
      continue;
    }
    Reviewed = std::move(reading.Game);
    engine->NewGame(Reviewed->IsChess960());
    Analyst = std::make_unique<GameAnalyst>(Reviewed->GetGame(), Options, Limits);
    Analyst->Start(std::move(engine));
    return true;
  }
  // With no game left nobody takes the engine over, so the session is destroyed with the
  // parameter.
  return false;
}

std::optional<std::size_t> GamesReview::CurrentGame() const {
  return Analyst ? std::optional<std::size_t>(Games[Next - 1]) : std::nullopt;
}

bool GamesReview::Poll() {
  if (!Analyst) {
    return true;
  }
  if (!Analyst->Poll()) {
    return false;
  }
  if (!Analyst->GetFailure().empty()) {
    Failure = Analyst->GetFailure();
    Analyst.reset();
    return true;
  }
  std::unique_ptr<EngineSession> engine = Analyst->TakeEngine();
  // The name comes from the session itself, as the analyst has just given it up and would return
  // an empty label.
  EngineName = engine->Label();
  AnnotateReview(Reviewed->GetGame(), Analyst->GetLine(), Analyst->GetResults(), Options,
                 EngineName);
  if (!Write()) {
    Analyst.reset();
    return true;
  }
  ++Done;
  return !BeginNext(std::move(engine));
}

// Back in its place, the file's state noted for the next game's place (none of the games
// still to come lies after it); or at the end of the other file.
bool GamesReview::Write() {
  std::optional<std::string> failure;
  if (OutputPath.empty()) {
    std::optional<GamePlace> place = PlaceOf(Source, Games[Next - 1]);
    failure = ReplacePgnGame(*place, *Reviewed);
    if (!failure) {
      Source.FileSize = place->Opened.Size;
      Source.ModifiedTime = place->Opened.ModifiedTime;
      Source.Inode = place->Opened.Inode;
    }
  } else {
    const AddedGame added = AddPgnGame(OutputPath, *Reviewed);
    if (!added.Place) {
      failure = added.Error;
    }
  }
  if (failure) {
    Failure = *failure;
    BOOST_LOG_TRIVIAL(error) << Failure;
  }
  return !failure;
}

std::vector<int> GamesReview::GetOutputFds() const {
  return Analyst ? Analyst->GetOutputFds() : std::vector<int>();
}

}  // namespace tarnel::play
