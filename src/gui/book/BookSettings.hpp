#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gui/RegisteredSettings.hpp"

namespace tarnel::gui {

// The opening book chosen, kept in the configuration's block "Book" under "File", and
// whether the engine plays its moves in games ("Play": "on", the default, or "off").
class BookSettings : public RegisteredSettings {
 public:
  // apply is called when the configuration hands over the stored choice.
  explicit BookSettings(std::function<void()> apply);

  std::optional<std::string> File() const;
  // Stores the choice and saves the configuration; gives the sentence saying why it could
  // not be saved, or nothing.
  std::optional<std::string> ChooseFile(const std::string& path) { return Keep("File", path); }
  bool EnginePlaysFromBook() const;
  std::optional<std::string> ChooseEnginePlay(bool on) { return Keep("Play", on ? "on" : "off"); }
};

}  // namespace tarnel::gui
