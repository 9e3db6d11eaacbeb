#pragma once

#include <boost/filesystem/path.hpp>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "tools/config/Configurable.hpp"
#include "tools/config/EngineList.hpp"

namespace tarnel {

// The search for the machine's engines, run on a thread of its own: each program found is
// asked "uci", which takes a while for many programs, and the caller goes on meanwhile.
class EngineDiscovery {
 public:
  EngineDiscovery() = default;
  // Waits for a search still running.
  ~EngineDiscovery() = default;

  void Start(std::vector<boost::filesystem::path> folders, std::chrono::milliseconds limit);
  bool IsRunning() const { return Search.valid(); }
  // The engines found once the search has ended, never waiting; none before then.
  std::optional<std::vector<engine::EngineCheck>> TakeFound();

 private:
  std::future<std::vector<engine::EngineCheck>> Search;
};

// The engine list in the configuration's block "Engines", registered with the process-wide
// configuration manager for as long as it lives. At the first start it is filled with the
// engines found on PATH, in /usr/games and in Debian's engine registry, by a search off the
// calling thread.
class EngineStore : public Configurable {
 public:
  // changed is called whenever the list is handed over by the configuration or filled.
  explicit EngineStore(std::function<void()> changed);
  ~EngineStore();
  EngineStore(const EngineStore&) = delete;
  EngineStore& operator=(const EngineStore&) = delete;

  void Configure() override;
  EngineList& List() { return Engines; }
  const EngineList& List() const { return Engines; }
  // Keeps the list in the configuration file; gives the sentence saying why it could not be
  // saved, or nothing.
  std::optional<std::string> Save();
  // Starts the search when the list was never filled; the polls take its result.
  void FillOnFirstStart(const std::vector<boost::filesystem::path>& folders);
  // Takes the result of the search once it has ended, fills and saves the list; true then.
  bool Poll();
  bool IsFilling() const { return Discovery.IsRunning(); }

 private:
  std::function<void()> Changed;
  EngineList Engines;
  EngineDiscovery Discovery;
};

}  // namespace tarnel
