#pragma once

#include <wx/dnd.h>

#include <functional>
#include <string>

namespace tarnel::gui {

// What is dropped on the window: a file opens as File > Open would open it, a text (FEN or
// PGN) is taken as Paste takes it. Both are handed on from the event loop's next turn, so
// that a question they ask does not hold the drag's source.
class GameDrop : public wxDropTarget {
 public:
  using Handler = std::function<void(const std::string&)>;
  GameDrop(Handler openFile, Handler pasteText);

  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult result) override;

 private:
  wxDataObjectComposite* Received;
  wxFileDataObject* FileData;
  wxTextDataObject* TextData;
  Handler OpenFile;
  Handler PasteText;
};

}  // namespace tarnel::gui
