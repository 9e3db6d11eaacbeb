#include "engine/SearchInfo.hpp"

#include <algorithm>
#include <sstream>

#include "engine/EngineText.hpp"
#include "engine/GameMoves.hpp"
#include "model/Game.hpp"

namespace tarnel::engine {

namespace {

// The words every "info" line may hold, so that a line's moves end at the next of them.
const char* const kKeywords[] = {"depth",      "seldepth", "time",     "nodes",          "pv",
                                 "multipv",    "score",    "currmove", "currmovenumber", "hashfull",
                                 "nps",        "tbhits",   "sbhits",   "cpuload",        "string",
                                 "refutation", "currline"};

// The largest scores taken as sent; a greater one is read as this one.
constexpr int kMostCentipawns = 30000;
constexpr int kMostMateMoves = 1000;

bool IsKeyword(const std::string& word) {
  for (const char* keyword : kKeywords) {
    if (word == keyword) {
      return true;
    }
  }
  return false;
}

// "score cp 34", "score mate -3", either followed by "lowerbound" or "upperbound".
std::optional<MoverScore> ReadScore(const std::vector<std::string>& words, std::size_t& at) {
  if (at + 1 >= words.size()) {
    return std::nullopt;
  }
  MoverScore score;
  if (words[at] == "cp") {
    score.Kind = MoverScore::CENTIPAWNS;
  } else if (words[at] == "mate") {
    score.Kind = MoverScore::MATE;
  } else {
    return std::nullopt;
  }
  const auto value = NumberFrom<int>(words[at + 1]);
  if (!value) {
    return std::nullopt;
  }
  // An engine's number is kept within what the program computes with: a sign flip or an
  // absolute value of the most negative int overflows.
  const int most = score.Kind == MoverScore::MATE ? kMostMateMoves : kMostCentipawns;
  score.Value = std::clamp(*value, -most, most);
  at += 2;
  if (at < words.size() && (words[at] == "lowerbound" || words[at] == "upperbound")) {
    score.Bound = words[at] == "lowerbound" ? MoverScore::LOWER : MoverScore::UPPER;
    ++at;
  }
  return score;
}

}  // namespace

std::optional<SearchInfo> ParseInfo(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  if (words.empty() || words.front() != "info") {
    return std::nullopt;
  }
  SearchInfo info;
  for (std::size_t at = 1; at < words.size();) {
    const std::string& keyword = words[at++];
    const std::string value = at < words.size() ? words[at] : "";
    if (keyword == "string") {
      break;
    } else if (keyword == "depth") {
      info.depth = NumberFrom<int>(value);
    } else if (keyword == "seldepth") {
      info.selDepth = NumberFrom<int>(value);
    } else if (keyword == "multipv") {
      info.multiPv = NumberFrom<int>(value);
    } else if (keyword == "nodes") {
      info.nodes = NumberFrom<long long>(value);
    } else if (keyword == "nps") {
      info.nps = NumberFrom<long long>(value);
    } else if (keyword == "score") {
      info.score = ReadScore(words, at);
      continue;
    } else if (keyword == "pv") {
      for (; at < words.size() && !IsKeyword(words[at]); ++at) {
        info.pv.push_back(words[at]);
      }
      continue;
    } else {
      continue;  // a keyword not kept, or a stray word: read on from the next
    }
    ++at;
  }
  if (info.multiPv && *info.multiPv < 1) {
    return std::nullopt;  // lines are ranked from 1: no line can be shown for it
  }
  return info;
}

std::vector<model::ChessMove> LineMoves(const std::string& fen,
                                        const std::vector<std::string>& pv) {
  model::Game game(fen);
  std::vector<model::ChessMove> moves;
  for (const std::string& text : pv) {
    const auto move = ReadEngineMove(game, text);
    // Play also advances the game, so the next text is read with the other side to move.
    if (!move || !game.Play(*move)) {
      break;
    }
    moves.push_back(*move);
  }
  return moves;
}

}  // namespace tarnel::engine
