#include "gui/ThemeSettings.hpp"

#include <utility>

#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {

ThemeSettings::ThemeSettings(std::function<void()> apply)
    : Configurable("Themes"), Apply(std::move(apply)) {
  TarnelInstance::GetConfigManager().AddModule(this);
}

ThemeSettings::~ThemeSettings() { TarnelInstance::GetConfigManager().RemoveModule(this); }

void ThemeSettings::Configure() { Apply(); }

std::optional<std::string> ThemeSettings::Pieces() const { return Get("Pieces"); }

std::optional<std::string> ThemeSettings::Board() const { return Get("Board"); }

std::optional<std::string> ThemeSettings::ChoosePieces(const std::string& path) {
  return Choose("Pieces", path);
}

std::optional<std::string> ThemeSettings::ChooseBoard(const std::string& path) {
  return Choose("Board", path);
}

std::optional<std::string> ThemeSettings::Get(const std::string& key) const {
  const auto value = Settings.get_optional<std::string>(key);
  return value && !value->empty() ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<std::string> ThemeSettings::Choose(const std::string& key, const std::string& path) {
  ConfSet(key, path);
  return TarnelInstance::GetConfigManager().Save();
}

}  // namespace tarnel::gui
