// Engine > Engines... > Options for an engine that announces 300, 1,000 or 10,000 options:
// the longest the window's thread is held at once from the dialog's opening until its
// options are shown (the engine's start-up runs off that thread). Needs an X display, e.g.
//   build/bench/tarnel_gui_bench --benchmark_filter=OptionsDialog
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "gui/engines/EngineOptionsDialog.hpp"

namespace {

// A shell engine that answers "uci" with `options` spin options, and "isready".
std::string ManyOptionsEngine(long options) {
  return "sh -c 'read line; echo id name Many; seq 0 " + std::to_string(options - 1) +
         " | sed \"s/.*/option name Knob & type spin default 0 min 0 max 99/\"; echo uciok; "
         "while read line; do [ \"$line\" = isready ] && echo readyok; "
         "[ \"$line\" = quit ] && exit 0; done'";
}

void OptionsDialogLongestStall(benchmark::State& state) {
  const tarnel::KeptEngine kept{"Many", ManyOptionsEngine(state.range(0)), "", {}};
  for (auto _ : state) {
    auto* dialog = new tarnel::gui::EngineOptionsDialog(nullptr, kept);
    dialog->Show();
    auto* ok = dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel("&OK", dialog));
    std::chrono::duration<double> longest{0};
    while (ok != nullptr && !ok->IsEnabled()) {
      const auto start = std::chrono::steady_clock::now();
      wxTheApp->Yield(true);
      longest = std::max<std::chrono::duration<double>>(longest,
                                                        std::chrono::steady_clock::now() - start);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.SetIterationTime(longest.count());
    dialog->Destroy();
    wxTheApp->Yield(true);
  }
}
BENCHMARK(OptionsDialogLongestStall)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
