// The move list beside the board on a 300-move game with 50 variations, in a real window:
// the time to show the game after Open (read, list laid out, window painted) and the time of
// one step with the right arrow key (board and list painted). Needs an X display, e.g.
//   build/bench/tarnel_gui_bench --benchmark_filter=MoveList
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <boost/filesystem.hpp>
#include <cstdio>
#include <random>
#include <string>

#include "gui/MainFrame.hpp"
#include "gui/board/BoardPanel.hpp"
#include "model/notation/PgnGame.hpp"
#include "tools/PgnFiles.hpp"

namespace {

using tarnel::model::Game;

// Plays up to plies random legal moves from the game's current position.
void PlayRandomly(Game& game, int plies, std::mt19937& random) {
  for (int n = 0; n < plies; ++n) {
    const auto moves = game.LegalMoves();
    if (moves.empty() || game.Result().Reason != tarnel::model::NOT_OVER) {
      return;
    }
    game.Play(moves[random() % moves.size()]);
  }
}

// A game of 300 half-moves (random, repeated until one lasts) with 50 variations of six
// half-moves spread over it, written to a file.
std::string WriteLongGame() {
  std::mt19937 random(7);
  auto record = std::make_unique<tarnel::model::notation::PgnGame>();
  while (true) {
    record = std::make_unique<tarnel::model::notation::PgnGame>();
    PlayRandomly(record->GetGame(), 300, random);
    if (record->GetGame().Depth() == 300) {
      break;
    }
  }
  Game& game = record->GetGame();
  for (int variation = 0; variation < 50; ++variation) {
    game.ToStart();
    for (int n = 0; n < variation * 6; ++n) {
      game.Next();
    }
    PlayRandomly(game, 6, random);
  }
  const auto path = boost::filesystem::temp_directory_path() / "tarnel-bench-long.pgn";
  tarnel::WritePgnFile(path.string(), *record);
  return path.string();
}

struct Window {
  Window() : Frame(new tarnel::gui::MainFrame("Tarnel", wxPoint(0, 0), wxSize(860, 700))) {
    tarnel::gui::GameTransfer::Asker asker;
    asker.Tell = [](const std::string& sentence) {
      std::fprintf(stderr, "%s\n", sentence.c_str());
    };
    asker.ChooseGame = [](const auto&) { return std::optional<std::size_t>(0); };
    Transfer =
        std::make_unique<tarnel::gui::GameTransfer>(*Frame->GetBoard(), Frame->GetSession(), asker);
    Frame->Show();
    Frame->GetBoard()->AnimateMoves(false);
    Frame->Update();
  }
  ~Window() { delete Frame; }

  void Key(int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    Frame->GetBoard()->GetEventHandler()->ProcessEvent(event);
    Frame->Update();  // paints what the step changed
  }

  tarnel::gui::MainFrame* Frame;
  std::unique_ptr<tarnel::gui::GameTransfer> Transfer;
};

void MoveListShowAfterOpen(benchmark::State& state) {
  const std::string path = WriteLongGame();
  Window window;
  for (auto _ : state) {
    window.Transfer->Open(path);
    window.Frame->Update();
  }
}
BENCHMARK(MoveListShowAfterOpen)->Unit(benchmark::kMillisecond);

void MoveListArrowKeyStep(benchmark::State& state) {
  const std::string path = WriteLongGame();
  Window window;
  window.Transfer->Open(path);
  window.Key(WXK_HOME);
  std::size_t steps = 0;
  for (auto _ : state) {
    window.Key(++steps % 300 == 0 ? WXK_HOME : WXK_RIGHT);
  }
}
BENCHMARK(MoveListArrowKeyStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "Cannot start wxWidgets; the benchmark needs an X display (DISPLAY).\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  wxEntryCleanup();
  return 0;
}
