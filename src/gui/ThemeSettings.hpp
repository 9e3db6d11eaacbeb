#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gui/RegisteredSettings.hpp"

namespace tarnel::gui {

// The piece and board sheets chosen in the theme menus, kept in the configuration's block
// "Themes" under "Pieces" and "Board", each by its name within its data root.
class ThemeSettings : public RegisteredSettings {
 public:
  // apply is called when the configuration hands over the stored choices.
  explicit ThemeSettings(std::function<void()> apply);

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
};

}  // namespace tarnel::gui
