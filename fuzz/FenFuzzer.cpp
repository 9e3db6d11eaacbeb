// Feeds arbitrary text to the FEN reader. A valid text must survive the round trip: its
// board and state, written back and read again, give the same board, the same state and,
// written once more, the same text. A position the check finds possible stays possible
// once written.

#include <boost/log/core.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Contract.hpp"
#include "model/Board.hpp"
#include "model/Fen.hpp"

using tarnel::model::Board;
using tarnel::model::Fen;
using tarnel::model::PPiece;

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
  Board<PPiece> board;
  fen.BuildBoard(&board);
  const Fen written(&board, fen.GetState());
  const Fen reread(written.GetFen());
  TN_ASSERT(reread.GetIsValid());

  Board<PPiece> rebuilt;
  reread.BuildBoard(&rebuilt);
  TN_ASSERT(rebuilt == board);
  TN_ASSERT(reread.GetState() == fen.GetState());
  TN_ASSERT(Fen(&rebuilt, reread.GetState()).GetFen() == written.GetFen());
  TN_ASSERT(!fen.GetImpossibility().empty() || reread.GetImpossibility().empty());
  return 0;
}
