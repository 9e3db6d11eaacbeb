/*
 * Turns the texts stored for the window into checked numbers, sizes and switches, and writes new
 * ones back as text. Each read gives nothing when its key is absent, and also, after a warning in
 * the log, when the text does not fit. The numbers share one parser, which also checks the range.
 */
#include "gui/WindowSettings.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/log.hpp"

namespace tarnel::gui {

namespace {

// A window larger than any screen, or too small to show a board, is not restored.
constexpr int kLeastSide = 200;
constexpr int kMostSide = 20000;

void LogIgnored(const std::string& key, const std::string& value, const std::string& why) {
  BOOST_LOG_TRIVIAL(warning) << "Ignoring \"" << key << "\" of \"Window\" in the configuration: \""
                             << value << "\" " << why << ".";
}

}  // namespace

WindowSettings::WindowSettings(std::function<void()> apply)
    : RegisteredSettings("Window", std::move(apply)) {}

std::optional<int> WindowSettings::Number(const std::string& key, int least, int most) const {
  const auto text = Settings.get_optional<std::string>(key);
  if (!text) {
    return std::nullopt;
  }
  // At most five digits keep std::stoi from throwing on overflow. A sign, a space or an empty text
  // fails here too.
  const bool digits =
      !text->empty() && text->size() <= 5 &&
      std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  // -1 marks a malformed text and relies on least being 0 or more: "12a" becomes -1 and is refused
  // by the same range test as 99999.
  const int value = digits ? std::stoi(*text) : -1;
  if (value < least || value > most) {
    LogIgnored(
        key, *text,
        "is not a whole number from " + std::to_string(least) + " to " + std::to_string(most));
    return std::nullopt;
  }
  return value;
}

std::optional<wxSize> WindowSettings::Size() const {
  // Both sides are read before either is tested, so two bad values are both logged; one side alone
  // gives no size.
  const auto width = Number("Width", kLeastSide, kMostSide);
  const auto height = Number("Height", kLeastSide, kMostSide);
  if (!width || !height) {
    return std::nullopt;
  }
  return wxSize(*width, *height);
}

std::optional<int> WindowSettings::BoardLimit() const { return Number("BoardWidth", 0, kMostSide); }

std::optional<bool> WindowSettings::Switch(const std::string& key) const {
  const auto text = Settings.get_optional<std::string>(key);
  if (!text) {
    return std::nullopt;
  }
  if (*text != "on" && *text != "off") {
    LogIgnored(key, *text, "is neither \"on\" nor \"off\"");
    return std::nullopt;
  }
  return *text == "on";
}

std::optional<std::string> WindowSettings::KeepSize(const wxSize& size) {
  // The width is only set here; the Keep of the height then saves the two together.
  ConfSet("Width", std::to_string(size.x));
  return Keep("Height", std::to_string(size.y));
}

std::optional<std::string> WindowSettings::KeepBoardLimit(int width) {
  return Keep("BoardWidth", std::to_string(width));
}

std::optional<std::string> WindowSettings::KeepSwitch(const std::string& key, bool on) {
  return Keep(key, on ? "on" : "off");
}

}  // namespace tarnel::gui
