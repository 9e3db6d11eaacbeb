#include "gui/engines/EngineChoices.hpp"

#include <wx/msgdlg.h>

#include <cstdlib>
#include <utility>

#include "base/DisplayText.hpp"
#include "base/log.hpp"
#include "gui/engines/EnginesDialog.hpp"

namespace tarnel::gui {

namespace {

// How often the search for engines is looked at while it runs.
constexpr int kDiscoveryPollMs = 200;
// How long after the window is up the search starts, so that the engines it starts do not
// share the processor with the first paints.
constexpr int kDiscoveryDelayMs = 1500;

}  // namespace

EngineChoices::EngineChoices(std::function<void(const engine::EngineSetup&)> playWith)
    : PlayWith(std::move(playWith)),
      Store([this] { Handed(); }),
      Poll(this, wxWindow::NewControlId()),
      Delay(this, wxWindow::NewControlId()) {
  Bind(wxEVT_TIMER, &EngineChoices::OnPoll, this, Poll.GetId());
  Bind(wxEVT_TIMER, &EngineChoices::OnDelay, this, Delay.GetId());
}

void EngineChoices::Handed() {
  if (const auto setup = ForGames()) {
    PlayWith(*setup);
  }
}

void EngineChoices::FillOnFirstStart(std::function<void()> filled) {
  if (!Store.List().IsFilled() || Store.List().Engines().empty()) {
    Filled = std::move(filled);
    Delay.StartOnce(kDiscoveryDelayMs);
  }
}

void EngineChoices::OnDelay(wxTimerEvent&) {
  const char* path = std::getenv("PATH");
  Store.FillOnFirstStart(engine::EngineFolders(path == nullptr ? "" : path));
  if (Store.IsFilling()) {
    Poll.Start(kDiscoveryPollMs);
  }
}

// The list is filled once, or again while it holds no engine: the engines found are added,
// and the strongest plays when none was chosen.
void EngineChoices::OnPoll(wxTimerEvent&) {
  if (Store.Poll()) {
    Poll.Stop();
    if (Filled) {
      Filled();
    }
  }
}

std::optional<engine::EngineSetup> EngineChoices::ShowDialog(wxWindow* parent) {
  const KeptEngine* before = Store.List().Find(GameEngineName());
  const std::optional<KeptEngine> played =
      before != nullptr ? std::optional<KeptEngine>(*before) : std::nullopt;
  EnginesDialog dialog(parent, Store.List());
  dialog.ShowModal();
  if (const auto failure = Store.Save()) {
    wxMessageBox(wxString::FromUTF8(PrintableText(*failure)), _("Engines not saved"),
                 wxOK | wxICON_ERROR, parent);
  }
  const KeptEngine* after = Store.List().Find(GameEngineName());
  if (after == nullptr) {
    return played ? std::optional<engine::EngineSetup>(engine::EngineSetup()) : std::nullopt;
  }
  if (played && *played == *after) {
    return std::nullopt;
  }
  return SetupNamed(after->name);
}

std::vector<std::string> EngineChoices::Names() const {
  std::vector<std::string> names;
  const std::string& analysing = Store.List().ForAnalysis();
  if (!analysing.empty()) {
    names.push_back(analysing);
  }
  for (const KeptEngine& kept : Store.List().Engines()) {
    if (kept.name != analysing) {
      names.push_back(kept.name);
    }
  }
  return names;
}

std::optional<engine::EngineSetup> EngineChoices::SetupNamed(const std::string& name) const {
  const KeptEngine* kept = Store.List().Find(name);
  if (kept == nullptr) {
    return std::nullopt;
  }
  std::string refusal;
  auto setup = SetupOf(*kept, refusal);
  if (!setup) {
    BOOST_LOG_TRIVIAL(warning) << refusal;
  }
  return setup;
}

}  // namespace tarnel::gui
