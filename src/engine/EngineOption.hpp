#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarnel::engine {

// One option an engine announces, as a value of its kind: a check box, a number within its
// limits, a choice among named values, a text, or a button that has no value.
struct EngineOption {
  enum KIND { CHECK, SPIN, COMBO, STRING, BUTTON };
  std::string name;
  KIND kind = STRING;
  std::string defaultValue;  // "true"/"false" for a check; empty for a button
  long min = 0;              // the limits of a spin
  long max = 0;
  std::vector<std::string> choices;  // the values of a combo, each of one or more words

  bool operator==(const EngineOption& other) const {
    return name == other.name && kind == other.kind && defaultValue == other.defaultValue &&
           min == other.min && max == other.max && choices == other.choices;
  }
};

// The option an "option" line announces; none for any other line, for an unknown type, for
// a spin whose limits are no numbers or reversed, or whose default lies outside them, and for
// a combo with no values, which could take none.
// An empty "<empty>" string default is read as the empty text.
std::optional<EngineOption> ParseEngineOption(const std::string& line);

// The option in one line of the log: "Hash: value=16 (type=spin, min=1, max=1024, var=)".
std::string OptionSummary(const EngineOption& option);

// Why the value cannot be set for the option ("Hash takes a whole number from 1 to 1024"),
// or none when it can. A button takes no value (an empty one).
std::optional<std::string> OptionValueRefusal(const EngineOption& option, const std::string& value);

// Whether the board sets the option itself, so that the user gives it no value: those the
// UCI protocol leaves to the program that drives the engine (UCI_Chess960, Ponder,
// UCI_AnalyseMode, UCI_Opponent, UCI_ShowCurrLine, UCI_ShowRefutations, UCI_SetPositionValue,
// UCI_EngineAbout), and UCI_LimitStrength and UCI_Elo, which the Strength menu sets.
bool IsSetByTheBoard(const std::string& name);

// The command that sets the option to the value, or presses a button.
std::string SetOptionCommand(const std::string& name, const std::string& value);
std::string PressCommand(const std::string& name);

}  // namespace tarnel::engine
