#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/EngineOption.hpp"

namespace tarnel::engine {

// One playing strength an engine offers: its label for the menu and the options that set it.
struct EngineStrength {
  std::string label;
  std::vector<std::pair<std::string, std::string>> options;
};

inline const char* const kFullStrength = "Full strength";
// The start of the label of a skill level: "Skill level 3".
inline const char* const kSkillLevel = "Skill level ";

// The strengths the announced options allow: full strength first, then a few levels by
// "UCI_LimitStrength" with "UCI_Elo" ("Elo 1350"), or else by "Skill Level" ("Skill level
// 5"), from the weakest up. Only full strength, with no options, when the engine offers
// neither.
std::vector<EngineStrength> StrengthLevels(const std::vector<EngineOption>& options);

}  // namespace tarnel::engine
