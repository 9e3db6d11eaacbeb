/*
 * Reads the positions that match games start from out of an EPD or a PGN file, and gives the order
 * to use them in. ReadOpenings opens the file and picks the reader; both readers fill one suite
 * and stop at the first error, which travels back in the suite's error text. An EPD opening is a
 * position without moves, a PGN opening a game's first position with the moves to replay from it.
 * OpeningOrder works apart from the reading and deals only in indices.
 */
#include "play/match/OpeningSuite.hpp"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

#include "model/Fen.hpp"
#include "model/FenWriter.hpp"
#include "model/notation/PgnGame.hpp"

namespace tarnel::play {

namespace {

bool IsNumber(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), ::isdigit);
}

// The value of an EPD operation ("hmvc 3;"), or the fallback.
std::string Operation(const std::string& operations, const std::string& code,
                      const std::string& fallback) {
  std::istringstream words(operations);
  std::string word;
  while (words >> word) {
    // The value is the next word up to its semicolon, so "hmvc 3;" gives "3"; a code that ends the
    // text has no value and leaves the fallback.
    if (word == code && words >> word) {
      return word.substr(0, word.find(';'));
    }
  }
  return fallback;
}

// The FEN of an EPD line; empty for a line whose first fields are no valid position.
std::string EpdFen(const std::string& line) {
  std::istringstream words(line);
  std::vector<std::string> fields(4);
  for (std::string& field : fields) {
    if (!(words >> field)) {
      return "";
    }
  }
  std::string rest;
  std::getline(words, rest);
  std::istringstream after(rest);
  std::string halfMoves;
  std::string fullMoves;
  // Two plain numbers after the fourth field are taken as a FEN's counters: "4 12" gives
  // half-moves 4 and move 12. Anything else, such as "bm Nf3; hmvc 3;", is searched for
  // operations, here giving 3 and the default 1.
  if (after >> halfMoves >> fullMoves && IsNumber(halfMoves) && IsNumber(fullMoves)) {
    fields.push_back(halfMoves);
    fields.push_back(fullMoves);
  } else {
    fields.push_back(Operation(rest, "hmvc", "0"));
    fields.push_back(Operation(rest, "fmvn", "1"));
  }
  std::string fen = fields[0];
  for (std::size_t i = 1; i < fields.size(); ++i) {
    fen += " " + fields[i];
  }
  const model::Fen reading(fen);
  return reading.GetIsValid() && reading.GetImpossibility().empty() ? reading.GetCanonical() : "";
}

OpeningSuite ReadEpd(std::istream& in, const std::string& path) {
  OpeningSuite suite;
  std::string line;
  // Blank lines and # lines are counted too, so the number in an error is the line's place in the
  // file.
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    boost::algorithm::trim(line);
    if (line.empty() || line[0] == '#') {
      continue;
    }
    const std::string fen = EpdFen(line);
    if (fen.empty()) {
      suite.error = path + ", line " + std::to_string(number) + ": not a position: " + line;
      return suite;
    }
    suite.openings.push_back(MatchOpening{fen, {}});
  }
  return suite;
}

OpeningSuite ReadPgn(std::istream& in, const std::string& path, std::size_t mostPlies) {
  OpeningSuite suite;
  model::notation::PgnGameBuilder builder(
      [&](model::notation::PgnGame& pgn, const std::string& error) {
        if (!error.empty()) {
          // The first error is kept, and a game with an error adds no opening.
          suite.error = suite.error.empty() ? path + ": " + error : suite.error;
          return;
        }
        const model::GameState* node = &pgn.GetGame().Root();
        MatchOpening opening{model::FenText(node->Reached), {}};
        // The front child continues the main line. With mostPlies 2, a game of 60 plies gives two
        // moves and a game of one ply gives that one.
        while (!node->NextStates.empty() && (mostPlies == 0 || opening.moves.size() < mostPlies)) {
          node = node->NextStates.front();
          opening.moves.push_back(*node->Move);
        }
        suite.openings.push_back(std::move(opening));
      });
  model::notation::PgnReader reader(in);
  while (reader.ReadGame(builder) && suite.error.empty()) {
  }
  return suite;
}

}  // namespace

OpeningSuite ReadOpenings(const std::string& path, OpeningFormat format, std::size_t mostPlies) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return OpeningSuite{{}, path + ": the file cannot be read"};
  }
  OpeningSuite suite =
      format == OpeningFormat::EPD ? ReadEpd(in, path) : ReadPgn(in, path, mostPlies);
  if (suite.error.empty() && suite.openings.empty()) {
    suite.error = path + ": the file holds no opening";
  }
  return suite;
}

std::vector<std::size_t> OpeningOrder(std::size_t count, bool random, unsigned seed) {
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  // The shuffle depends on the count as well as the seed, so adding an opening to the file can
  // change the whole order.
  if (random) {
    std::mt19937 generator(seed);
    std::shuffle(order.begin(), order.end(), generator);
  }
  return order;
}

}  // namespace tarnel::play
