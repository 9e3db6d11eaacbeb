#include "tools/PgnFiles.hpp"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/AtomicFile.hpp"

namespace tarnel {

namespace {

using model::notation::GameReading;
using model::notation::PgnGame;
using model::notation::Sentence;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string ReadError(const std::string& path) {
  return "The file " + Quoted(path) + " cannot be read: " + Sentence(std::strerror(errno));
}

}  // namespace

PgnFileSummary SummarizePgnFile(const std::string& path) {
  PgnFileSummary summary;
  boost::system::error_code error;
  if (boost::filesystem::is_directory(path, error)) {
    summary.Error = "The file " + Quoted(path) + " cannot be read: Is a directory.";
    return summary;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    summary.Error = ReadError(path);
    return summary;
  }
  model::notation::ReadGames(in, [&](PgnGame& game, const std::string& error) {
    summary.Games.push_back({game.TagValue("White"), game.TagValue("Black"),
                             game.TagValue("Result"), game.TagValue("Date"), error});
    return true;
  });
  if (in.bad()) {
    summary.Error = ReadError(path);
  } else if (summary.Games.empty()) {
    summary.Error = "The file " + Quoted(path) + " holds no PGN game.";
  }
  return summary;
}

GameReading ReadPgnFileGame(const std::string& path, std::size_t index) {
  GameReading reading;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reading.Error = ReadError(path);
    return reading;
  }
  std::size_t number = 0;
  bool found = false;
  model::notation::ReadGames(in, [&](PgnGame& game, const std::string& error) {
    if (number++ < index) {
      return true;
    }
    found = true;
    if (error.empty()) {
      reading.Game = std::make_unique<PgnGame>(std::move(game));
    } else {
      reading.Error = "The file " + Quoted(path) + " cannot be read: " + Sentence(error);
    }
    return false;
  });
  if (!found && reading.Error.empty()) {
    reading.Error =
        "The file " + Quoted(path) + " holds no game " + std::to_string(index + 1) + ".";
  }
  return reading;
}

std::optional<std::string> WritePgnFile(const std::string& path, const PgnGame& game) {
  return WriteFileAtomically(path, model::notation::PgnText(game));
}

}  // namespace tarnel
