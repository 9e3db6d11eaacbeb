/*
 * Translates between the sheet paths its callers use and the names kept in the configuration:
 * choosing turns a path into its stored name, and reading finds the file again. Both directions
 * pass the same roots and, for a given key, the same kind, so a name is looked up where it was
 * made.
 */
#include "gui/ThemeSettings.hpp"

#include <utility>

#include "tools/TarnelInstance.hpp"
#include "tools/config/ThemeFiles.hpp"

namespace tarnel::gui {

ThemeSettings::ThemeSettings(std::function<void()> apply)
    : RegisteredSettings("Themes", std::move(apply)) {}

std::optional<std::string> ThemeSettings::Pieces() const { return Get("Pieces", "pieces"); }

std::optional<std::string> ThemeSettings::Board() const { return Get("Board", "boards"); }

std::optional<std::string> ThemeSettings::ChoosePieces(const std::string& path) {
  return Choose("Pieces", "pieces", path);
}

std::optional<std::string> ThemeSettings::ChooseBoard(const std::string& path) {
  return Choose("Board", "boards", path);
}

std::optional<std::string> ThemeSettings::Get(const std::string& key,
                                              const std::string& kind) const {
  // A key that is missing or empty counts as no choice.
  const auto value = Settings.get_optional<std::string>(key);
  if (!value || value->empty()) {
    return std::nullopt;
  }
  const auto file = FindStoredTheme(*value, TarnelInstance::GetConfigManager().GetRoots(), kind);
  return file ? file->string() : *value;  // the skin tells of a sheet that cannot be found
}

std::optional<std::string> ThemeSettings::Choose(const std::string& key, const std::string& kind,
                                                 const std::string& path) {
  // The name is worked out before anything is stored, and Keep's result tells the caller whether
  // the save failed.
  return Keep(key, StoredThemeName(path, TarnelInstance::GetConfigManager().GetRoots(), kind));
}

}  // namespace tarnel::gui
