/*
 * Reads the options an engine announces, checks values against them and writes the commands that
 * set them. An "option" line is first cut into raw text fields, which are then checked and
 * converted by kind, so that an option with unusable limits or choices is never handed out. The
 * result carries what the value check needs later: limits for a spin, choices for a combo. Reading
 * and writing share the word "<empty>" for an empty text.
 */
#include "engine/EngineOption.hpp"

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/EngineText.hpp"

namespace tarnel::engine {

namespace {

// Read in both directions, by KindOf and KindName; a new kind needs a row here, or its lines are
// rejected and its name in the log is empty.
const std::pair<const char*, EngineOption::KIND> kKinds[] = {{"check", EngineOption::CHECK},
                                                             {"spin", EngineOption::SPIN},
                                                             {"combo", EngineOption::COMBO},
                                                             {"string", EngineOption::STRING},
                                                             {"button", EngineOption::BUTTON}};

std::optional<EngineOption::KIND> KindOf(const std::string& type) {
  for (const auto& [word, kind] : kKinds) {
    if (type == word) {
      return kind;
    }
  }
  return std::nullopt;
}

const char* KindName(EngineOption::KIND kind) {
  for (const auto& [word, named] : kKinds) {
    if (named == kind) {
      return word;
    }
  }
  return "";
}

// The fields of an "option" line: each keyword's words, joined by one blank; every "var"
// gives one field of its own.
struct OptionFields {
  std::string name;
  std::string type;
  // Kept optional until parsing ends, when a missing default becomes an empty text.
  std::optional<std::string> defaultValue;
  std::string min;
  std::string max;
  std::vector<std::string> vars;
};

std::optional<OptionFields> Fields(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word) || word != "option") {
    return std::nullopt;
  }
  OptionFields fields;
  // Points to the field that the coming words belong to. It is null until the first keyword, so
  // words before that are dropped.
  std::string* filling = nullptr;
  while (in >> word) {
    if (word == "name") {
      filling = &fields.name;
    } else if (word == "type") {
      filling = &fields.type;
    } else if (word == "default") {
      fields.defaultValue.emplace();
      filling = &*fields.defaultValue;
    } else if (word == "min") {
      filling = &fields.min;
    } else if (word == "max") {
      filling = &fields.max;
    } else if (word == "var") {
      fields.vars.emplace_back();
      // Taken anew after the vector has grown, since growth may move the earlier strings. "var
      // Very Solid var Normal" gives the two choices "Very Solid" and "Normal".
      filling = &fields.vars.back();
    } else if (filling != nullptr) {
      *filling += (filling->empty() ? "" : " ") + word;
    }
  }
  return fields;
}

}  // namespace

std::optional<EngineOption> ParseEngineOption(const std::string& line) {
  const std::optional<OptionFields> fields = Fields(line);
  if (!fields || fields->name.empty()) {
    return std::nullopt;
  }
  const std::optional<EngineOption::KIND> kind = KindOf(fields->type);
  if (!kind) {
    return std::nullopt;
  }
  EngineOption option;
  option.name = fields->name;
  option.kind = *kind;
  option.defaultValue = fields->defaultValue.value_or("");
  // Only a text option gets this reading; a combo may have a choice that is really spelled
  // "<empty>", and it is kept.
  if (option.kind == EngineOption::STRING && option.defaultValue == "<empty>") {
    option.defaultValue.clear();
  }
  if (option.kind == EngineOption::SPIN) {
    const auto min = NumberFrom<long>(fields->min);
    const auto max = NumberFrom<long>(fields->max);
    const auto value = NumberFrom<long>(option.defaultValue);
    // With min 1 and max 1024 a default of 16 passes and 0 rejects the whole option. A default
    // that is missing or no number does not reject it, but both limits must be there. The order of
    // the tests matters: the limits are dereferenced only once they are known to exist.
    if (!min || !max || *min > *max || (value && (*value < *min || *value > *max))) {
      return std::nullopt;
    }
    option.min = *min;
    option.max = *max;
  }
  if (option.kind == EngineOption::COMBO) {
    if (fields->vars.empty()) {
      return std::nullopt;
    }
    option.choices = fields->vars;
  }
  return option;
}

std::string OptionSummary(const EngineOption& option) {
  // The limits are printed for a spin only; for other kinds they are just the zeros they started
  // with, so the log leaves them blank.
  const bool spin = option.kind == EngineOption::SPIN;
  std::string choices;
  for (const std::string& choice : option.choices) {
    choices += (choices.empty() ? "" : " ") + choice;
  }
  return option.name + ": value=" + option.defaultValue + " (type=" + KindName(option.kind) +
         ", min=" + (spin ? std::to_string(option.min) : "") +
         ", max=" + (spin ? std::to_string(option.max) : "") + ", var=" + choices + ")";
}

bool IsSetByTheBoard(const std::string& name) {
  static const std::set<std::string> kSetByTheBoard = {
      "UCI_Chess960",         "Ponder",
      "UCI_AnalyseMode",      "UCI_Opponent",
      "UCI_ShowCurrLine",     "UCI_ShowRefutations",
      "UCI_SetPositionValue", "UCI_EngineAbout",
      "UCI_LimitStrength",    "UCI_Elo"};
  return kSetByTheBoard.count(name) > 0;
}

// Each case either returns its reason or breaks out to the common "no refusal" at the end. The
// texts start with the option's name and have no full stop.
std::optional<std::string> OptionValueRefusal(const EngineOption& option,
                                              const std::string& value) {
  switch (option.kind) {
    case EngineOption::CHECK:
      if (value != "true" && value != "false") {
        return option.name + " is either \"true\" or \"false\"";
      }
      break;
    case EngineOption::SPIN: {
      // Both limits are allowed values: for 1 to 1024, "1" and "1024" pass while "0" and "1025"
      // are refused.
      const auto number = NumberFrom<long>(value);
      if (!number || *number < option.min || *number > option.max) {
        return option.name + " takes a whole number from " + std::to_string(option.min) + " to " +
               std::to_string(option.max);
      }
      break;
    }
    case EngineOption::COMBO:
      if (std::find(option.choices.begin(), option.choices.end(), value) == option.choices.end()) {
        return option.name + " takes one of its own values, not \"" + value + "\"";
      }
      break;
    case EngineOption::STRING:
      // A UCI command ends with its line, so a line break would cut the value short and send the
      // rest as a command of its own.
      if (value.find('\n') != std::string::npos) {
        return option.name + " takes a text of one line";
      }
      break;
    case EngineOption::BUTTON:
      if (!value.empty()) {
        return option.name + " is a button and takes no value";
      }
      break;
  }
  return std::nullopt;
}

std::string SetOptionCommand(const std::string& name, const std::string& value) {
  // An empty value is written as "<empty>", the same word ParseEngineOption reads back as an empty
  // text for a string option.
  return "setoption name " + name + " value " + (value.empty() ? "<empty>" : value);
}

// A button has no "value" part, so it must not go through SetOptionCommand, which would add "value
// <empty>".
std::string PressCommand(const std::string& name) { return "setoption name " + name; }

}  // namespace tarnel::engine
