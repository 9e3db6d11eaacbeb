/*
 * Keeps the list of recent files in step between the menu's history and the stored settings. Load
 * rebuilds the history from the settings, while Add and Choose change the history first and then
 * have Keep write it back whole.
 */
#include "gui/RecentFiles.hpp"

#include <wx/menu.h>

#include <boost/filesystem/operations.hpp>

#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {

namespace {

constexpr int kListed = 9;  // wxID_FILE1 to wxID_FILE9

}  // namespace

// The callback uses History, which is constructed after the base, so it must not run before then.
RecentFiles::RecentFiles(wxMenu& menu)
    : RegisteredSettings("Recent", [this] { Load(); }), History(kListed, wxID_FILE1) {
  History.UseMenu(&menu);
}

// The list is stored latest first: adding each from the oldest on rebuilds it.
void RecentFiles::Load() {
  while (History.GetCount() > 0) {
    History.RemoveFileFromHistory(0);
  }
  const auto files = Settings.get_child_optional("Files");
  if (!files) {
    return;
  }
  for (auto file = files->rbegin(); file != files->rend(); ++file) {
    const std::string path = file->second.data();
    if (!path.empty()) {
      History.AddFileToHistory(wxString::FromUTF8(path));
    }
  }
}

std::vector<std::string> RecentFiles::Files() const {
  std::vector<std::string> files;
  for (std::size_t n = 0; n < History.GetCount(); ++n) {
    files.push_back(History.GetHistoryFile(n).utf8_string());
  }
  return files;
}

std::optional<std::string> RecentFiles::Add(const std::string& path) {
  // One file reached by different spellings gets one entry: from /home, "games/../a.pgn" becomes
  // "/home/a.pgn".
  const boost::filesystem::path absolute = boost::filesystem::absolute(path).lexically_normal();
  History.AddFileToHistory(wxString::FromUTF8(absolute.string()));
  return Keep();
}

std::string RecentFiles::Choose(int id) {
  // An id below wxID_FILE1 wraps to a huge number, so the one check below refuses both ends.
  const std::size_t n = static_cast<std::size_t>(id - wxID_FILE1);
  if (n >= History.GetCount()) {
    return std::string();
  }
  // Copied before the entry may be removed, since the caller gets the path even then.
  const std::string path = History.GetHistoryFile(n).utf8_string();
  boost::system::error_code error;
  if (!boost::filesystem::exists(path, error)) {
    History.RemoveFileFromHistory(n);
    Keep();
  }
  return path;
}

// The whole list is one array, which the configuration replaces whole.
std::optional<std::string> RecentFiles::Keep() {
  boost::property_tree::ptree files;
  for (const std::string& file : Files()) {
    boost::property_tree::ptree entry;
    entry.put_value(file);
    files.push_back({"", entry});
  }
  Settings.put_child("Files", files);
  return TarnelInstance::GetConfigManager().Save();
}

}  // namespace tarnel::gui
