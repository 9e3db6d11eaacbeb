/*
 * Builds the Help menu, opens the user guide in the browser and lists the keyboard shortcuts.
 * KeyboardShortcuts reads the menu keys from the menu bar itself, so they follow the menus without
 * a second list to maintain, and then adds the board's keys from a fixed table. Its result is
 * meant for ShowKeyboardShortcuts, which shows whatever list it is given. The guide is looked for
 * in several root folders, and the first that has it wins.
 */
#include "gui/help/HelpMenu.hpp"

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <boost/filesystem/operations.hpp>

#include "base/Translation.hpp"

namespace tarnel::gui {

namespace {

// The board's own keys, which work while the board or the move list has the focus.
const Shortcut kBoardKeys[] = {
    {wxTRANSLATE("Left, Right"), wxTRANSLATE("Board: one position back or forward along the line")},
    {wxTRANSLATE("Home, End"), wxTRANSLATE("Board: the line's start or end")},
    {wxTRANSLATE("Up, Down"), wxTRANSLATE("Board: the line before or after at a branch")},
    {wxTRANSLATE("Letters, digits"),
     wxTRANSLATE("Board: type a move (Nf3, g1f3, O-O), then Enter")},
    {wxTRANSLATE("Backspace"), wxTRANSLATE("Board: take back a letter typed")},
    {wxTRANSLATE("Escape"),
     wxTRANSLATE("Board: forget the move typed, the piece chosen or the premove")},
    {wxTRANSLATE("Shift+arrows"), wxTRANSLATE("Board: move the square cursor")},
    {wxTRANSLATE("Space"),
     wxTRANSLATE("Board: choose the piece under the square cursor, or move the one chosen there")},
};

// Walks a menu depth first and adds an entry for each item that has an accelerator, described by
// its path: under a menu labelled Help, the F1 item becomes "Help > Contents". A submenu adds no
// entry itself but lends its label to the path of its items.
void AddMenuShortcuts(const wxMenu& menu, const wxString& path, std::vector<Shortcut>& shortcuts) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      continue;
    }
    const wxString label = path + " > " + item->GetItemLabelText();
    if (item->IsSubMenu()) {
      AddMenuShortcuts(*item->GetSubMenu(), label, shortcuts);
    } else if (const wxAcceleratorEntry* accel = item->GetAccel()) {
      shortcuts.push_back({accel->ToString().utf8_string(), label.utf8_string()});
      // GetAccel creates a new entry at each call and leaves it to the caller to delete.
      delete accel;
    }
  }
}

}  // namespace

wxMenu* HelpMenu() {
  auto* menu = new wxMenu;
  // The part after the tab is the accelerator, which AddMenuShortcuts later finds through
  // GetAccel; a translation has to keep it for the key to work.
  menu->Append(ID_HelpContents, _("&Contents\tF1"), _("The user guide, one page for each task"));
  menu->Append(ID_KeyboardShortcuts, _("&Keyboard shortcuts"), _("Every key and what it does"));
  menu->AppendSeparator();
  menu->Append(wxID_ABOUT, _("&About Tarnel"), _("The program, its licence and the engine in use"));
  return menu;
}

std::optional<boost::filesystem::path> FindUserGuide(
    const std::vector<boost::filesystem::path>& roots) {
  for (const boost::filesystem::path& root : roots) {
    const boost::filesystem::path page = root / "help" / "index.html";
    boost::system::error_code error;
    // The overload with an error code does not throw: a root that is missing or cannot be read
    // counts as having no guide, and the search goes on.
    if (boost::filesystem::is_regular_file(page, error)) {
      // A root may be relative, but the file address made from this path needs the full one.
      return boost::filesystem::absolute(page);
    }
  }
  return std::nullopt;
}

void ShowUserGuide(wxWindow* parent, const std::vector<boost::filesystem::path>& roots) {
  const auto guide = FindUserGuide(roots);
  if (!guide) {
    wxMessageBox(_("The user guide is not installed: no data folder holds \"help/index.html\"."),
                 "Tarnel", wxOK | wxICON_ERROR, parent);
    return;
  }
  const wxString address = "file://" + wxString::FromUTF8(guide->string());
  if (!wxLaunchDefaultBrowser(address)) {
    wxMessageBox(wxString::Format(_("No browser could be started to show the user guide \"%s\"."),
                                  wxString::FromUTF8(guide->string())),
                 "Tarnel", wxOK | wxICON_ERROR, parent);
  }
}

std::vector<Shortcut> KeyboardShortcuts(const wxMenuBar& menus) {
  std::vector<Shortcut> shortcuts;
  for (std::size_t n = 0; n < menus.GetMenuCount(); ++n) {
    AddMenuShortcuts(*menus.GetMenu(n), menus.GetMenuLabelText(n), shortcuts);
  }
  for (const Shortcut& key : kBoardKeys) {
    // The table is filled before main runs, so it holds the untranslated texts; each is looked up
    // here, when the list is built.
    shortcuts.push_back({Translated(key.Keys.c_str()), Translated(key.Does.c_str())});
  }
  return shortcuts;
}

void ShowKeyboardShortcuts(wxWindow* parent, const std::vector<Shortcut>& shortcuts) {
  wxDialog dialog(parent, wxID_ANY, _("Keyboard shortcuts"), wxDefaultPosition, wxSize(560, 520),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* list = new wxListCtrl(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_SINGLE_SEL);
  list->AppendColumn(_("Keys"), wxLIST_FORMAT_LEFT, 150);
  list->AppendColumn(_("What they do"), wxLIST_FORMAT_LEFT, 380);
  for (const Shortcut& shortcut : shortcuts) {
    // Inserting at the current item count appends the row, and the index returned is used to fill
    // its second column.
    const long row = list->InsertItem(list->GetItemCount(), wxString::FromUTF8(shortcut.Keys));
    list->SetItem(row, 1, wxString::FromUTF8(shortcut.Does));
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list, 1, wxEXPAND | wxALL, 8);
  sizer->Add(dialog.CreateButtonSizer(wxCLOSE), 0, wxEXPAND | wxALL, 8);
  dialog.SetSizer(sizer);
  // Escape looks for a Cancel button by default; this dialog has only Close, so its id is named.
  dialog.SetEscapeId(wxID_CLOSE);
  dialog.ShowModal();
}

}  // namespace tarnel::gui
