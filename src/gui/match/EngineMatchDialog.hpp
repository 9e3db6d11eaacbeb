#pragma once

#include <wx/window.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "play/match/MatchOptions.hpp"
#include "play/match/OpeningSuite.hpp"

namespace tarnel::gui {

class EngineChoices;

// A match as the user asked for it in Game > Engine match...: its options and the openings
// read from the suite chosen (none for the initial position).
struct MatchRequest {
  play::MatchOptions options;
  std::vector<play::MatchOpening> openings;
};

// Asks for two engines of the list (each with the option values kept for it), the time
// control of both, the number of games, an opening suite (PGN or EPD, in order or at random,
// each opening played with both colours or not), the PGN file the games are saved to, and
// whether an SPRT decides the match. A value that cannot be used is told and asked again;
// none when the user cancels.
std::optional<MatchRequest> AskEngineMatch(wxWindow* parent, const EngineChoices& engines,
                                           const std::function<void(const std::string&)>& tell);

}  // namespace tarnel::gui
