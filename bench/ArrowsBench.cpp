// The paints of the board's arrows, as a study with many of them asks at every repaint and
// step: 300, 1,000 and all 4,032 arrows a position can hold (every square to every other),
// in the four mark colours, on a board of 76-pixel squares; each arrow filled on its own,
// the board's kept layer drawn again, and a layer painted anew. Needs an X display, e.g.
//   build/bench/tarnel_gui_bench --benchmark_filter=Arrows
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <vector>

#include "gui/board/BoardMarks.hpp"
#include "gui/board/controller/DrawingToolBox.hpp"
#include "model/Marks.hpp"

namespace {

using tarnel::model::ArrowMark;
using tarnel::model::Coord;

std::vector<ArrowMark> EveryArrow() {
  std::vector<ArrowMark> arrows;
  for (int from = 0; from < 64; ++from) {
    for (int to = 0; to < 64; ++to) {
      if (from != to) {
        arrows.push_back({Coord(static_cast<short>(from / 8), static_cast<short>(from % 8)),
                          Coord(static_cast<short>(to / 8), static_cast<short>(to % 8)),
                          static_cast<tarnel::model::MARK_COLOR>(arrows.size() % 4)});
      }
    }
  }
  return arrows;
}

std::vector<tarnel::gui::BoardArrow> ArrowsOf(std::size_t count) {
  const std::vector<ArrowMark> all = EveryArrow();
  std::vector<tarnel::gui::BoardArrow> arrows;
  for (std::size_t n = 0; n < count; ++n) {
    const ArrowMark& arrow = all[n * all.size() / count];
    arrows.push_back({arrow.From, arrow.To, tarnel::gui::ArrowMarkTint(arrow.Color)});
  }
  return arrows;
}

// Paints with draw(box, iteration) on a board of 76-pixel squares, once an iteration.
template <typename Draw>
void PaintBoard(benchmark::State& state, Draw draw) {
  tarnel::gui::DrawingToolBox box(std::vector<boost::filesystem::path>{});
  box.Prepare(wxSize(640, 640));
  wxBitmap canvas(640, 640, 24);
  std::size_t iteration = 0;
  for (auto _ : state) {
    wxMemoryDC dc(canvas);
    box.RefreshDC(dc);
    draw(box, iteration++);
  }
}

std::size_t Count(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}

// Each arrow filled on its own, one at a time.
void PaintEachArrow(benchmark::State& state) {
  const auto arrows = ArrowsOf(Count(state));
  PaintBoard(state, [&](tarnel::gui::DrawingToolBox& box, std::size_t) {
    for (const auto& arrow : arrows) {
      box.DrawArrow(arrow.From.i, arrow.From.j, arrow.To.i, arrow.To.j, arrow.Colour);
    }
  });
}
BENCHMARK(PaintEachArrow)->Arg(300)->Arg(1000)->Arg(4032)->Unit(benchmark::kMillisecond);

// The board's repaint: the arrows' layer drawn again as it was kept.
void RepaintArrowLayer(benchmark::State& state) {
  const auto arrows = ArrowsOf(Count(state));
  PaintBoard(state, [&](tarnel::gui::DrawingToolBox& box, std::size_t) { box.DrawArrows(arrows); });
}
BENCHMARK(RepaintArrowLayer)->Arg(300)->Arg(1000)->Arg(4032)->Unit(benchmark::kMillisecond);

// A step to a position of other arrows: the layer painted anew, every time.
void PaintNewArrowLayer(benchmark::State& state) {
  const auto arrows = ArrowsOf(Count(state));
  const auto others = ArrowsOf(Count(state) - 1);
  PaintBoard(state, [&](tarnel::gui::DrawingToolBox& box, std::size_t iteration) {
    box.DrawArrows(iteration % 2 == 0 ? others : arrows);
  });
}
BENCHMARK(PaintNewArrowLayer)->Arg(300)->Arg(1000)->Arg(4032)->Unit(benchmark::kMillisecond);

}  // namespace
