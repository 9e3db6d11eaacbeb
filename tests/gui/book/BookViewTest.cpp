#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "../PendingEvents.hpp"
#include "../board/WorkDirectory.hpp"
#include "gui/board/BoardPanel.hpp"
#include "gui/book/BookView.hpp"
#include "model/notation/San.hpp"
#include "support/SourceDirectory.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {
namespace {

// Debian's gnuchess-book.
const char* const kGnuChessBook = "/usr/share/games/gnuchess/book.bin";

class BookViewTest : public ::testing::Test {
 protected:
  BookViewTest()
      : Frame(new wxFrame(nullptr, wxID_ANY, "board")),
        Board(new BoardPanel(Frame, Session)),
        Books(*Frame, *Board, Session,
              [this](const std::string& sentence) { Told.push_back(sentence); }) {
    Board->OnGameChange([this] { Books.Follow(); });  // as the window has its views follow
  }
  ~BookViewTest() override { delete Frame; }

  // The row of a move, by its SAN; -1 when the pane lists none.
  int RowOf(const std::string& san) {
    const std::vector<std::string> rows = Books.Pane()->GetRows();
    for (std::size_t k = 0; k < rows.size(); ++k) {
      if (rows[k].rfind(san + " ", 0) == 0) {
        return static_cast<int>(k);
      }
    }
    return -1;
  }

  test::WorkDirectory Work;
  play::GameSession Session;  // the game the panel shows, which outlives it
  wxFrame* Frame;
  BoardPanel* Board;
  BookView Books;
  std::vector<std::string> Told;
};

TEST_F(BookViewTest, ListsTheBooksMovesAndPlaysTheOneClicked) {
  EXPECT_FALSE(Books.Pane()->IsShown());  // no book yet
  ASSERT_TRUE(Books.Open(kGnuChessBook));
  EXPECT_TRUE(Books.Pane()->IsShown());
  EXPECT_EQ(Books.Pane()->GetHeading(), "book.bin");
  const int kingsPawn = RowOf("e4");
  ASSERT_GE(kingsPawn, 0);
  EXPECT_GE(RowOf("d4"), 0);
  EXPECT_EQ(RowOf("e5"), -1);

  Books.Pane()->ChooseRow(static_cast<std::size_t>(kingsPawn));
  ASSERT_EQ(model::notation::SanOf(Session.G().Current()), "e4");
  EXPECT_GE(RowOf("e5"), 0);  // the book answers for Black now
  EXPECT_GE(RowOf("c5"), 0);
  EXPECT_EQ(RowOf("e4"), -1);

  Books.Show(false);  // the View menu's switch
  EXPECT_FALSE(Books.Pane()->IsShown());
  Books.Show(true);
  EXPECT_TRUE(Books.Pane()->IsShown());
  EXPECT_TRUE(Told.empty());
}

// The book chosen is the book of the next start.
TEST_F(BookViewTest, KeepsTheBookChosen) {
  ASSERT_TRUE(Books.Open(kGnuChessBook));
  auto* frame = new wxFrame(nullptr, wxID_ANY, "next");
  {
    BookView next(*frame, *new BoardPanel(frame, Session), Session, [](const std::string&) {});
    TarnelInstance::GetConfigManager().Configure();  // as the program does at its start
    ASSERT_NE(next.Book(), nullptr);
    EXPECT_EQ(next.Book()->Path(), kGnuChessBook);
    EXPECT_TRUE(next.Pane()->IsShown());
  }
  delete frame;
}

TEST_F(BookViewTest, ABadBookIsToldAndTheOneBeforeStays) {
  ASSERT_TRUE(Books.Open(kGnuChessBook));
  const std::string bad = Work.WriteFile("bad.bin", std::string(10, 'x')).string();
  EXPECT_FALSE(Books.Open(bad));
  ASSERT_EQ(Told.size(), 1u);
  EXPECT_EQ(Told[0], "The book \"" + bad +
                         "\" is not a Polyglot book: its size, 10 bytes, is not a whole number "
                         "of 16-byte entries.");
  ASSERT_NE(Books.Book(), nullptr);
  EXPECT_EQ(Books.Book()->Path(), kGnuChessBook);
}

// Made on its thread, the book is opened once written, and its row says what it holds.
TEST_F(BookViewTest, MakesABookInTheBackgroundAndOpensIt) {
  const auto games = test::SourceDirectory() / "tests" / "pgn" / "fixtures" / "selfplay.pgn";
  const std::string made = Work.Path("selfplay.bin").string();
  Books.Make(games.string(), made, {8, 1});
  EXPECT_TRUE(Books.Progress()->IsShown());
  test::WaitWhile([this] { return Books.Making(); });
  ASSERT_FALSE(Books.Making());
  ASSERT_NE(Books.Book(), nullptr);
  EXPECT_EQ(Books.Book()->Path(), made);
  EXPECT_EQ(Books.Progress()->Text(),
            "Made the book selfplay.bin: " + std::to_string(Books.Book()->size()) +
                " moves from 12 games.");
  EXPECT_FALSE(Books.Pane()->GetRows().empty());
  EXPECT_TRUE(Told.empty());
}

}  // namespace
}  // namespace tarnel::gui
