#pragma once

#include <wx/menu.h>

#include <boost/filesystem/path.hpp>
#include <optional>
#include <string>
#include <vector>

class wxWindow;

namespace tarnel::gui {

enum { ID_HelpContents = 440, ID_KeyboardShortcuts };

// Where the project lives, named by About and the package.
constexpr const char* kHomepage = "https://tarnel.org/";

// A key and what it does.
struct Shortcut {
  std::string Keys;
  std::string Does;
};

// The Help menu: Contents (F1) opens the user guide shipped with the program in the
// desktop's browser, Keyboard shortcuts lists every key, About tells of the program.
wxMenu* HelpMenu();

// The user guide's first page in the first data root that holds one.
std::optional<boost::filesystem::path> FindUserGuide(
    const std::vector<boost::filesystem::path>& roots);

// Help > Contents: the guide in the browser, or a message naming where it was looked for.
void ShowUserGuide(wxWindow* parent, const std::vector<boost::filesystem::path>& roots);

// Every shortcut of the menu bar's items, menu by menu ("Game > Flip board"), then the keys
// of the board, which no menu holds.
std::vector<Shortcut> KeyboardShortcuts(const wxMenuBar& menus);
void ShowKeyboardShortcuts(wxWindow* parent, const std::vector<Shortcut>& shortcuts);

}  // namespace tarnel::gui
