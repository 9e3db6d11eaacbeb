#pragma once

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "tools/config/EngineStore.hpp"

namespace tarnel::gui {

// The engines the user keeps and the two chosen among them, one to play games and one to
// analyse: kept in the configuration, filled at the first start with the engines of the
// machine (found off the window's thread), and changed in Engine > Engines....
class EngineChoices : public wxEvtHandler {
 public:
  // playWith is called with the engine for games when the configuration names one.
  explicit EngineChoices(std::function<void(const engine::EngineSetup&)> playWith);

  // Looks for the machine's engines, a moment after the window is up, when the list was
  // never filled or holds none; returns at once. filled is called once the search has ended.
  void FillOnFirstStart(std::function<void()> filled);
  // Engine > Engines...; gives the engine for games when the dialog changed it (an empty
  // setup for none), or nothing.
  std::optional<engine::EngineSetup> ShowDialog(wxWindow* parent);

  std::optional<engine::EngineSetup> ForGames() const {
    return SetupNamed(Store.List().ForGames());
  }
  std::optional<engine::EngineSetup> ForAnalysis() const {
    return SetupNamed(Store.List().ForAnalysis());
  }
  const std::string& GameEngineName() const { return Store.List().ForGames(); }
  // The names of the engines kept, the one that analyses first.
  std::vector<std::string> Names() const;
  // The engines kept, and how the one of the name is started with its options.
  const EngineList& List() const { return Store.List(); }
  std::optional<engine::EngineSetup> SetupNamed(const std::string& name) const;

 private:
  void Handed();
  void OnDelay(wxTimerEvent& event);
  void OnPoll(wxTimerEvent& event);

  std::function<void(const engine::EngineSetup&)> PlayWith;
  std::function<void()> Filled;
  EngineStore Store;
  wxTimer Poll;
  wxTimer Delay;
};

}  // namespace tarnel::gui
