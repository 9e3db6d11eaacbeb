#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tools/config/Configurable.hpp"

namespace tarnel::gui {

// The piece and board sheets chosen in the theme menus, kept in the configuration's block
// "Themes" under "Pieces" and "Board", each by its name within its data root. It
// registers with the process-wide configuration manager for as long as it lives.
class ThemeSettings : public Configurable {
 public:
  // apply is called when the configuration hands over the stored choices.
  explicit ThemeSettings(std::function<void()> apply);
  ~ThemeSettings();
  ThemeSettings(const ThemeSettings&) = delete;
  ThemeSettings& operator=(const ThemeSettings&) = delete;

  void Configure() override;

  std::optional<std::string> Pieces() const;
  std::optional<std::string> Board() const;
  // Stores a choice and saves the configuration; gives the sentence saying why it could
  // not be saved, or nothing.
  std::optional<std::string> ChoosePieces(const std::string& path);
  std::optional<std::string> ChooseBoard(const std::string& path);

 private:
  // kind is the theme folder ("pieces" or "boards") the stored name is looked for in.
  std::optional<std::string> Get(const std::string& key, const std::string& kind) const;
  std::optional<std::string> Choose(const std::string& key, const std::string& kind,
                                    const std::string& path);

  std::function<void()> Apply;
};

}  // namespace tarnel::gui
