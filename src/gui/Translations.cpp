#include "gui/Translations.hpp"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <clocale>

#include "base/Translation.hpp"

namespace tarnel::gui {

namespace {

constexpr const char* kDomain = "tarnel";

std::string FromCatalogue(const char* english) {
  return wxGetTranslation(wxString::FromUTF8(english)).utf8_string();
}

}  // namespace

void UseTranslations() {
  // The toolkit's stock buttons take their words from GTK's own catalogue, through the C
  // library: its messages follow the environment's language. Numbers keep the C locale's
  // form, which the files and the engines' lines are read in. The toolkit's catalogue of
  // its own (a megabyte at the start) is not loaded: every menu item has a label of ours.
  std::setlocale(LC_MESSAGES, "");
  const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(executable.GetPath() + "/locale");
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(executable.GetPath() + "/../share/locale");
  auto* translations = new wxTranslations;
  wxTranslations::Set(translations);
  translations->SetLanguage(wxLANGUAGE_DEFAULT);
  translations->AddCatalog(kDomain);
  InstallTranslator(FromCatalogue);
}

}  // namespace tarnel::gui
