#include "model/notation/GameHeader.hpp"

#include <vector>

namespace tarnel::model::notation {

namespace {

// The value of a tag, empty when it tells nothing ("?", "-", "????.??.??").
std::string Known(const PgnGame& game, const char* name) {
  const std::string value = game.TagValue(name);
  return value.find_first_not_of("?.-* ") == std::string::npos ? std::string() : value;
}

// A date with its unknown parts left out: "2021.12.03", "2021.12", "2021".
std::string ShownDate(const PgnGame& game) {
  std::string date = Known(game, "Date");
  if (date.empty()) {
    date = Known(game, "UTCDate");
  }
  const std::size_t unknown = date.find('?');
  if (unknown == std::string::npos) {
    return date;
  }
  date.erase(unknown);
  while (!date.empty() && date.back() == '.') {
    date.pop_back();
  }
  return date;
}

std::string Player(const PgnGame& game, const char* name, const char* elo) {
  const std::string player = Known(game, name);
  const std::string rating = Known(game, elo);
  const std::string shown = player.empty() ? "?" : player;
  return rating.empty() ? shown : shown + " (" + rating + ")";
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!part.empty()) {
      text += (text.empty() ? "" : ", ") + part;
    }
  }
  return text;
}

}  // namespace

bool operator==(const GameHeader& a, const GameHeader& b) {
  return a.Title == b.Title && a.Details == b.Details && a.Result == b.Result;
}

// A lichess study writes each chapter as a game whose Event is "Study: Chapter", with the
// two names in tags of their own and no players.
GameHeader HeaderOf(const PgnGame& game) {
  GameHeader header;
  std::string event = Known(game, "Event");
  if (!Known(game, "White").empty() || !Known(game, "Black").empty()) {
    header.Title =
        Player(game, "White", "WhiteElo") + " \u2013 " + Player(game, "Black", "BlackElo");
  } else if (const std::string chapter = Known(game, "ChapterName"); !chapter.empty()) {
    header.Title = chapter;
    event = Known(game, "StudyName");
  } else {
    header.Title = event;
    event.clear();
  }
  header.Details = Joined({event, Known(game, "Site"), ShownDate(game)});
  header.Result = Known(game, "Result");
  return header;
}

}  // namespace tarnel::model::notation
