/*
 * Reads the stored book choices, taking an absent or empty path as no book.
 */
#include "gui/book/BookSettings.hpp"

#include <utility>

namespace tarnel::gui {

BookSettings::BookSettings(std::function<void()> apply)
    : RegisteredSettings("Book", std::move(apply)) {}

std::optional<std::string> BookSettings::File() const {
  const auto path = Settings.get_optional<std::string>("File");
  if (!path || path->empty()) {
    return std::nullopt;
  }
  return *path;
}

bool BookSettings::EnginePlaysFromBook() const {
  // Any value but "off", a missing one included, counts as on.
  return Settings.get<std::string>("Play", "on") != "off";
}

}  // namespace tarnel::gui
