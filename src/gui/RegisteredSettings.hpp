#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tools/config/Configurable.hpp"

namespace tarnel::gui {

// A block of the configuration that a part of the window keeps: it registers with the
// process-wide configuration manager for as long as it lives, and calls apply when the
// configuration hands the stored values over.
class RegisteredSettings : public Configurable {
 public:
  RegisteredSettings(std::string block, std::function<void()> apply);
  ~RegisteredSettings();
  RegisteredSettings(const RegisteredSettings&) = delete;
  RegisteredSettings& operator=(const RegisteredSettings&) = delete;

  void Configure() override;

 protected:
  // Stores the value and saves the configuration; gives the sentence saying why it could
  // not be saved, or nothing.
  std::optional<std::string> Keep(const std::string& key, const std::string& value);

 private:
  std::function<void()> Apply;
};

}  // namespace tarnel::gui
