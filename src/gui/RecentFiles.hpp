#pragma once

#include <wx/filehistory.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/RegisteredSettings.hpp"

class wxMenu;

namespace tarnel::gui {

// File > Open Recent: the last files opened or saved, the latest first, kept in the
// configuration's block "Recent" for the next start.
class RecentFiles : public RegisteredSettings {
 public:
  // menu is the submenu the files are listed in; it must outlive this.
  explicit RecentFiles(wxMenu& menu);

  // Puts the file at the top of the list and keeps the list; gives the sentence saying why
  // it could not be kept, or nothing.
  std::optional<std::string> Add(const std::string& path);
  // The file of a menu item (wxID_FILE1 to wxID_FILE9). One that is gone is taken off the
  // list; opening it then tells why it cannot be read.
  std::string Choose(int id);
  std::vector<std::string> Files() const;

 private:
  void Load();
  std::optional<std::string> Keep();

  wxFileHistory History;
};

}  // namespace tarnel::gui
