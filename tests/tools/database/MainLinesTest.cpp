/*
 * Checks that moves are read from the notations files use, survive packing, and can be searched by
 * position. One table of positions and moves drives the first two tests: MoveOfSan must find the
 * move given or none, and each move found must come back from Pack and Unpack. The last test
 * builds its expectation by another route, replaying a corpus through the game model, and asks
 * FindPosition for the games that reach each position.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/FenWriter.hpp"
#include "model/Game.hpp"
#include "model/History.hpp"
#include "model/notation/GameText.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/San.hpp"
#include "support/SourceDirectory.hpp"
#include "support/TempDirectory.hpp"
#include "tools/database/MainLines.hpp"
#include "tools/database/PositionSearch.hpp"
#include "tools/database/SanMoves.hpp"

namespace tarnel {
namespace {

using model::Position;

struct SanCase {
  const char* fen;
  const char* san;
  const char* lan;  // the move found in long algebraic notation, or "" for none
};

// The move as UCI writes it, castling as the king's two files.
std::string Lan(const model::PositionMove& move) {
  // For castling, the square the king lands on is asked for rather than taken from To, so that O-O
  // from e1 reads e1g1.
  const int to = move.Castling ? Position::CastlingKingTarget(move) : move.To;
  const auto name = [](int square) {
    return std::string{static_cast<char>('a' + model::FileOf(square)),
                       static_cast<char>('8' - model::RowOf(square))};
  };
  std::string text = name(move.From) + name(to);
  if (move.Promotion != model::NO_KIND) {
    // Black's letters are the lower-case ones, which this notation uses for either side: e7e8q.
    text += model::LetterOf(move.Promotion, model::BLACK);
  }
  return text;
}

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Knights on b1 and f1 both reach d2, so the file tells them apart and the rank does not.
const char* const kKnights = "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1";
const char* const kCastles = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
// The pawn on e7 can promote by moving to e8 or by taking the rook on d8.
const char* const kPromotion = "3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1";
const char* const kEnPassant = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2";
// The rook on d2 stands unprotected beside the king, so it may be taken, but it guards d1.
const char* const kRookNear = "4k3/8/8/8/8/8/3r4/4K3 w - - 0 1";

const SanCase kSanCases[] = {
    {kStart, "e4", "e2e4"},
    {kStart, "Nf3", "g1f3"},
    {kStart, "g1f3", "g1f3"},
    {kStart, "Ng1-f3", "g1f3"},
    {kStart, "e5", ""},   // not White's
    {kStart, "Ke2", ""},  // blocked
    {kStart, "xyz", ""},
    {kKnights, "Nd2", ""},  // two knights may
    {kKnights, "Nbd2", "b1d2"},
    {kKnights, "N1d2", ""},  // both stand on the first rank
    {kKnights, "Nfd2+", "f1d2"},
    {kCastles, "O-O", "e1g1"},
    {kCastles, "0-0-0", "e1c1"},
    {kCastles, "e1g1", "e1g1"},
    {kPromotion, "e8=Q", "e7e8q"},
    {kPromotion, "e8N", "e7e8n"},
    {kPromotion, "exd8=q+", "e7d8q"},
    {kPromotion, "e8", ""},  // a pawn that reaches the last rank becomes a piece
    {kEnPassant, "exd6", "e5d6"},
    {kRookNear, "Kxd2", "e1d2"},
    {kRookNear, "Kd1", ""},  // into check
    {kRookNear, "Kf1", "e1f1"},
    {kRookNear, "Ke3", ""},  // two squares away
    {kRookNear, "e1f1", "e1f1"},
};

TEST(MainLinesTest, ReadsMovesAsFilesWriteThem) {
  for (const SanCase& c : kSanCases) {
    const Position position = model::Fen(c.fen).GetPosition();
    const auto move = MoveOfSan(position, c.san);
    EXPECT_EQ(move ? Lan(*move) : "", c.lan) << c.san << " in " << c.fen;
  }
}

TEST(MainLinesTest, PacksEveryMoveKind) {
  for (const SanCase& c : kSanCases) {
    const Position position = model::Fen(c.fen).GetPosition();
    // Cases that find no move have nothing to pack and are passed over.
    if (const auto move = MoveOfSan(position, c.san)) {
      EXPECT_EQ(Lan(MainLines::Unpack(MainLines::Pack(*move))), c.lan);
    }
  }
}

// Each position of each game's main line, replayed by the game's own rules and told by its
// text: a FEN of it, and which games reach it.
std::map<std::string, std::pair<std::string, std::set<std::size_t>>> ReplayedPositions(
    const std::string& path) {
  std::map<std::string, std::pair<std::string, std::set<std::size_t>>> games;
  std::ifstream in(path, std::ios::binary);
  std::size_t number = 0;
  model::notation::ReadGames(in, [&](model::notation::PgnGame& game, const std::string& error) {
    if (error.empty()) {
      model::Game& replay = game.GetGame();
      replay.ToStart();
      for (;;) {
        // The key leaves out what may differ between games in the same position, such as the move
        // counters; the FEN stored is that of the last game to get there, and any of them will do
        // for the search.
        auto& [fen, reaching] = games[model::RepetitionText(replay.Current().Reached,
                                                            replay.Current().EnPassantCounts)];
        fen = replay.GetFen();
        // A set, so a game that repeats a position counts once.
        reaching.insert(number);
        // Tested after the position is recorded, so the last position of a game counts as well.
        if (replay.Current().NextStates.empty()) {
          break;
        }
        // The first child continues the main line; variations are never entered.
        replay.ToChild(0);
      }
    }
    // Counted for games with an error too, or the numbers of later games would no longer match
    // those in the index.
    ++number;
    return true;
  });
  return games;
}

TEST(MainLinesTest, ASearchFindsTheGamesAFullReplayFinds) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "corpus.pgn").string();
  std::string corpus;
  for (const char* name : {"selfplay.pgn", "server.pgn", "latin1.pgn", "study.pgn"}) {
    corpus += test::ReadFile(test::SourceDirectory() / "tests" / "pgn" / "fixtures" / name) + "\n";
  }
  // The same games from a set-up position, and one of them transposed.
  corpus +=
      "[FEN \"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2\"]\n\n2. Nf3 Nc6 *\n"
      "\n1. Nf3 Nc6 2. e4 e5 *\n";
  // Both added games end in the position after e4, e5, Nf3 and Nc6, one by starting after the
  // first two moves, the other by another move order.
  test::WriteFile(path, corpus);
  const PgnIndex index = ScanPgnFile(path);
  std::atomic<std::uint64_t> done{0};
  const MainLines lines = MainLines::Read(index, done, std::atomic<bool>{false});
  ASSERT_EQ(lines.Count(), index.Games.size());
  EXPECT_EQ(done, index.Games.size());

  const auto expected = ReplayedPositions(path);
  // Guards the loop below, which would pass without checking anything if the replay had found no
  // positions.
  ASSERT_GT(expected.size(), 1000u);
  for (const auto& [key, position] : expected) {
    const auto& [fen, games] = position;
    std::set<std::size_t> found;
    for (const PositionMatch& match : FindPosition(lines, fen).Games) {
      found.insert(match.Game);
    }
    // Comparing whole sets catches a game the search misses as well as one it finds wrongly.
    EXPECT_EQ(found, games) << fen;
  }
}

}  // namespace
}  // namespace tarnel
