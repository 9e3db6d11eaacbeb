/*
 * Checks SAN and long algebraic notation in both directions against real positions. ToSan and
 * ReadSan need a position, since the shortest unique spelling and the meaning of a short move
 * depend on the other legal moves; ReadLan and ToLan work on the text or the move alone. Tables
 * cover the single rules, and a sweep over whole move lists then checks that writing and reading
 * agree.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../TestSupport.hpp"
#include "model/Game.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model::notation {
namespace {

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// For table entries known to be well formed: value() throws on a text that is no move, so a
// mistyped entry fails its test.
ChessMove Lan(const char* text) { return ReadLan(text).value(); }

struct WriteCase {
  const char* what;
  const char* fen;
  const char* lan;
  const char* san;
};

// A move gets its file if that tells it apart, else its rank, else both. With queens on a3, a1 and
// c1 all reaching b2, the file is shared with a3 and the rank with c1, so it is written Qa1b2.
// Only legal rivals count: the knight on f3 is pinned to h1 by the bishop on e4, so Nd2 is enough.
const WriteCase kWriteCases[] = {
    {"pawn", kStart, "e2e4", "e4"},
    {"knight", kStart, "g1f3", "Nf3"},
    {"by file", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1d2", "Nbd2"},
    {"by rank", "4k3/8/8/N7/8/8/8/N3K3 w - - 0 1", "a5b3", "N5b3"},
    {"by file and rank", "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "a1b2", "Qa1b2"},
    {"a pinned rival needs none", "4k3/8/8/8/4b3/5N2/8/1N5K w - - 0 1", "b1d2", "Nd2"},
    {"capture", "4k3/8/8/4p3/8/5N2/8/4K3 w - - 0 1", "f3e5", "Nxe5"},
    {"black capture with check", "4k3/8/8/8/3b4/8/5P2/4K3 b - - 0 1", "d4f2", "Bxf2+"},
    {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
    {"promotion with check", "3k4/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", "b8=Q+"},
    {"promotion with mate", "k7/2P5/1K6/8/8/8/8/8 w - - 0 1", "c7c8q", "c8=Q#"},
    {"capturing promotion", "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8n", "axb8=N"},
    {"king side castling with check", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
    {"queen side castling with check", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", "O-O-O+"},
    {"black castles", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8c8", "O-O-O"},
    {"mate", "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", "d8h4", "Qh4#"},
};

TEST(SanTest, WritesEachKindOfMove) {
  for (const WriteCase& c : kWriteCases) {
    Game game(c.fen);
    // Finding the check or mate sign depends on the position after the move, but the caller's game
    // must show no trace of it, neither in its FEN nor as a new node in its tree.
    const std::string before = game.GetFen();
    EXPECT_EQ(ToSan(game.GetPosition(), Lan(c.lan)), c.san) << c.what;
    EXPECT_EQ(game.GetFen(), before) << c.what;
    EXPECT_TRUE(game.Root().NextStates.empty()) << c.what;
  }
  Game game(kStart);
  // A move that is not legal here gives an empty string.
  EXPECT_EQ(ToSan(game.GetPosition(), Lan("e2e5")), "");
}

struct ReadCase {
  const char* fen;
  const char* text;
  const char* lan;  // the move read, or the error's text
};

const char* const kCastling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
const char* const kPromotion = "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1";
const char* const kEnPassant = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
const char* const kTwoKnights = "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1";

// Reading is more lenient than writing. Check signs and capture marks are not held against the
// board: Nf3+ is read at the start, and Qxh4 although h4 is empty. A missing promotion piece is
// not filled in, so b8 alone counts as illegal, while a king that promotes is malformed.
const ReadCase kReadCases[] = {
    {kStart, "e4", "e2e4"},
    {kStart, "Nf3", "g1f3"},
    {kStart, "Ngf3", "g1f3"},
    {kStart, "Ng1f3", "g1f3"},
    {kStart, "e2e4", "e2e4"},
    {kStart, "Nf3+", "g1f3"},
    {kStart, "Nf3#", "g1f3"},
    {kStart, "e4!", "e2e4"},
    {kStart, "e4?", "e2e4"},
    {kStart, "e4!!", "e2e4"},
    {kStart, "e4??", "e2e4"},
    {kStart, "e4!?", "e2e4"},
    {kStart, "e4?!", "e2e4"},
    {kCastling, "O-O", "e1g1"},
    {kCastling, "0-0", "e1g1"},
    {kCastling, "O-O-O", "e1c1"},
    {kCastling, "0-0-0+", "e1c1"},
    {kPromotion, "b8=Q", "b7b8q"},
    {kPromotion, "b8Q", "b7b8q"},
    {kPromotion, "b8=n", "b7b8n"},
    {kPromotion, "b8r+", "b7b8r"},
    {kEnPassant, "exd6", "e5d6"},
    {kEnPassant, "exd6e.p.", "e5d6"},
    {kEnPassant, "ed6", "e5d6"},
    {kTwoKnights, "Nbd2", "b1d2"},
    {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", "Qh4", "d8h4"},
    {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", "Qxh4", "d8h4"},
    {kStart, "", "malformed, not a move"},
    {kStart, "hello", "malformed, not a move"},
    {kStart, "e9", "malformed, not a move"},
    {kStart, "Nf", "malformed, not a move"},
    {kStart, "Zf3", "malformed, not a move"},
    {kStart, "e5", "illegal, no legal move matches"},
    {kStart, "Nf4", "illegal, no legal move matches"},
    {kStart, "Ke2", "illegal, no legal move matches"},
    {kStart, "O-O", "illegal, no legal move matches"},
    {kPromotion, "b8", "illegal, no legal move matches"},
    {kPromotion, "Kd1=Q", "malformed, not a move"},
    {kTwoKnights, "Nd2", "ambiguous, more than one legal move matches"},
    {"4k3/8/8/8/4b3/5N2/8/1N5K w - - 0 1", "Nd2", "b1d2"},  // the other knight is pinned
};

TEST(SanTest, ReadsWhatRealFilesHold) {
  for (const ReadCase& c : kReadCases) {
    Game game(c.fen);
    const SanReading reading = ReadSan(game.GetPosition(), c.text);
    // Moves and errors are turned into one string, so a single column of the table can hold
    // either.
    const std::string got = reading.Move ? ToLan(*reading.Move) : SanErrorText(reading.Error);
    EXPECT_EQ(got, c.lan) << c.fen << " / " << c.text;
  }
}

// Every legal move's SAN is its own and reads back to it, in the perft positions and in
// every position one move after them.
TEST(SanTest, EveryLegalMovesSanIsUniqueAndReadsBack) {
  const char* const positions[] = {
      kStart,
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1",
  };
  // Checks one position: inserting into the set fails if two legal moves share a SAN, and each SAN
  // must read back to its own move.
  const auto check = [](Game& game) {
    std::set<std::string> seen;
    for (const ChessMove& move : game.LegalMoves()) {
      const std::string san = ToSan(game.GetPosition(), move);
      EXPECT_TRUE(seen.insert(san).second) << game.GetFen() << ": " << san << " twice";
      const SanReading reading = ReadSan(game.GetPosition(), san);
      // Comparing optionals lets a failed reading show up as a difference instead of dereferencing
      // an empty value.
      EXPECT_EQ(reading.Move, boost::optional<ChessMove>(move)) << game.GetFen() << ": " << san;
    }
  };
  for (const char* fen : positions) {
    Game game(fen);
    check(game);
    for (const ChessMove& move : game.LegalMoves()) {
      ASSERT_TRUE(game.Play(move));
      check(game);
      // The next move in the list is legal only in the starting position of this loop, so each one
      // is taken back before another is played.
      game.TakeBack();
    }
  }
}

TEST(SanTest, LongAlgebraicBothWays) {
  // A capital promotion letter is read but written in lower case.
  const std::vector<std::pair<const char*, const char*>> good = {
      {"e2e4", "e2e4"}, {"e7e8q", "e7e8q"}, {"e7e8Q", "e7e8q"}, {"a2a1n", "a2a1n"}};
  for (const auto& [text, written] : good) {
    const boost::optional<ChessMove> move = ReadLan(text);
    ASSERT_TRUE(move) << text;
    EXPECT_EQ(ToLan(*move), written);
  }
  // Refused are wrong lengths, squares off the board, promotion to a king, and squares in
  // capitals.
  for (const char* bad : {"", "e2e", "e2e9", "i2e4", "e7e8k", "e2e4qq", "E2E4"}) {
    EXPECT_FALSE(ReadLan(bad)) << bad;
  }
}

}  // namespace
}  // namespace tarnel::model::notation
