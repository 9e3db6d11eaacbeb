// Under LANG=de_DE.UTF-8 the window speaks German: every menu title and item, its help text,
// and the texts of the main dialogs are translations from the German catalogue, none of them
// English left as it was or a text the catalogue does not know.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "base/Translation.hpp"
#include "board/WorkDirectory.hpp"
#include "gui/MainFrame.hpp"
#include "gui/Translations.hpp"
#include "gui/engines/AddEngineDialog.hpp"
#include "gui/engines/EnginesDialog.hpp"
#include "gui/preferences/PreferencesDialog.hpp"
#include "gui/setup/SetupDialog.hpp"
#include "support/SourceDirectory.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {
namespace {

// A text of a catalogue as the program shows it: without the access key's "&", without the
// shortcut after the tab.
std::string Shown(const std::string& text) {
  return wxStripMenuCodes(wxString::FromUTF8(text)).utf8_string();
}

std::string Unescaped(const std::string& quoted) {
  std::string text;
  for (std::size_t n = 0; n < quoted.size(); ++n) {
    if (quoted[n] == '\\' && n + 1 < quoted.size()) {
      const char next = quoted[++n];
      text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      text += quoted[n];
    }
  }
  return text;
}

// The msgid or msgstr texts of a catalogue, each joined from its lines.
std::vector<std::string> CatalogueTexts(const std::string& file, const std::string& keyword) {
  std::ifstream in(file);
  std::vector<std::string> texts;
  std::optional<std::string> text;
  std::string line;
  const auto finish = [&] {
    if (text && !text->empty()) {
      texts.push_back(Unescaped(*text));
    }
    text.reset();
  };
  while (std::getline(in, line)) {
    if (line.rfind(keyword + " \"", 0) == 0) {
      finish();
      text = line.substr(keyword.size() + 2, line.size() - keyword.size() - 3);
    } else if (text && line.size() >= 2 && line.front() == '"') {
      *text += line.substr(1, line.size() - 2);
    } else {
      finish();
    }
  }
  finish();
  return texts;
}

// A character of a glyph or number, no letter: ASCII's others, and the symbols and
// mathematical signs the annotation glyphs take ("±", "∞", "⩲").
bool IsGlyph(wxUniChar::value_type c) {
  return c < 128 ? !std::isalpha(static_cast<int>(c)) : c == 0xB1 || (c >= 0x2000 && c < 0x2C00);
}

// A translation as a pattern: its values ("%s", "%1%") stand for any text.
std::regex PatternOf(const std::string& translation) {
  static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
  static const std::regex kValue(R"(%(s|zu|d|[1-9]%))");
  const std::string escaped = std::regex_replace(Shown(translation), kSpecial, R"(\$&)");
  return std::regex(std::regex_replace(escaped, kValue, ".+"));
}

class TranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
      unsetenv(variable);
    }
    setenv("LANG", "de_DE.UTF-8", 1);
    for (int id = wxID_LOWEST; id <= wxID_HIGHEST; ++id) {
      if (wxIsStockID(id)) {
        EnglishStock[id] = wxStripMenuCodes(wxGetStockLabel(id));
      }
    }
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(TARNEL_LOCALE_DIR);
    UseTranslations();
    const std::string catalogue = (test::SourceDirectory() / "po" / "de.po").string();
    for (const std::string& translation : CatalogueTexts(catalogue, "msgstr")) {
      German.push_back(PatternOf(translation));
    }
    ASSERT_GT(German.size(), 100u) << catalogue;
  }

  void TearDown() override {
    delete Frame;
    wxTranslations::Set(nullptr);
    InstallTranslator(nullptr);
    unsetenv("LANG");
    std::setlocale(LC_MESSAGES, "C");
  }

  // Whether a text shown is a German one: a translation of the catalogue (with any values in
  // it, after a leading glyph or number: "!?  Interessanter Zug"), the toolkit's own text of
  // a stock item, or no words at all ("+", "1", "K").
  bool IsGerman(const wxString& text, int id = wxID_ANY) const {
    std::size_t start = 0;
    while (start < text.size() && IsGlyph(text[start].GetValue())) {
      ++start;
    }
    const std::string shown = Shown(text.Mid(start).utf8_string());
    if (shown.size() <= 2 || !std::regex_search(shown, std::regex("[A-Za-z]{2}"))) {
      return true;
    }
    if (id != wxID_ANY && wxIsStockID(id)) {
      const wxString stock = wxStripMenuCodes(wxGetStockLabel(id));
      if (stock.utf8_string() == shown && stock != EnglishStock.at(id)) {
        return true;
      }
    }
    for (const std::regex& translation : German) {
      if (std::regex_match(shown, translation)) {
        return true;
      }
    }
    return false;
  }

  // Every item of a menu and of its submenus, but the lists of names (themes, files).
  void ExpectGermanMenu(const wxMenu& menu, const wxString& path) {
    for (const wxMenuItem* item : menu.GetMenuItems()) {
      if (item->IsSeparator()) {
        continue;
      }
      const wxString label = item->GetItemLabelText();
      EXPECT_TRUE(IsGerman(label, item->GetId())) << (path + " > " + label).utf8_string();
      const bool stockHelp =
          wxIsStockID(item->GetId()) && item->GetHelp() == wxGetStockHelpString(item->GetId());
      EXPECT_TRUE(stockHelp || IsGerman(item->GetHelp())) << item->GetHelp().utf8_string();
      if (item->IsSubMenu() && label != Shown(_("Open &Recent").utf8_string())) {
        ExpectGermanMenu(*item->GetSubMenu(), path + " > " + label);
      }
    }
  }

  // The title of a dialog and the texts of its controls.
  void ExpectGermanWindow(wxWindow& window) {
    EXPECT_TRUE(IsGerman(window.GetLabel(), window.GetId())) << window.GetLabel().utf8_string();
    if (auto* radio = dynamic_cast<wxRadioBox*>(&window)) {
      for (unsigned n = 0; n < radio->GetCount(); ++n) {
        const wxString choice = radio->GetString(n).BeforeFirst('(').Trim();
        EXPECT_TRUE(IsGerman(choice)) << choice.utf8_string();
      }
    }
    if (auto* list = dynamic_cast<wxListCtrl*>(&window); list != nullptr && list->InReportView()) {
      for (int n = 0; n < list->GetColumnCount(); ++n) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(n, column);
        EXPECT_TRUE(IsGerman(column.GetText())) << column.GetText().utf8_string();
      }
    }
    if (auto* text = dynamic_cast<wxTextCtrl*>(&window)) {
      EXPECT_TRUE(IsGerman(text->GetHint())) << text->GetHint().utf8_string();
    }
    for (wxWindow* child : window.GetChildren()) {
      if (dynamic_cast<wxTextCtrl*>(child) == nullptr || child->GetLabel() != "") {
        ExpectGermanWindow(*child);
      }
    }
  }

  test::WorkDirectory Work;
  std::vector<std::regex> German;
  std::map<int, wxString> EnglishStock;  // the toolkit's words of its stock items
  MainFrame* Frame = nullptr;
};

