/*
 * Gathers players, events and one player's record from the tags of an index, without looking at
 * any moves. The two lists go over the games once, group them by name number, and only then fill
 * in the texts and sort. ReportOn finds its player by text instead, but counts through the same
 * Tally, so a report and a list row follow the same rules. GamesOfPlayer and GamesOfEvent give one
 * flag per game, the form TreeOf takes as chosen.
 */
#include "tools/database/PlayerList.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "model/GameResult.hpp"

namespace tarnel {

namespace {

// The values are also places: ReportOn keeps White's openings at 0 and Black's at 1, so the order
// here matters.
enum class Side { White, Black };

// The number a tag starts with, when it is above 0 ("2024.05.01" gives 2024).
std::optional<int> LeadingNumber(const std::string& tag) {
  char* end = nullptr;
  const long number = std::strtol(tag.c_str(), &end, 10);
  return end == tag.c_str() || number <= 0 ? std::nullopt
                                           : std::optional<int>(static_cast<int>(number));
}

// Widens low-high to take value in; 0-0 holds nothing yet.
void Stretch(int& low, int& high, std::optional<int> value) {
  if (!value) {
    return;
  }
  // The values given are above 0, so 0 can mark an empty range: 2450 turns 0-0 into 2450-2450, and
  // 2400 then makes it 2400-2450.
  low = low == 0 ? *value : std::min(low, *value);
  high = std::max(high, *value);
}

// Counts the game's result for the side given.
void CountResult(Results& results, const std::string& result, Side side) {
  // Counted whatever the result says, so Games can be more than wins, draws and losses together.
  ++results.Games;
  const bool whiteWon = result == "1-0";
  const bool blackWon = result == "0-1";
  if (result == model::kDrawn) {
    ++results.Draws;
  } else if (whiteWon || blackWon) {
    // The side won when both tests agree: for Black, "0-1" compares false with false and is a win,
    // "1-0" compares true with false and is a loss.
    ++(whiteWon == (side == Side::White) ? results.Wins : results.Losses);
  }
}

IndexedTag NameTag(Side side) {
  return side == Side::White ? IndexedTag::White : IndexedTag::Black;
}
IndexedTag EloTag(Side side) {
  return side == Side::White ? IndexedTag::WhiteElo : IndexedTag::BlackElo;
}

std::optional<int> YearOf(const PgnIndex& index, std::size_t game) {
  return LeadingNumber(index.Tag(game, IndexedTag::Date));
}

NameId IdOf(const PgnIndex& index, std::size_t game, IndexedTag tag) {
  return index.Games[game].Tags[static_cast<std::size_t>(tag)];
}

// The most games first, then by name.
template <typename Row, typename CountOf>
void SortRows(std::vector<Row>& rows, CountOf count) {
  std::sort(rows.begin(), rows.end(), [&count](const Row& a, const Row& b) {
    // The rows come out of an unordered map, so ties need the name to give a settled order.
    return count(a) != count(b) ? count(a) > count(b) : a.Name < b.Name;
  });
}

// Counts one game of the player's, who had the side given.
void Tally(PlayerSummary& player, const PgnIndex& index, std::size_t game, Side side) {
  CountResult(player.Record, index.Tag(game, IndexedTag::Result), side);
  Stretch(player.LowestElo, player.HighestElo, LeadingNumber(index.Tag(game, EloTag(side))));
  Stretch(player.FirstYear, player.LastYear, YearOf(index, game));
}

std::string OpeningOf(const PgnIndex& index, std::size_t game) {
  const std::string& eco = index.Tag(game, IndexedTag::ECO);
  const std::string& name = index.Tag(game, IndexedTag::Opening);
  // With one of the two empty the sum is just the other, without a stray space; with both empty
  // the opening is the empty text.
  return eco.empty() || name.empty() ? eco + name : eco + " " + name;
}

std::vector<OpeningRecord> SortedOpenings(const std::unordered_map<std::string, Results>& counts) {
  std::vector<OpeningRecord> openings;
  for (const auto& [opening, record] : counts) {
    openings.push_back({opening, record});
  }
  std::sort(openings.begin(), openings.end(), [](const OpeningRecord& a, const OpeningRecord& b) {
    return a.Record.Games != b.Record.Games ? a.Record.Games > b.Record.Games
                                            : a.Opening < b.Opening;
  });
  return openings;
}

}  // namespace

double Results::Score() const {
  const std::size_t decided = Wins + Draws + Losses;
  // Games without a result are left out: 3 wins, 1 draw and 1 loss give 100 * 3.5 / 5 = 70,
  // however many unfinished games there are besides.
  return decided == 0 ? 0.0 : 100.0 * (Wins + 0.5 * Draws) / static_cast<double>(decided);
}

std::vector<PlayerSummary> ListPlayers(const PgnIndex& index) {
  std::unordered_map<NameId, PlayerSummary> byName;
  for (std::size_t game = 0; game < index.Games.size(); ++game) {
    for (const Side side : {Side::White, Side::Black}) {
      // Number 0 is the empty text, so a side without a name makes no player.
      if (const NameId name = IdOf(index, game, NameTag(side)); name != 0) {
        Tally(byName[name], index, game, side);
      }
    }
  }
  std::vector<PlayerSummary> players;
  for (auto& [name, player] : byName) {
    player.Name = index.Names.Text(name);
    players.push_back(std::move(player));
  }
  SortRows(players, [](const PlayerSummary& player) { return player.Record.Games; });
  return players;
}

std::vector<EventSummary> ListEvents(const PgnIndex& index) {
  std::unordered_map<NameId, EventSummary> byName;
  // Sets, so that a player counts once for an event however many of its games they played.
  std::unordered_map<NameId, std::unordered_set<NameId>> players;
  for (std::size_t game = 0; game < index.Games.size(); ++game) {
    const NameId name = IdOf(index, game, IndexedTag::Event);
    if (name == 0) {
      continue;
    }
    EventSummary& event = byName[name];
    ++event.Games;
    Stretch(event.FirstYear, event.LastYear, YearOf(index, game));
    for (const Side side : {Side::White, Side::Black}) {
      if (const NameId player = IdOf(index, game, NameTag(side)); player != 0) {
        players[name].insert(player);
      }
    }
  }
  std::vector<EventSummary> events;
  for (auto& [name, event] : byName) {
    event.Name = index.Names.Text(name);
    // An event whose games name no player gets an empty set here, and so 0 players.
    event.Players = players[name].size();
    events.push_back(std::move(event));
  }
  SortRows(events, [](const EventSummary& event) { return event.Games; });
  return events;
}

std::vector<bool> GamesOfPlayer(const PgnIndex& index, const std::string& name) {
  std::vector<bool> games(index.Games.size());
  for (std::size_t game = 0; game < games.size(); ++game) {
    // The text is compared exactly, and either side will do; an empty name picks the games where a
    // side has none.
    games[game] =
        index.Tag(game, IndexedTag::White) == name || index.Tag(game, IndexedTag::Black) == name;
  }
  return games;
}

std::vector<bool> GamesOfEvent(const PgnIndex& index, const std::string& name) {
  std::vector<bool> games(index.Games.size());
  for (std::size_t game = 0; game < games.size(); ++game) {
    games[game] = index.Tag(game, IndexedTag::Event) == name;
  }
  return games;
}

PlayerReport ReportOn(const PgnIndex& index, const std::string& name) {
  PlayerReport report;
  report.Player.Name = name;
  std::unordered_map<std::string, Results> openings[2];
  for (std::size_t game = 0; game < index.Games.size(); ++game) {
    const std::string& result = index.Tag(game, IndexedTag::Result);
    for (const Side side : {Side::White, Side::Black}) {
      if (index.Tag(game, NameTag(side)) != name) {
        continue;
      }
      // Each game goes into three counts: the player's whole record, the record with that colour,
      // and the opening under that colour. A game with the name on both sides is counted once for
      // each side.
      Tally(report.Player, index, game, side);
      CountResult(side == Side::White ? report.AsWhite : report.AsBlack, result, side);
      CountResult(openings[static_cast<int>(side)][OpeningOf(index, game)], result, side);
    }
  }
  report.WhiteOpenings = SortedOpenings(openings[0]);
  report.BlackOpenings = SortedOpenings(openings[1]);
  return report;
}

}  // namespace tarnel
