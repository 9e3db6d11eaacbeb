/*
 * These tests push PGN text through PgnReader into a PgnGameBuilder, which hands a game and its
 * error text to a callback. ReadAll runs that loop to the end of the text and flattens what the
 * callback gets into plain ReadGame values, while FirstGame keeps the game object itself for tests
 * that move its cursor or play on. Many tests feed the written text back through ReadAll, so that
 * reader and writer are checked against each other: a second pass must give the same text as the
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/notation/PgnGame.hpp"
#include "model/notation/PgnReader.hpp"
#include "model/notation/PgnWriter.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model::notation {
namespace {

// One game as read: written back in export format, its main line in long algebraic
// notation, and the reader's error.
struct ReadGame {
  // Filled for a failed game too, since ReadAll writes the game out before anything looks at the
  // error.
  std::string Pgn;
  std::string MainLine;
  std::string Error;
  std::vector<PgnTag> Tags;
  std::vector<std::string> RootComments;
  std::vector<std::string> FirstMoveComments;
  // Counts the alternatives for the first move: 1 for a game whose variations all start later, one
  // more for each variation on the first move itself.
  std::size_t RootChildren = 0;
};

// Follows the first child from node to node, so variations, which come later in NextStates, are
// left out. The root has no move leading to it, which is why the step comes before the move is
// read. A game without moves gives an empty string.
std::string MainLine(const GameState& root) {
  std::string line;
  for (const GameState* node = &root; !node->NextStates.empty();) {
    node = node->NextStates.front();
    line += (line.empty() ? "" : " ") + ToLan(*node->Move);
  }
  return line;
}

// Returns one entry for each call of the builder's callback, failed games included, in the order
// of the text. Strings and vectors are copied out of the game, so no entry points into a move tree
// that may be gone once the callback returns.
std::vector<ReadGame> ReadAll(const std::string& text) {
  std::vector<ReadGame> games;
  PgnGameBuilder builder([&](PgnGame& game, const std::string& error) {
    std::ostringstream out;
    WritePgn(out, game);
    const GameState& root = game.GetGame().Root();
    // The values must follow the order of ReadGame's fields. The empty braces stand for
    // FirstMoveComments, which is set below only if a first move exists, because front() on an
    // empty container is undefined.
    ReadGame read{out.str(), MainLine(root),        error, game.Tags(), root.Comments,
                  {},        root.NextStates.size()};
    if (!root.NextStates.empty()) {
      read.FirstMoveComments = root.NextStates.front()->Comments;
    }
    games.push_back(read);
  });
  std::istringstream in(text);
  PgnReader reader(in);
  // The body is empty because the results arrive through the callback; the return value only says
  // whether to go on.
  while (reader.ReadGame(builder)) {
  }
  return games;
}

// Covers escaped quotes and backslashes in a tag, a comment before the first move, a variation
// inside a variation, and two variations on the same move. Site, Date and Round are left out so
// that the writer has to supply them.
const char* const kAnnotated =
    "[Event \"Club \\\"open\\\" \\\\ 2024\"]\n"
    "[White \"Anna\"]\n"
    "[Black \"Bert\"]\n"
    "[Result \"1-0\"]\n"
    "[Annotator \"Carla\"]\n"
    "\n"
    "{A sharp game.} 1. e4 $1 {The king's pawn.} e5 (1... c5 {Sicilian} 2. Nf3 (2. Nc3 Nc6)\n"
    "2... d6) (1... e6 2. d4) 2. Nf3 Nc6 3. Bb5 {Spanish} 3... a6 4. Ba4 Nf6 5. O-O Be7\n"
    "1-0\n";

// Differs from the input in three ways: the tags left out appear with question marks in their
// fixed place, Black's move gets its number again after a comment or a variation (1... e5, 2...
// d6), and the movetext is wrapped anew. The blank line at the end parts this game from the next.
const char* const kAnnotatedWritten =
    "[Event \"Club \\\"open\\\" \\\\ 2024\"]\n"
    "[Site \"?\"]\n"
    "[Date \"????.??.??\"]\n"
    "[Round \"?\"]\n"
    "[White \"Anna\"]\n"
    "[Black \"Bert\"]\n"
    "[Result \"1-0\"]\n"
    "[Annotator \"Carla\"]\n"
    "\n"
    "{A sharp game.} 1. e4 $1 {The king's pawn.} 1... e5 (1... c5 {Sicilian} 2. Nf3\n"
    "(2. Nc3 Nc6) 2... d6) (1... e6 2. d4) 2. Nf3 Nc6 3. Bb5 {Spanish} 3... a6 4. Ba4\n"
    "Nf6 5. O-O Be7 1-0\n"
    "\n";

TEST(PgnTest, WritesTheExportFormatAndReadsItBackTheSame) {
  const std::vector<ReadGame> games = ReadAll(kAnnotated);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].Error, "");
  EXPECT_EQ(games[0].Pgn, kAnnotatedWritten);
  // Both outer variations replace Black's reply, so they hang below 1. e4 and the root keeps one
  // child.
  EXPECT_EQ(games[0].RootChildren, 1u);
  EXPECT_EQ(games[0].MainLine, "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7");
  const std::vector<ReadGame> again = ReadAll(games[0].Pgn);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].Pgn, kAnnotatedWritten);
}

// Numbering must start from the FEN: Black is to move at move 40, so the text opens with 40... and
// White's next move is 41. SetUp and FEN follow the seven standard tags.
TEST(PgnTest, AGameFromElsewhereNamesItsStart) {
  const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 b - - 3 40";
  const std::vector<ReadGame> games =
      ReadAll("[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n\n40... Kd7 41. e4 Kc6 *\n");
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].Pgn,
            "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
            "[White \"?\"]\n"
            "[Black \"?\"]\n[Result \"*\"]\n[SetUp \"1\"]\n[FEN \"" +
                fen + "\"]\n\n40... Kd7 41. e4 Kc6 *\n\n");
  EXPECT_EQ(ReadAll(games[0].Pgn)[0].Pgn, games[0].Pgn);
}

// The comment is 30 letters and 40 five-character words, 232 characters with its braces, so it
// cannot fit on a line and has to be broken between words. Reading the result again must join
// those pieces to the same comment, or the last check would differ.
TEST(PgnTest, LinesStayWithinEightyCharacters) {
  std::string text = "{" + std::string(30, 'x');
  for (int k = 0; k < 40; ++k) {
    text += " word";
  }
  text += "} 1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 Nf6 6. Ng1 Ng8 7. Nc3 Nc6 ";
  text += "8. Nb1 Nb8 9. Nc3 Nc6 10. Nb1 Nb8 11. Nc3 Nc6 12. Nb1 Nb8 *";
  const std::vector<ReadGame> games = ReadAll(text);
  ASSERT_EQ(games.size(), 1u);
  std::istringstream lines(games[0].Pgn);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_LE(line.size(), 80u) << line;
  }
  // Seven tags and the two blank lines make 9, so more than 12 lines means that the movetext takes
  // at least four.
  EXPECT_GT(count, 12u);
  EXPECT_EQ(ReadAll(games[0].Pgn)[0].Pgn, games[0].Pgn);
}

// Server exports and other programs' files, with their quirks together.
TEST(PgnTest, ReadsRealWorldFiles) {
  // Joined here are a byte order mark, CRLF line ends, clock comments padded with spaces, move
  // numbers without a space after them, a line comment, an escaped line, tags with no blank line
  // before the moves, castling with zeros, "e.p." after a capture and a promotion without its
  // equals sign.
  const std::string text =
      "\xEF\xBB\xBF[Event \"Rated blitz game\"]\r\n"
      "[Site \"https://example.org/abcd\"]\r\n"
      "[White \"one\"]\r\n[Black \"two\"]\r\n[Result \"0-1\"]\r\n"
      "[TimeControl \"180+0\"]\r\n\r\n"
      "1. e4 { [%clk 0:03:00] } 1... e5 { [%clk 0:02:59] } 2. Nf3?! Nc6!! 3. Bc4 Nf6\r\n"
      "4. Ng5 d5 5. exd5 Nxd5?? 6. Nxf7 Kxf7 7. Qf3+ Ke6 8. Nc3 Ncb4 9. O-O c6\r\n"
      "10. d4 Kd7 11. Nxd5 cxd5 12. Bb5+ Kc7 13. c3 Nc6 14. Bxc6 bxc6 0-1\r\n"
      "\r\n"
      "; a program's note\n"
      "%an escaped line 1. h4\n"
      "1.d4 d5 2.c4 dxc4 3.e4 b5 4.a4 c6 5.axb5 cxb5 6.b3 cxb3 7.Qxb3 a6 *\n"
      "\n"
      "[Event \"castling, promotion, en passant\"]\n"
      "1. e4 Nf6 2. e5 d5 3. exd6e.p. exd6 4. Nf3 Be7 5. Bc4 0-0 6. 0-0 b5 7. Bxb5 c6\n"
      "8. Bc4 a5 9. b4 axb4 10. a3 Ra5 11. axb4 Rxa1 12. b5 Rxb1 13. b6 Rxc1 14. b7 Rxd1\n"
      "15. bxc8Q Rxf1+ 16. Kxf1 1-0\n";
  const std::vector<ReadGame> games = ReadAll(text);
  ASSERT_EQ(games.size(), 3u);
  for (const ReadGame& game : games) {
    EXPECT_EQ(game.Error, "");
  }
  EXPECT_EQ(games[0].Tags.at(0).Value, "Rated blitz game");
  // The spaces just inside the braces are not part of the comment.
  EXPECT_EQ(games[0].FirstMoveComments, std::vector<std::string>{"[%clk 0:03:00]"});
  // Six moves of four characters and five spaces make 29.
  EXPECT_EQ(games[0].MainLine.substr(0, 29), "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6");
  EXPECT_NE(games[0].Pgn.find("2. Nf3 $6 Nc6 $3"), std::string::npos) << games[0].Pgn;
  EXPECT_NE(games[0].Pgn.find("5. exd5 Nxd5 $4"), std::string::npos) << games[0].Pgn;
  // The note stands before the first move, so it belongs to the root. The line starting with a
  // percent sign is skipped whole; its h4 would otherwise show up in the main line below.
  EXPECT_EQ(games[1].RootComments, std::vector<std::string>{"a program's note"});
  EXPECT_EQ(games[1].MainLine,
            "d2d4 d7d5 c2c4 d5c4 e2e4 b7b5 a2a4 c7c6 a4b5 c6b5 b2b3 c4b3 d1b3 a7a6");
  // Five moves of four characters and four spaces make 24, which ends just after the en passant
  // capture e5d6.
  EXPECT_EQ(games[2].MainLine.substr(0, 24), "e2e4 g8f6 e4e5 d7d5 e5d6");
  EXPECT_NE(games[2].Pgn.find("15. bxc8=Q Rxf1+ 16. Kxf1 1-0"), std::string::npos) << games[2].Pgn;
}

// A text that must fail, with the whole message expected for it.
struct BadGame {
  const char* text;
  const char* error;
};

// Each message gives the game's number, the line of the trouble and, for a bad move, its number
// with three dots for Black. In the ambiguous case the knights on d4 and c3 can both reach b5, and
// the line is 2 because the text breaks before move 3. The lone byte E9 is quoted as the two UTF-8
// bytes C3 A9, so messages stay valid UTF-8 even when the input is not.
const BadGame kBadGames[] = {
    {"1. e4 e5 2. Ke3 *", "game 1, line 1, move 2. Ke3: illegal, no legal move matches"},
    {"1. Nf3 Nf6 2. Nc3 Nc6\n3. Nd4 Nd5 4. Nb5 *",
     "game 1, line 2, move 4. Nb5: ambiguous, more than one legal move matches"},
    {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. O-O Qd6 6. d3 Be6 7. Qe2 O-O-O 8. "
     "Xy4 *",
     "game 1, line 1, move 8. Xy4: malformed, not a move"},
    {"1. e4 (1. d4 d5 *", "game 1, line 1, a variation is not closed at the result"},
    {"1. e4 e5 (1... c5) ) 2. Nf3 *", "game 1, line 1, a \")\" closes no variation"},
    {"(1. e4) 1. d4 *", "game 1, line 1, a variation stands before any move"},
    {"[FEN \"8/8/8 w - - 0 1\"]\n1. e4 *",
     "game 1, line 1, the FEN tag holds no valid position: Wrong number of row in the board "
     "field"},
    {"[Event \"x]\n1. e4 *", "game 1, line 1, a tag value is not closed"},
    {"1. e4 \xC3\xA9 e5 *", "game 1, line 1, the character \"\xC3\xA9\" starts no token"},
    {"1. e4 \xE2\x82\xAC e5 *", "game 1, line 1, the character \"\xE2\x82\xAC\" starts no token"},
    {"1. e4 \xE9 e5 *", "game 1, line 1, the character \"\xC3\xA9\" starts no token"},
    {"1. e4 e5 2. g1f3 g8f6 3. f3e5 f6e4 4. e1e3 *",
     "game 1, line 1, move 4. e1e3: illegal, no legal move matches"},
    {"1. Nb1-c3 Bf8-c5 *", "game 1, line 1, move 1... Bf8-c5: illegal, no legal move matches"},
    {"1. e4 $ e5 *", "game 1, line 1, an annotation is not a known glyph"},
    {"1. e4!!! e5 *", "game 1, line 1, an annotation is not a known glyph"},
    {"1. e4 e5?!? *", "game 1, line 1, an annotation is not a known glyph"},
};

// A good game is put after each bad one. Exactly two games must come back, so the reader has to
// skip the rest of the failed game without reporting pieces of it as further games and without
// swallowing the next.
TEST(PgnTest, AGameThatFailsNamesWhereAndWhyAndTheNextIsRead) {
  for (const BadGame& bad : kBadGames) {
    const std::vector<ReadGame> games =
        ReadAll(std::string(bad.text) + "\n\n[Event \"next\"]\n\n1. d4 d5 1/2-1/2\n");
    ASSERT_EQ(games.size(), 2u) << bad.text;
    EXPECT_EQ(games[0].Error, bad.error);
    EXPECT_EQ(games[1].Error, "") << bad.text;
    EXPECT_EQ(games[1].MainLine, "d2d4 d7d5") << bad.text;
  }
  // This case stands alone because a game put after it would lie inside the open comment.
  const std::vector<ReadGame> open = ReadAll("1. e4 {never closed");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].Error, "game 1, line 1, a comment is not closed");
  const std::vector<ReadGame> third = ReadAll("1. e4 *\n1. d4 *\n\n1. c4 c5 2. Kd3 *");
  ASSERT_EQ(third.size(), 3u);
  EXPECT_EQ(third[2].Error, "game 3, line 4, move 2. Kd3: illegal, no legal move matches");
  // Text without any content gives no game at all, rather than one empty game.
  EXPECT_TRUE(ReadAll("").empty());
  EXPECT_TRUE(ReadAll("\xEF\xBB\xBF\r\n\r\n").empty());
}

TEST(PgnTest, GamesWithoutResultsOrTagsEndWhereTheNextBegins) {
  const std::vector<ReadGame> games = ReadAll("1. e4 e5\n[Event \"b\"]\n1. d4\n\n1. c4 1-0");
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].MainLine, "e2e4 e7e5");
  EXPECT_NE(games[0].Pgn.find("[Result \"*\"]"), std::string::npos);
  EXPECT_EQ(games[1].Error, "game 2, line 5, move 1... c4: illegal, no legal move matches");
}

// "Round two" stands after the first result and before the second game's tags, yet becomes a root
// comment of the second game. The last comment has no game after it, so the count stays at two.
TEST(PgnTest, CommentsBetweenGamesBelongToTheNextOneAndNoneMakesAGame) {
  const std::vector<ReadGame> games = ReadAll(
      "[White \"Anna\"]\n\n1. e4 1-0\n\n{Round two}\n[White \"Xavier\"]\n\n1. d4 0-1\n"
      "{Adjudicated: the engines agreed}\n\n");
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[1].Error, "");
  EXPECT_EQ(games[1].Tags.at(0).Value, "Xavier");
  EXPECT_EQ(games[1].RootComments, std::vector<std::string>{"Round two"});
  EXPECT_NE(games[1].Pgn.find("{Round two} 1. d4 0-1"), std::string::npos) << games[1].Pgn;
}

// Bare squares, squares with a hyphen and a piece letter, and plain SAN must all give the same
// tree, and all are written back as SAN.
TEST(PgnTest, MovesGivenByTheirSquaresAreRead) {
  for (const char* text :
       {"1. e2e4 e7e5 2. g1f3 b8c6 3. e1e2 *", "1. e2-e4 e7-e5 2. Ng1-f3 Nb8-c6 3. Ke1-e2 *",
        "1. e4 e5 2. Nf3 Nc6 3. Ke2 *"}) {
    const std::vector<ReadGame> games = ReadAll(text);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Error, "") << text;
    EXPECT_EQ(games[0].MainLine, "e2e4 e7e5 g1f3 b8c6 e1e2") << text;
    EXPECT_NE(games[0].Pgn.find("1. e4 e5 2. Nf3 Nc6 3. Ke2"), std::string::npos) << games[0].Pgn;
  }
  // Covers an underpromotion given by squares and a check sign after a move given by squares. Long
  // algebraic output puts the promotion piece in lower case.
  const std::vector<ReadGame> promotion =
      ReadAll("[FEN \"4k3/P7/8/8/8/8/8/4K3 w - - 0 1\"]\n\n1. a7-a8=N Kd7 2. a8b6+ *");
  EXPECT_EQ(promotion[0].Error, "");
  EXPECT_EQ(promotion[0].MainLine, "a7a8n e8d7 a8b6");
}

// Chess960 movetext from engines and their tools gives castling as the king taking its rook,
// its rook on its usual square or not; the usual game's two-file step reads too.
TEST(PgnTest, CastlingGivenByTheKingTakingItsRookIsRead) {
  // In the second case the rights are given by rook files, and e1g1 lands on White's own rook, so
  // it is castling and no plain king step. The third has no Variant tag and mixes both spellings:
  // e1a1 takes the rook, e8g8 is the usual two-file step.
  const struct {
    const char* pgn;
    const char* san;
  } cases[] = {
      {"[Variant \"Chess960\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQK2R w KQkq - 0 1\"]"
       "\n\n1. e1h1 *",
       "1. O-O"},
      {"[Variant \"Chess960\"]\n[FEN \"1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1\"]"
       "\n\n1. e1g1 e8b8 *",
       "1. O-O O-O-O"},
      {"[FEN \"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1\"]\n\n1. e1a1 e8g8 *", "1. O-O-O O-O"},
  };
  for (const auto& c : cases) {
    const std::vector<ReadGame> games = ReadAll(c.pgn);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].Error, "") << c.pgn;
    EXPECT_NE(games[0].Pgn.find(c.san), std::string::npos) << games[0].Pgn;
  }
}

// $0 is accepted without an error but does not come back in the written text, while $1 beside it
// does.
TEST(PgnTest, TheNullAnnotationIsReadAndSaysNothing) {
  const std::vector<ReadGame> games = ReadAll("1. e4 $0 e5 $1 *");
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].Error, "");
  EXPECT_NE(games[0].Pgn.find("1. e4 e5 $1 *"), std::string::npos) << games[0].Pgn;
}

// A brace comment ends at the first closing brace, but a semicolon comment runs to the end of its
// line and so can hold one. If the writer put this comment in braces as it stands, the words after
// the brace would be read as moves. The second reading therefore checks the comment and the moves
// after it.
TEST(PgnTest, ACommentHoldingABraceIsWrittenSoThatItReadsBackWhole) {
  const std::string comment = "the brace } stays, and so does this";
  const std::vector<ReadGame> games = ReadAll("1. e4 ;" + comment + "\n e5 {after} 2. Nf3 *");
  ASSERT_EQ(games.size(), 1u);
  ASSERT_EQ(games[0].FirstMoveComments, std::vector<std::string>{comment});
  const std::vector<ReadGame> again = ReadAll(games[0].Pgn);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].Error, "");
  EXPECT_EQ(again[0].FirstMoveComments, std::vector<std::string>{comment});
  EXPECT_EQ(again[0].MainLine, "e2e4 e7e5 g1f3");
  EXPECT_EQ(again[0].Pgn, games[0].Pgn);
}

// A file written in Latin-1, the standard's own encoding, is read as such; UTF-8 stays.
TEST(PgnTest, TextThatIsNotUtf8IsReadAsLatin1) {
  // Both encodings stand in one text: E1 alone is not valid UTF-8 and becomes C3 A1, while the C3
  // A9 in the other tag is kept. The choice is thus not made once for the whole text.
  const std::vector<ReadGame> games =
      ReadAll("[White \"Polg\xE1r, Judit\"]\n[Black \"Caf\xC3\xA9\"]\n\n1. e4 {Tr\xE8s bien} *\n");
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].Tags.at(0).Value, "Polg\xC3\xA1r, Judit");
  EXPECT_EQ(games[0].Tags.at(1).Value, "Caf\xC3\xA9");
  EXPECT_EQ(games[0].FirstMoveComments, std::vector<std::string>{"Tr\xC3\xA8s bien"});
}

// A word of megabytes is quoted by its first few dozen characters.
TEST(PgnTest, ARefusalQuotesTheStartOfAHugeWord) {
  const std::string word = "Nf" + std::string(10 * 1000 * 1000, '3');
  const std::vector<ReadGame> games = ReadAll("1. e4 " + word + " *");
  ASSERT_EQ(games.size(), 1u);
  // The quote holds 40 characters, "Nf" and 38 threes, and then an ellipsis.
  EXPECT_EQ(games[0].Error, "game 1, line 1, move 1... Nf" + std::string(38, '3') +
                                "\u2026: malformed, not a move");
}

TEST(PgnTest, AGamePastTheLimitIsRefusedAndTheNextIsRead) {
  std::vector<std::string> errors;
  // The second argument is the limit on moves. The first game has five and is refused; the second
  // has three, its variation included, and passes, which also shows that the count starts again
  // with each game.
  PgnGameBuilder builder([&](PgnGame&, const std::string& error) { errors.push_back(error); }, 4);
  std::istringstream in("1. e4 e5 2. Nf3 Nc6 3. Bb5 *\n\n1. d4 (1. c4) d5 *\n");
  PgnReader reader(in);
  while (reader.ReadGame(builder)) {
  }
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0],
            "game 1, line 1, the game has more than 4 moves, variations included, which is more "
            "than a game read here may hold");
  EXPECT_EQ(errors[1], "");
}

// Returns the first game of the text with its tree, owned by the caller, or null if there is none.
// It also expects the game to be read without an error.
std::unique_ptr<PgnGame> FirstGame(const std::string& text) {
  std::unique_ptr<PgnGame> first;
  PgnGameBuilder builder([&](PgnGame& game, const std::string& error) {
    EXPECT_EQ(error, "");
    if (!first) {
      // The callback gets the game by reference, so it is moved into storage that outlives the
      // builder.
      first = std::make_unique<PgnGame>(std::move(game));
    }
  });
  std::istringstream in(text);
  PgnReader reader(in);
  reader.ReadGame(builder);
  return first;
}

// The starting position stands on the board three times: at the start, after 2... Ng8 and after
// 4... Ng8.
const char* const kRepetition = "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8";

// Mate or stalemate on the board decides even when the text ends in "*". Where the board decides
// nothing, the recorded result is saved.
TEST(PgnTest, AGameKeepsItsRecordedResultUntilItIsPlayedOn) {
  struct Case {
    std::string text;
    std::string saved;
  };
  const std::vector<Case> cases = {
      {"[Result \"1-0\"]\n[Termination \"time forfeit\"]\n\n" + std::string(kRepetition) + " 1-0",
       "1-0"},
      {std::string(kRepetition) + " *", "*"},  // a repetition only allows a claim
      {"1. f3 e5 2. g4 Qh4# *", "0-1"},
      {"1. e4 e5 0-1", "0-1"},
      {"[Result \"1/2-1/2\"]\n\n1. e4 e5 2. Nf3 Nf6 1/2-1/2", "1/2-1/2"},
      {"[FEN \"k7/8/2K5/1Q6/8/8/8/8 w - - 0 1\"]\n\n1. Qb6 *", "1/2-1/2"},  // stalemate
  };
  for (const Case& c : cases) {
    const std::unique_ptr<PgnGame> game = FirstGame(c.text);
    ASSERT_TRUE(game) << c.text;
    EXPECT_EQ(game->ResultToSave(), c.saved) << c.text;
  }
  const std::unique_ptr<PgnGame> played = FirstGame("1. e4 e5 0-1");
  Game& game = played->GetGame();
  // Nf3 has to be added after 1... e5, so the cursor goes to the end of the line first. Once the
  // move is played, the recorded 0-1 no longer counts and the game is open again.
  game.ToLineEnd();
  ASSERT_TRUE(game.Play(*ReadSan(game.GetPosition(), "Nf3").Move));
  EXPECT_EQ(played->ResultToSave(), "*");
}

// A draw is written as one, in its tag and at the end of the moves.
TEST(PgnTest, ADrawnGameEndsItsMovesWithTheDraw) {
  const std::vector<ReadGame> games =
      ReadAll("[Result \"1/2-1/2\"]\n\n1. e4 e5 2. Nf3 Nf6 1/2-1/2");
  ASSERT_EQ(games.size(), 1u);
  EXPECT_NE(games[0].Pgn.find("[Result \"1/2-1/2\"]"), std::string::npos) << games[0].Pgn;
  EXPECT_NE(games[0].Pgn.find("2. Nf3 Nf6 1/2-1/2\n"), std::string::npos) << games[0].Pgn;
}

// The cursor stands after one of eight half-moves, so counting only up to the cursor would find no
// repetition.
TEST(PgnTest, TheResultAtTheMainLineEndCountsItsRepetitionsWhereverTheCursorIs) {
  const std::unique_ptr<PgnGame> read = FirstGame(std::string(kRepetition) + " *");
  Game& game = read->GetGame();
  game.ToStart();
  game.Next();
  const GameState& here = game.Current();
  EXPECT_EQ(MainLineResult(game).Reason, THREEFOLD_REPETITION);
  // Addresses are compared because the same pieces stand on the same squares again after 3. Nf3;
  // equal positions would not prove that the cursor stayed on its node.
  EXPECT_EQ(&game.Current(), &here);
}

// Neither stack nor time may run away with hostile input.
TEST(PgnTest, DeepVariationsAndHugeCommentsAreReadWithoutRecursion) {
  constexpr int kDepth = 100000;
  std::string nested = "1. e4 ";
  // Each variation replaces the 1. d4 before it and so starts at the root again. The root ends up
  // with 100001 children, which also shows that equal moves are not merged.
  for (int k = 0; k < kDepth; ++k) {
    nested += "(1. d4 ";
  }
  nested += std::string(kDepth, ')') + " *";
  const std::vector<ReadGame> deep = ReadAll(nested);
  ASSERT_EQ(deep.size(), 1u);
  EXPECT_EQ(deep[0].Error, "");
  EXPECT_EQ(deep[0].RootChildren, static_cast<std::size_t>(kDepth) + 1);
  EXPECT_EQ(ReadAll(deep[0].Pgn)[0].RootChildren, static_cast<std::size_t>(kDepth) + 1);

  // Each variation opens inside the one before, one ply deeper: a long way back to the root.
  const char* const dance[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
  // The text runs Nh3 (Nf3 Nh6 (Nf6 Nd4 (Ng1 Nd5 (Ng8 and so on. Each move from this row is
  // replaced at once by the one from the row above, and after four steps the knights are home, so
  // the pattern can repeat legally. Only the first Nh3 stays in the main line.
  const char* const other[] = {"Nh3", "Nh6", "Nd4", "Nd5"};
  std::string chain;
  for (int k = 0; k < kDepth; ++k) {
    chain += std::string(other[k % 4]) + " (" + dance[k % 4] + " ";
  }
  const std::vector<ReadGame> deepChain = ReadAll(chain + std::string(kDepth, ')') + " *");
  ASSERT_EQ(deepChain.size(), 1u);
  EXPECT_EQ(deepChain[0].Error, "");
  EXPECT_EQ(deepChain[0].MainLine, "g1h3");
  EXPECT_EQ(ReadAll(deepChain[0].Pgn)[0].Pgn, deepChain[0].Pgn);

  // Four half-moves a round bring the knights home, so this makes one line of 400001 half-moves
  // without variations. It has to fit within the builder's default limit.
  std::string line = "1. e4 ";
  for (int k = 0; k < kDepth; ++k) {
    line += k % 2 == 0 ? "Nf6 Nf3 Ng8 Ng1 " : "Nc6 Nc3 Nb8 Nb1 ";
  }
  const std::vector<ReadGame> longLine = ReadAll(line + "*");
  ASSERT_EQ(longLine.size(), 1u);
  EXPECT_EQ(longLine[0].Error, "");

  const std::string huge(100 * 1000 * 1000, 'c');
  const std::vector<ReadGame> big = ReadAll("1. e4 {" + huge + "} e5 *");
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].Error, "");
  ASSERT_EQ(big[0].FirstMoveComments.size(), 1u);
  // Comparing sizes keeps a failure from printing a hundred million characters.
  EXPECT_EQ(big[0].FirstMoveComments[0].size(), huge.size());
}

}  // namespace
}  // namespace tarnel::model::notation
