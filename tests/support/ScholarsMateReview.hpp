#pragma once

#include <chrono>
#include <string>

#include "play/review/ReviewOptions.hpp"

namespace tarnel::test {

// The scholar's mate, and a scripted engine that reviews it: every position is level but
// two: after 3. Bc4 Black's best is 3... g6 (its second line scores otherwise), and after
// 3... Nf6 White mates in one. The best moves come from the lines alone.
constexpr const char* kScholar = "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0";
constexpr const char* kBeforeNf6 = "position startpos moves e2e4 e7e5 d1h5 b8c6 f1c4";
inline const std::string kScholarReviewScript =
    std::string(
        "uci: id name Scripted\n"
        "uci: uciok\n"
        "isready: readyok\n"
        "position: info depth 5 score cp 0 pv a2a3\n") +
    kBeforeNf6 + ": info depth 5 score cp 20 pv g7g6 c4b3\n" + kBeforeNf6 +
    ": info depth 5 multipv 2 score cp -500 pv a7a6\n" + kBeforeNf6 +
    " g8f6: info depth 5 score mate 1 pv h5f7\n" + "go: bestmove 0000\n";

// A review that gives each position the time.
inline play::ReviewOptions InTime(int milliseconds) {
  play::ReviewOptions options;
  options.PerPosition.moveTime = std::chrono::milliseconds(milliseconds);
  return options;
}

}  // namespace tarnel::test
