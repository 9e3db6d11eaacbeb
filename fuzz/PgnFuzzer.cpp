// Reads arbitrary text as PGN. Every game must come back whole or with an error text; a game
// read whole is written in export format, and reading that gives the same text again.

#include <boost/log/core.hpp>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/Contract.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/PgnReader.hpp"
#include "model/notation/PgnWriter.hpp"

using tarnel::model::notation::PgnGame;
using tarnel::model::notation::PgnGameBuilder;
using tarnel::model::notation::PgnReader;
using tarnel::model::notation::WritePgn;

namespace {

std::string Written(const PgnGame& game) {
  std::ostringstream out;
  WritePgn(out, game);
  return out.str();
}

// The export texts of the games read whole, and how many games failed.
std::string ReadBack(const std::string& text, int* failed) {
  std::string written;
  PgnGameBuilder builder([&](PgnGame& game, const std::string& error) {
    if (error.empty()) {
      written += Written(game);
    } else {
      TN_ASSERT(error.rfind("game ", 0) == 0);
      ++*failed;
    }
  });
  std::istringstream in(text);
  PgnReader reader(in);
  while (reader.ReadGame(builder)) {
  }
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  boost::log::core::get()->set_logging_enabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int failed = 0;
  const std::string written =
      ReadBack(std::string(reinterpret_cast<const char*>(data), size), &failed);
  int failedAgain = 0;
  TN_ASSERT(ReadBack(written, &failedAgain) == written);
  TN_ASSERT(failedAgain == 0);
  return 0;
}
