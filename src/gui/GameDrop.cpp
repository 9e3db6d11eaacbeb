/*
 * OnData has the composite object fetch the drop, asks which of its two parts was filled, and
 * queues the matching handler.
 */
#include "gui/GameDrop.hpp"

#include <wx/app.h>

#include <utility>

namespace tarnel::gui {

GameDrop::GameDrop(Handler openFile, Handler pasteText)
    : Received(new wxDataObjectComposite),
      FileData(new wxFileDataObject),
      TextData(new wxTextDataObject),
      OpenFile(std::move(openFile)),
      PasteText(std::move(pasteText)) {
  Received->Add(FileData, true);  // a file manager offers its files as text too
  Received->Add(TextData);
  SetDataObject(Received);  // owns all three
}

wxDragResult GameDrop::OnData(wxCoord, wxCoord, wxDragResult result) {
  if (!GetData()) {
    return wxDragNone;
  }
  if (Received->GetReceivedFormat() == wxDF_FILENAME) {
    const wxArrayString& files = FileData->GetFilenames();
    if (files.empty()) {
      return wxDragNone;
    }
    // Only the first of several files is opened. Handler and path are copied, as the call runs
    // after OnData has returned.
    wxTheApp->CallAfter([open = OpenFile, file = files[0].utf8_string()] { open(file); });
  } else {
    wxTheApp->CallAfter(
        [paste = PasteText, text = TextData->GetText().utf8_string()] { paste(text); });
  }
  // A move is answered as a copy, so the source does not remove its original.
  return result == wxDragMove ? wxDragCopy : result;
}

}  // namespace tarnel::gui
