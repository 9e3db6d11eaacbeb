/*
 * Keeps a module's settings as one property tree, which is handed in and given out whole, while
 * the module reads and writes single values in it by path.
 */
#include "tools/config/Configurable.hpp"

#include <utility>

namespace tarnel {

Configurable::Configurable(std::string ModuleName) : ModuleName(std::move(ModuleName)) {}

void Configurable::Configure() {}

// put replaces the value already at the path and creates missing parents.
void Configurable::ConfSet(std::string key, std::string value) { Settings.put(key, value); }

std::string Configurable::ConfGet(std::string key) { return Settings.get<std::string>(key); }

std::vector<std::string> Configurable::ConfList() {
  std::vector<std::string> keys;
  for (const auto& child : Settings) {
    keys.push_back(child.first);
  }
  return keys;
}

void Configurable::SetSettings(boost::property_tree::ptree settings) {
  Settings = std::move(settings);
}

boost::property_tree::ptree Configurable::GetSettings() { return Settings; }

std::string Configurable::GetName() { return ModuleName; }

}  // namespace tarnel
