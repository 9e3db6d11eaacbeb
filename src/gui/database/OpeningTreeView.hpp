#pragma once

#include <wx/frame.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gui/database/GameDatabase.hpp"
#include "gui/database/OpeningTreePane.hpp"
#include "play/GameSession.hpp"

namespace tarnel::gui {

class BoardPanel;

// The opening tree of the database open, following the board: at every step the moves played
// in the position shown are counted on a thread of its own (the games' main lines read there
// first, once), the last position asked for winning over those asked before it; a click on a
// move plays it.
class OpeningTreeView {
 public:
  OpeningTreeView(wxFrame& frame, BoardPanel& board, play::GameSession& session,
                  GameDatabase& database);
  ~OpeningTreeView();
  OpeningTreeView(const OpeningTreeView&) = delete;
  OpeningTreeView& operator=(const OpeningTreeView&) = delete;

  OpeningTreePane* Pane() const { return Moves; }
  // The pane shows while the View menu says so and a database is open.
  void Show(bool shown);
  // The tree for the position shown and the games of the database now.
  void Follow();
  // A tree is being worked out for the position last asked.
  bool Working() const { return Shown != Asked; }

 private:
  // What the worker is asked: the position, the games and what it needs of them.
  struct Request {
    std::uint64_t Number = 0;
    std::string Fen;
    std::shared_ptr<const PgnIndex> Index;
    std::shared_ptr<const MainLines> Lines;  // none until read
    std::shared_ptr<const std::vector<GameElo>> Elos;
    std::vector<bool> Chosen;  // empty for every game
  };

  void Work();
  void Take(std::uint64_t number, std::shared_ptr<const PgnIndex> index,
            std::shared_ptr<const MainLines> lines, const OpeningTree& tree);
  void PlayRow(std::size_t row);

  wxFrame& Frame;
  BoardPanel& Board;
  play::GameSession& Session;
  GameDatabase& Database;
  OpeningTreePane* Moves;
  bool Wanted = true;
  std::uint64_t Asked = 0;          // the number of the last request
  std::uint64_t Shown = 0;          // of the request whose tree the pane shows
  std::vector<std::string> Listed;  // the moves of the rows, in SAN
  std::shared_ptr<const PgnIndex> EloSource;
  std::shared_ptr<const std::vector<GameElo>> Elos;  // of EloSource's games
  std::mutex Guard;
  std::condition_variable Wake;
  std::optional<Request> Pending;  // under Guard
  bool Quit = false;               // under Guard
  // Stops the reading of main lines no request needs any more: of a file closed since.
  std::atomic<bool> StopReading{false};
  std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
  std::thread Worker;  // last: it starts once the rest is made
};

}  // namespace tarnel::gui
