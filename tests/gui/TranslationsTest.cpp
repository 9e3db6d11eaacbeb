// Under LANG=de_DE.UTF-8 the window speaks German, and French and Spanish under theirs: every
// menu title and item, its help text, and the texts of the main dialogs are translations from
// the language's catalogue, none of them English left as it was or a text the catalogue does
// not know; and the items of each menu keep access keys of their own.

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

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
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

// A translation as a pattern: its values ("%s", "%1%") stand for any text.
std::regex PatternOf(const std::string& translation) {
  static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
  static const std::regex kValue(R"(%(s|zu|d|[1-9]%))");
  const std::string escaped = std::regex_replace(Shown(translation), kSpecial, R"(\$&)");
  return std::regex(std::regex_replace(escaped, kValue, ".+"));
}

// A language the program speaks, with a few of its words to recognise it by.
struct Language {
  const char* Locale;
  const char* Catalogue;
  const char* FileMenu;
  const char* Preferences;
  const char* WindowTitle;
  const char* WhiteToMove;
};

std::ostream& operator<<(std::ostream& out, const Language& language) {
  return out << language.Locale;
}

// The access key of a menu item's label, lower case; none without one.
std::optional<wxUniChar> AccessKey(const wxString& label) {
  for (std::size_t n = 0; n + 1 < label.size(); ++n) {
    if (label[n] == '&') {
      if (label[n + 1] != '&') {
        return wxString(label[n + 1]).Lower()[0];
      }
      ++n;
    }
  }
  return std::nullopt;
}

class TranslationsTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
      unsetenv(variable);
    }
    setenv("LANG", GetParam().Locale, 1);
    for (int id = wxID_LOWEST; id <= wxID_HIGHEST; ++id) {
      if (wxIsStockID(id)) {
        EnglishStock[id] = wxStripMenuCodes(wxGetStockLabel(id));
      }
    }
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(TARNEL_LOCALE_DIR);
    UseTranslations();
    const std::string catalogue = (test::SourceDirectory() / "po" / GetParam().Catalogue).string();
    for (const std::string& translation : CatalogueTexts(catalogue, "msgstr")) {
      Patterns.push_back(PatternOf(translation));
    }
    ASSERT_GT(Patterns.size(), 100u) << catalogue;
  }

  void TearDown() override {
    delete Frame;
    wxTranslations::Set(nullptr);
    InstallTranslator(nullptr);
    unsetenv("LANG");
    std::setlocale(LC_MESSAGES, "C");
  }

  // Whether a text shown is in the language: a translation of the catalogue (with any values in
  // it, after a glyph or a number and two blanks: "!?  Interessanter Zug"), the toolkit's own
  // text of a stock item, or no words at all ("+", "1", "K").
  bool IsTranslated(const wxString& text, int id = wxID_ANY) const {
    const int gap = text.Find("  ");  // after a glyph or a number
    const std::string shown = Shown((gap == wxNOT_FOUND ? text : text.Mid(gap + 2)).utf8_string());
    if (shown.size() <= 2 || !std::regex_search(shown, std::regex("[A-Za-z]{2}"))) {
      return true;
    }
    if (id != wxID_ANY && wxIsStockID(id)) {
      const wxString stock = wxStripMenuCodes(wxGetStockLabel(id));
      if (stock.utf8_string() == shown && stock != EnglishStock.at(id)) {
        return true;
      }
    }
    for (const std::regex& translation : Patterns) {
      if (std::regex_match(shown, translation)) {
        return true;
      }
    }
    return false;
  }

  // Every item of a menu and of its submenus, but the lists of names (themes, files).
  void ExpectTranslatedMenu(const wxMenu& menu, const wxString& path) {
    std::map<wxUniChar, wxString> keys;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
      if (item->IsSeparator()) {
        continue;
      }
      if (const auto key = AccessKey(item->GetItemLabel())) {
        const auto [taken, added] = keys.emplace(*key, item->GetItemLabel());
        EXPECT_TRUE(added)
            << (path + ": " + taken->second + " and " + item->GetItemLabel()).utf8_string();
      }
      const wxString label = item->GetItemLabelText();
      EXPECT_TRUE(IsTranslated(label, item->GetId())) << (path + " > " + label).utf8_string();
      const bool stockHelp =
          wxIsStockID(item->GetId()) && item->GetHelp() == wxGetStockHelpString(item->GetId());
      EXPECT_TRUE(stockHelp || IsTranslated(item->GetHelp())) << item->GetHelp().utf8_string();
      if (item->IsSubMenu() && label != Shown(_("Open &Recent").utf8_string())) {
        ExpectTranslatedMenu(*item->GetSubMenu(), path + " > " + label);
      }
    }
  }

  // The title of a dialog and the texts of its controls.
  void ExpectTranslatedWindow(wxWindow& window) {
    EXPECT_TRUE(IsTranslated(window.GetLabel(), window.GetId())) << window.GetLabel().utf8_string();
    if (auto* radio = dynamic_cast<wxRadioBox*>(&window)) {
      for (unsigned n = 0; n < radio->GetCount(); ++n) {
        const wxString choice = radio->GetString(n).BeforeFirst('(').Trim();
        EXPECT_TRUE(IsTranslated(choice)) << choice.utf8_string();
      }
    }
    if (auto* list = dynamic_cast<wxListCtrl*>(&window); list != nullptr && list->InReportView()) {
      for (int n = 0; n < list->GetColumnCount(); ++n) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(n, column);
        EXPECT_TRUE(IsTranslated(column.GetText())) << column.GetText().utf8_string();
      }
    }
    if (auto* text = dynamic_cast<wxTextCtrl*>(&window)) {
      EXPECT_TRUE(IsTranslated(text->GetHint())) << text->GetHint().utf8_string();
    }
    for (wxWindow* child : window.GetChildren()) {
      if (dynamic_cast<wxTextCtrl*>(child) == nullptr || child->GetLabel() != "") {
        ExpectTranslatedWindow(*child);
      }
    }
  }

  test::WorkDirectory Work;
  std::vector<std::regex> Patterns;      // the translations of the catalogue
  std::map<int, wxString> EnglishStock;  // the toolkit's words of its stock items
  MainFrame* Frame = nullptr;
};

