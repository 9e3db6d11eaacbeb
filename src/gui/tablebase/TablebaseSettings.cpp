/*
 * Reads and stores the two tablebase folders through the base class, with a default for Gaviota
 * alone.
 */
#include "gui/tablebase/TablebaseSettings.hpp"

#include <boost/filesystem/operations.hpp>
#include <utility>

namespace tarnel::gui {

namespace {

// Debian's gaviotatb package: the 3-piece tables in the fourth compression scheme.
constexpr const char* kDebianGaviotaFolder = "/usr/share/gaviotatb/gtb4";

std::string DefaultGaviotaFolder() {
  boost::system::error_code error;
  // With an error code, is_directory gives false on failure instead of throwing.
  return boost::filesystem::is_directory(kDebianGaviotaFolder, error) ? kDebianGaviotaFolder : "";
}

}  // namespace

TablebaseSettings::TablebaseSettings(std::function<void()> apply)
    : RegisteredSettings("Tablebases", std::move(apply)) {}

TablebaseFolders TablebaseSettings::Folders() const {
  // The default is worked out at each call, so tables installed later are found while no choice is
  // stored.
  return {Settings.get<std::string>("Gaviota", DefaultGaviotaFolder()),
          Settings.get<std::string>("Syzygy", "")};
}

std::optional<std::string> TablebaseSettings::ChooseFolders(const TablebaseFolders& folders) {
  // A failure here returns at once, and the Syzygy folder is not kept.
  if (auto unsaved = Keep("Gaviota", folders.Gaviota)) {
    return unsaved;
  }
  return Keep("Syzygy", folders.Syzygy);
}

}  // namespace tarnel::gui
