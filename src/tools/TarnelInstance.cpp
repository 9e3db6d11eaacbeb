/*
 * Builds the one configuration manager on first use and shares it.
 */
#include "tools/TarnelInstance.hpp"

namespace tarnel {

ConfigManager& TarnelInstance::GetConfigManager() {
  static ConfigManager CM;
  return CM;
}

}  // namespace tarnel