TEST_P(TranslationsTest, EveryMenuSpeaksTheLanguage) {
  Frame = new MainFrame("Tarnel", wxPoint(50, 50), wxSize(600, 500));
  TarnelInstance::GetConfigManager().Configure();
  wxTheApp->ProcessPendingEvents();
  const wxMenuBar& bar = *Frame->GetMenuBar();
  ASSERT_GE(bar.GetMenuCount(), 9u);
  EXPECT_EQ(bar.GetMenuLabelText(0).utf8_string(), GetParam().FileMenu);
  for (std::size_t n = 0; n < bar.GetMenuCount(); ++n) {
    const wxString title = bar.GetMenuLabelText(n);
    EXPECT_TRUE(IsTranslated(title)) << title.utf8_string();
    if (n != 1 && n != 2) {  // the Pieces and Board menus list the themes by their names
      ExpectTranslatedMenu(*bar.GetMenu(n), title);
    }
  }
  EXPECT_EQ(Frame->GetTitle().utf8_string(), GetParam().WindowTitle);
}

TEST_P(TranslationsTest, TheMainDialogsSpeakTheLanguage) {
  PreferencesDialog preferences(nullptr, Preferences{}, PreferenceChanges{});
  EXPECT_EQ(preferences.GetTitle().utf8_string(), GetParam().Preferences);
  ExpectTranslatedWindow(preferences);
  SetupDialog setup(nullptr, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                    "assets/pieces/cburnett.png");
  ExpectTranslatedWindow(setup);
  EngineList engines;
  EnginesDialog list(nullptr, engines);
  ExpectTranslatedWindow(list);
  AddEngineDialog add(nullptr);
  ExpectTranslatedWindow(add);
}

TEST_P(TranslationsTest, SentencesMadeBelowTheWindowAreTranslated) {
  EXPECT_EQ(Translated("White to move."), GetParam().WhiteToMove);
  EXPECT_TRUE(IsTranslated(wxString::FromUTF8(Filled(Translated("Last move: %1%."), {"1. e4"}))));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslationsTest,
    ::testing::Values(Language{"de_DE.UTF-8", "de.po", "Datei", "Einstellungen",
                               "Neue Partie \u2014 Tarnel", "Wei\u00df am Zug."},
                      Language{"fr_FR.UTF-8", "fr.po", "Fichier", "Pr\u00e9f\u00e9rences",
                               "Nouvelle partie \u2014 Tarnel", "Trait aux Blancs."},
                      Language{"es_ES.UTF-8", "es.po", "Archivo", "Preferencias",
                               "Nueva partida \u2014 Tarnel", "Juegan las blancas."}));

}  // namespace
}  // namespace tarnel::gui
