// Feeds arbitrary text to the FEN reader. A valid text must survive the round trip: its
// position, written back and read again, gives the same pieces, the same state and,
// written once more, the same text. A position the check finds possible stays possible
// once written.

#include <boost/log/core.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Contract.hpp"
#include "model/Fen.hpp"
#include "model/FenWriter.hpp"
#include "model/position/Position.hpp"

using tarnel::model::Fen;
using tarnel::model::Position;

namespace {

bool SamePieces(const Position& a, const Position& b) {
  for (int square = 0; square < 64; ++square) {
    if (a.LetterAt(square) != b.LetterAt(square)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every invalid text is logged; the fuzzer needs no such records.
  boost::log::core::get()->set_logging_enabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fen fen(std::string(reinterpret_cast<const char*>(data), size));
  if (!fen.GetIsValid()) {
    TN_ASSERT(!fen.GetErrorMsg().empty());
    return 0;
  }
  const Position position = fen.GetPosition();
  const std::string written = tarnel::model::FenText(position);
  const Fen reread(written);
  TN_ASSERT(reread.GetIsValid());

  const Position rebuilt = reread.GetPosition();
  TN_ASSERT(SamePieces(rebuilt, position));
  TN_ASSERT(reread.GetState() == fen.GetState());
  TN_ASSERT(tarnel::model::FenText(rebuilt) == written);
  TN_ASSERT(!fen.GetImpossibility().empty() || reread.GetImpossibility().empty());
  return 0;
}