TEST_F(TranslationsTest, EveryMenuSpeaksGerman) {
  Frame = new MainFrame("Tarnel", wxPoint(50, 50), wxSize(600, 500));
  TarnelInstance::GetConfigManager().Configure();
  wxTheApp->ProcessPendingEvents();
  const wxMenuBar& bar = *Frame->GetMenuBar();
  ASSERT_GE(bar.GetMenuCount(), 9u);
  EXPECT_EQ(bar.GetMenuLabelText(0), "Datei");
  for (std::size_t n = 0; n < bar.GetMenuCount(); ++n) {
    const wxString title = bar.GetMenuLabelText(n);
    EXPECT_TRUE(IsGerman(title)) << title.utf8_string();
    if (n != 1 && n != 2) {  // the Pieces and Board menus list the themes by their names
      ExpectGermanMenu(*bar.GetMenu(n), title);
    }
  }
  EXPECT_EQ(Frame->GetTitle().utf8_string(), "Neue Partie \u2014 Tarnel");
}

TEST_F(TranslationsTest, TheMainDialogsSpeakGerman) {
  PreferencesDialog preferences(nullptr, Preferences{}, PreferenceChanges{});
  EXPECT_EQ(preferences.GetTitle(), "Einstellungen");
  ExpectGermanWindow(preferences);
  SetupDialog setup(nullptr, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                    "assets/pieces/cburnett.png");
  ExpectGermanWindow(setup);
  EngineList engines;
  EnginesDialog list(nullptr, engines);
  ExpectGermanWindow(list);
  AddEngineDialog add(nullptr);
  ExpectGermanWindow(add);
}

TEST_F(TranslationsTest, SentencesMadeBelowTheWindowAreGerman) {
  EXPECT_EQ(Translated("White to move."), "Weiß am Zug.");
  EXPECT_EQ(Filled(Translated("Last move: %1%."), {"1. e4"}), "Letzter Zug: 1. e4.");
}

}  // namespace
}  // namespace tarnel::gui
