#pragma once

#include "tools/config/ConfigManager.hpp"

namespace tarnel {

class TarnelInstance {
 public:
  // The process-wide configuration manager, built on the first call.
  static ConfigManager& GetConfigManager();
};

}  // namespace tarnel
