/*
 * Ties registration to the object's life and passes Configure on to the callback given at
 * construction.
 */
#include "gui/RegisteredSettings.hpp"

#include <utility>

#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {

RegisteredSettings::RegisteredSettings(std::string block, std::function<void()> apply)
    : Configurable(std::move(block)), Apply(std::move(apply)) {
  TarnelInstance::GetConfigManager().AddModule(this);
}

// The manager was given a bare pointer to this object, so it must be taken back before the object
// is gone.
RegisteredSettings::~RegisteredSettings() { TarnelInstance::GetConfigManager().RemoveModule(this); }

void RegisteredSettings::Configure() { Apply(); }

std::optional<std::string> RegisteredSettings::Keep(const std::string& key,
                                                    const std::string& value) {
  ConfSet(key, value);
  return TarnelInstance::GetConfigManager().Save();
}

}  // namespace tarnel::gui
