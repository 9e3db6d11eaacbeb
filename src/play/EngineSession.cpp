/*
 * Wraps one engine process for a game: Start builds it or tells why it could not, Poll reads its
 * output, and searches and options are passed through. The name and the strength depend on what
 * the engine tells after its start, so both are settled late: Poll fills in an empty name, and
 * ApplyStrength is tried again by Poll and StartSearch until the options can be sent.
 */
#include "play/EngineSession.hpp"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <exception>

#include "base/Translation.hpp"
#include "base/log.hpp"
#include "engine/SearchScore.hpp"

namespace tarnel::play {

std::string EngineProgramLabel(const boost::filesystem::path& program) {
  return "Engine \"" + program.string() + "\"";
}

EngineSession::Started EngineSession::Start(const engine::EngineSetup& setup,
                                            const engine::EngineLimits& limits) {
  const boost::filesystem::path path = engine::ProgramPath(setup.command.program);
  boost::system::error_code error;
  // With an error code the test does not throw; a path that cannot be examined counts as not
  // found.
  if (!boost::filesystem::exists(path, error)) {
    return {nullptr, "was not found", ""};
  }
  try {
    return {std::make_unique<EngineSession>(std::make_unique<engine::Engine>(setup, limits), path,
                                            setup.name),
            "", ""};
  } catch (const std::exception& e) {
    return {nullptr, "could not be started", e.what()};
  }
}

EngineSession::EngineSession(std::unique_ptr<engine::Engine> process, boost::filesystem::path path,
                             std::string name)
    : Process(std::move(process)), Path(std::move(path)), EngineName(std::move(name)) {}

std::string EngineSession::Label() const {
  return EngineName.empty() ? EngineProgramLabel(Path) : EngineName;
}

engine::SEARCH_STATE EngineSession::Poll() {
  const engine::SEARCH_STATE state = Process->Poll();
  // A lost engine is asked for nothing more, neither its name nor its options.
  if (state == engine::SEARCH_STATE::LOST) {
    return state;
  }
  if (EngineName.empty() && Process->HasStarted()) {
    EngineName = Process->GetEngineId();
  }
  ApplyStrength();
  return state;
}

std::string EngineSession::LossSentence() const {
  return Process->GetFailure().empty() ? Translated("has ended") : Process->GetFailure();
}

void EngineSession::NewGame(bool chess960) {
  Process->SetChess960(chess960);
  Process->NewGame();
}

void EngineSession::StartSearch(const model::Game& game, const engine::SearchLimits& limits) {
  ApplyStrength();
  Process->StartSearch(game, limits);
}

void EngineSession::StartHint(const model::Game& game) { Process->StartHint(game); }

std::optional<int> EngineSession::LatestScore() const {
  return engine::LatestScore(Process->GetInfos());
}

std::optional<engine::MoverScore> EngineSession::TakeScore() {
  std::optional<engine::MoverScore> score;
  for (const engine::SearchInfo& info : Process->TakeSearchInfos()) {
    if (info.score && info.multiPv.value_or(1) == 1) {
      score = info.score;
    }
  }
  return score;
}

std::vector<engine::EngineStrength> EngineSession::Strengths() const {
  return engine::StrengthLevels(Process->GetOptions());
}

void EngineSession::SetStrength(const std::string& label) {
  Strength = label;
  // Before the engine has started the flag simply stays set, and the last label chosen is the one
  // sent.
  StrengthPending = true;
  ApplyStrength();
}

// Once the engine has told what it offers; the engine layer sends the options between
// searches, as the protocol asks.
void EngineSession::ApplyStrength() {
  if (!StrengthPending || !Process->IsAlive() || !Process->HasStarted()) {
    return;
  }
  // Cleared before the options go out, so one choice is sent once and not at every poll.
  StrengthPending = false;
  const auto levels = Strengths();
  auto level = std::find_if(levels.begin(), levels.end(), [this](const engine::EngineStrength& s) {
    return s.label == Strength;
  });
  if (level == levels.end()) {
    BOOST_LOG_TRIVIAL(warning) << Label() << " offers no strength \"" << Strength
                               << "\"; it plays at full strength.";
    Strength = engine::kFullStrength;
    // The first level stands in for the unknown label and is dereferenced below, so the list must
    // hold at least one.
    level = levels.begin();
  }
  for (const auto& [name, value] : level->options) {
    Process->SetOption(name, value);
  }
}

}  // namespace tarnel::play
