/*
 * Searches for engines on another thread and keeps the resulting list in the configuration. The
 * stored list must be handed over before FillOnFirstStart, since a new list counts as not filled.
 * Repeated calls to Poll then collect the result, save it and report the change.
 */
#include "tools/config/EngineStore.hpp"

#include <utility>

#include "base/log.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel {

void EngineDiscovery::Start(std::vector<boost::filesystem::path> folders,
                            std::chrono::milliseconds limit) {
  Search = std::async(std::launch::async, [folders = std::move(folders), limit] {
    return engine::FindEngines(folders, limit, engine::IsKnownEngineName,
                               engine::RegisteredEngines(engine::RegistryFolders(), folders));
  });
}

std::optional<std::vector<engine::EngineCheck>> EngineDiscovery::TakeFound() {
  if (!Search.valid() || Search.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return std::nullopt;
  }
  // get() leaves the future invalid, so the result is given once and IsRunning becomes false.
  return Search.get();
}

EngineStore::EngineStore(std::function<void()> changed)
    : Configurable("Engines"), Changed(std::move(changed)) {
  TarnelInstance::GetConfigManager().AddModule(this);
}

EngineStore::~EngineStore() { TarnelInstance::GetConfigManager().RemoveModule(this); }

void EngineStore::Configure() {
  Engines = EngineList::FromTree(Settings);
  Changed();
}

std::optional<std::string> EngineStore::Save() {
  SetSettings(Engines.ToTree());
  return TarnelInstance::GetConfigManager().Save();
}

void EngineStore::FillOnFirstStart(const std::vector<boost::filesystem::path>& folders) {
  // Assigning over a std::async future still running would block until that search ended.
  if (!Engines.IsFilled() && !Discovery.IsRunning()) {
    Discovery.Start(folders, engine::kDiscoveryLimit);
  }
}

bool EngineStore::Poll() {
  const auto found = Discovery.TakeFound();
  if (!found) {
    return false;
  }
  Engines.Fill(*found, engine::ThisMachine());
  BOOST_LOG_TRIVIAL(info) << "Engines found: " << Engines.Engines().size() << ".";
  if (const auto failure = Save()) {
    BOOST_LOG_TRIVIAL(warning) << *failure;
  }
  // Called even when saving failed, as the list in memory has been filled.
  Changed();
  return true;
}

}  // namespace tarnel
