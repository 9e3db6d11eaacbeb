#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gui/RegisteredSettings.hpp"
#include "tools/tablebase/Tablebases.hpp"

namespace tarnel::gui {

// The folders of the tablebases, kept in the configuration's block "Tablebases" under
// "Gaviota" and "Syzygy". Without a stored choice Gaviota's tables are those Debian's
// gaviotatb package installs, when it is there.
class TablebaseSettings : public RegisteredSettings {
 public:
  // apply is called when the configuration hands over the stored choice.
  explicit TablebaseSettings(std::function<void()> apply);

  TablebaseFolders Folders() const;
  // Stores the choice and saves the configuration; gives the sentence saying why it could
  // not be saved, or nothing.
  std::optional<std::string> ChooseFolders(const TablebaseFolders& folders);
};

}  // namespace tarnel::gui
