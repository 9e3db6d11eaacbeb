/*
 * Gives a position's opening as status text, empty while the shared names have no book yet, and
 * calls a window back once they are read so that it can ask again.
 */
#include "gui/database/OpeningStatus.hpp"

#include <wx/app.h>

#include <memory>

#include "tools/openings/OpeningNames.hpp"

namespace tarnel::gui {

std::string OpeningStatusText(const model::GameState& node) {
  const model::openings::EcoTable* book = SharedOpeningNames().Book();
  const model::openings::Opening* opening = book ? book->Classify(node) : nullptr;
  return opening ? model::openings::OpeningText(*opening) + ". " : std::string();
}

void WhenOpeningNamesRead(wxWindow* window, std::function<void()> refresh) {
  // Set and read on the GUI thread only: the reading thread merely queues the call.
  auto alive = std::make_shared<bool>(true);
  window->Bind(wxEVT_DESTROY, [alive, window](wxWindowDestroyEvent& event) {
    // Destroy events of child windows propagate up to here too, so only the window's own may clear
    // the flag.
    if (event.GetEventObject() == window) {
      *alive = false;
    }
    event.Skip();
  });
  SharedOpeningNames().Book([alive, refresh] {
    if (wxTheApp != nullptr) {
      wxTheApp->CallAfter([alive, refresh] {
        if (*alive) {
          refresh();
        }
      });
    }
  });
}

}  // namespace tarnel::gui
