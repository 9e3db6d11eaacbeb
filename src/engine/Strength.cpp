/*
 * Turns an engine's announced options into a menu of strengths. StrengthLevels looks the options
 * up by name and kind, takes the Elo range if there is a usable one and the skill range otherwise,
 * and has LevelValues pick the steps. With either range, the full-strength entry carries the
 * option that undoes a weaker level set earlier.
 */
#include "engine/Strength.hpp"

#include <algorithm>
#include <optional>

namespace tarnel::engine {

namespace {

// Levels below full strength, spread evenly from the weakest.
constexpr int kLevels = 4;
constexpr long kEloStep = 50;

// The result points into `options`, so it holds only while that vector is unchanged.
const EngineOption* FindOption(const std::vector<EngineOption>& options, const std::string& name,
                               EngineOption::KIND kind) {
  const auto found = std::find_if(options.begin(), options.end(), [&](const EngineOption& option) {
    return option.name == name && option.kind == kind;
  });
  return found == options.end() ? nullptr : &*found;
}

// The range of a spin option; none when it holds a single value.
std::optional<std::pair<long, long>> SpinRange(const EngineOption& option) {
  if (option.min < option.max) {
    return std::make_pair(option.min, option.max);
  }
  return std::nullopt;
}

// kLevels values from the range's minimum up, below its maximum, each a multiple of `step`
// above the minimum.
std::vector<long> LevelValues(std::pair<long, long> range, long step) {
  std::vector<long> values;
  for (int level = 0; level < kLevels; ++level) {
    // Integer division rounds down to a whole step: 1350 to 2850 by 50 gives 1350, 1700, 2100 and
    // 2450.
    const long value = range.first + (range.second - range.first) * level / kLevels / step * step;
    // A narrow range repeats values, and repeats are dropped: 0 to 2 by 1 leaves 0 and 1.
    if (values.empty() || value != values.back()) {
      values.push_back(value);
    }
  }
  return values;
}

}  // namespace

std::vector<EngineStrength> StrengthLevels(const std::vector<EngineOption>& options) {
  const EngineOption* limit = FindOption(options, "UCI_LimitStrength", EngineOption::CHECK);
  const EngineOption* elo = FindOption(options, "UCI_Elo", EngineOption::SPIN);
  const EngineOption* skill = FindOption(options, "Skill Level", EngineOption::SPIN);
  // "UCI_Elo" counts only together with "UCI_LimitStrength"; if either is missing, the skill level
  // is tried.
  const auto eloRange = limit && elo ? SpinRange(*elo) : std::nullopt;
  const auto skillRange = skill ? SpinRange(*skill) : std::nullopt;

  std::vector<EngineStrength> levels{{kFullStrength, {}}};
  if (eloRange) {
    levels.front().options.emplace_back("UCI_LimitStrength", "false");
    for (const long value : LevelValues(*eloRange, kEloStep)) {
      levels.push_back({"Elo " + std::to_string(value),
                        {{"UCI_LimitStrength", "true"}, {"UCI_Elo", std::to_string(value)}}});
    }
  } else if (skillRange) {
    levels.front().options.emplace_back("Skill Level", std::to_string(skillRange->second));
    for (const long value : LevelValues(*skillRange, 1)) {
      levels.push_back(
          {kSkillLevel + std::to_string(value), {{"Skill Level", std::to_string(value)}}});
    }
  }
  return levels;
}

}  // namespace tarnel::engine
