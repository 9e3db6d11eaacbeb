/*
 * Checks who answers for the engine's side: the opening book while it knows the position, the
 * engine itself once it does not. A small book file and a scripted engine are prepared, the user's
 * moves are played on a session, and the session is polled until the reply is on the board. The
 * reply shows the source, as the book answers e5 or Nc6 and the engine d6, and the engine's record
 * shows whether it was asked.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "LineBook.hpp"
#include "PollUntil.hpp"
#include "model/notation/San.hpp"
#include "play/GameSession.hpp"
#include "support/FileLines.hpp"
#include "support/TempDirectory.hpp"
#include "tools/book/PolyglotBook.hpp"

namespace tarnel::play {
namespace {

using model::Coord;

// The engine plays Black against the user, from a book that knows 1. e4 e5 2. Nf3 Nc6 and
// nothing after; the scripted engine answers every search with d7d6 and records what it
// reads.
class BookPlayerTest : public ::testing::Test {
 protected:
  BookPlayerTest() : Record(Dir.Path() / "engine.txt") {
    ::setenv("TARNEL_ENGINE_RECORD", Record.c_str(), 1);
    ::setenv("TARNEL_ENGINE_SCRIPT",
             "uci: id name Scripted\nuci: uciok\nisready: readyok\ngo: bestmove d7d6\n", 1);
    const std::string path = (Dir.Path() / "small.bin").string();
    test::WriteLineBook(path, {"e2e4", "e7e5", "g1f3", "b8c6"});
    std::string problem;
    Book = PolyglotBook::Open(path, &problem);
    EXPECT_NE(Book, nullptr) << problem;
  }
  // The environment belongs to the whole process, so the variables would otherwise reach tests
  // that run later.
  ~BookPlayerTest() override {
    ::unsetenv("TARNEL_ENGINE_RECORD");
    ::unsetenv("TARNEL_ENGINE_SCRIPT");
  }

  void UserPlays(const char* lan) {
    const model::ChessMove move = *model::notation::ReadLan(lan);
    ASSERT_TRUE(Session.Move(move.From, move.To));
    // Taken after the user's move, so the wait ends with the reply and not with that move itself.
    const std::size_t depth = Session.G().Depth();
    test::PollUntil(Session, [this, depth] { return Session.G().Depth() != depth; });
  }

  std::vector<std::string> Positions() const {
    std::vector<std::string> lines = tarnel::test::FileLines(Record);
    // Keeps the lines that begin with "position ", one for each position the engine was given to
    // search.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("position ", 0) != 0; }),
                lines.end());
    return lines;
  }

  // Dir is declared before Record because the constructor builds Record's path from it. Session
  // comes last, so it is destroyed first, while the directory still exists.
  tarnel::test::TempDirectory Dir;
  boost::filesystem::path Record;
  std::shared_ptr<const PolyglotBook> Book;
  GameSession Session;
};

TEST_F(BookPlayerTest, TheBookPlaysForTheEngineWhileTheGameIsInIt) {
  Session.SetBook(Book, model::BookPolicy{});
  Session.StartEngine(TARNEL_SCRIPTED_ENGINE);
  test::PollUntil(Session, [this] { return !Session.IsEngineStarting(); });
  UserPlays("e2e4");
  EXPECT_EQ(tarnel::model::notation::SanOf(Session.G().Current()), "e5");
  // Only the start of the status is compared, as more text follows the book's sentence.
  EXPECT_EQ(Session.StatusText().rfind("Book move e5 (small.bin). ", 0), 0u)
      << Session.StatusText();
  UserPlays("g1f3");
  EXPECT_EQ(tarnel::model::notation::SanOf(Session.G().Current()), "Nc6");
  EXPECT_TRUE(Positions().empty());  // the engine has not been asked yet
  UserPlays("f1b5");                 // out of the book
  EXPECT_EQ(tarnel::model::notation::SanOf(Session.G().Current()), "d6");
  // The engine gets the whole game from the start, including the two replies that the book played
  // for it.
  EXPECT_EQ(Positions(),
            (std::vector<std::string>{"position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5"}));
}

TEST_F(BookPlayerTest, WithoutABookTheEngineIsAskedAtOnce) {
  Session.StartEngine(TARNEL_SCRIPTED_ENGINE);
  test::PollUntil(Session, [this] { return !Session.IsEngineStarting(); });
  UserPlays("e2e4");
  EXPECT_EQ(tarnel::model::notation::SanOf(Session.G().Current()), "d6");
  EXPECT_EQ(Positions(), (std::vector<std::string>{"position startpos moves e2e4"}));
}

}  // namespace
}  // namespace tarnel::play
