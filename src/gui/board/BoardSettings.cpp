/*
 * Turns the text stored for the board into typed values. Each getter reads its key from Settings
 * when called and returns none where nothing usable is stored. A missing engine value gives none
 * silently, while a move time or a colour that cannot be read is logged first.
 */
#include "gui/board/BoardSettings.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/log.hpp"

namespace tarnel::gui {

namespace {

// Longest move time the configuration may set: nine digits of milliseconds.
constexpr std::size_t kMaxMoveTimeDigits = 9;

void LogInvalidSetting(const std::string& key, const std::string& value, const std::string& why) {
  BOOST_LOG_TRIVIAL(warning) << "Ignoring \"" << key
                             << "\" of \"BoardPanel\" in the configuration: \"" << value << "\" "
                             << why << ".";
}

}  // namespace

boost::optional<std::chrono::milliseconds> ParseMoveTime(const std::string& text) {
  // The length is tested before std::stol runs, so the largest text it sees is 999999999, which
  // fits even a 32-bit long, and the call cannot throw. A sign, a space or a decimal point is
  // refused here, as in "-5" or "1.5".
  const bool digitsOnly =
      !text.empty() && text.size() <= kMaxMoveTimeDigits &&
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (!digitsOnly) {
    return boost::none;
  }
  const long milliseconds = std::stol(text);
  // A text such as "000" passes the digit test but is no positive time.
  if (milliseconds == 0) {
    return boost::none;
  }
  return std::chrono::milliseconds(milliseconds);
}

BoardSettings::BoardSettings(std::function<void()> apply)
    : RegisteredSettings("BoardPanel", std::move(apply)) {}

std::optional<std::chrono::milliseconds> BoardSettings::MoveTime() const {
  const auto text = Settings.get_optional<std::string>("EngineMoveTime");
  if (!text) {
    return std::nullopt;
  }
  if (const auto moveTime = ParseMoveTime(*text)) {
    return *moveTime;
  }
  LogInvalidSetting("EngineMoveTime", *text, "is not a positive number of milliseconds");
  return std::nullopt;
}

std::optional<std::string> BoardSettings::EnginePath() const {
  const auto path = Settings.get_optional<std::string>("EnginePath");
  return path ? std::optional<std::string>(*path) : std::nullopt;
}

std::optional<std::string> BoardSettings::Strength() const {
  const auto label = Settings.get_optional<std::string>("EngineStrength");
  return label ? std::optional<std::string>(*label) : std::nullopt;
}

std::optional<model::COLOR> BoardSettings::UserColor() const { return Color("UserColor"); }

std::optional<model::COLOR> BoardSettings::Orientation() const { return Color("Orientation"); }

// White where nothing is stored.
std::optional<model::COLOR> BoardSettings::Color(const std::string& key) const {
  // The comparison is exact, so "White" is logged and gives none.
  const std::string color = Settings.get<std::string>(key, "white");
  if (color == "black" || color == "white") {
    return color == "black" ? model::BLACK : model::WHITE;
  }
  LogInvalidSetting(key, color, "is neither \"white\" nor \"black\"");
  return std::nullopt;
}

}  // namespace tarnel::gui
