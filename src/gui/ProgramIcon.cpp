/*
 * Looks through the roots in order and returns the icons of the first one that yields any size, so
 * sizes from two installations are not mixed.
 */
#include "gui/ProgramIcon.hpp"

#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>

#include <boost/filesystem/operations.hpp>
#include <string>

namespace fs = boost::filesystem;

namespace tarnel::gui {

wxIconBundle ProgramIcons(const std::vector<fs::path>& roots) {
  // Without the handler no PNG loads; wxImage owns it once added.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
    wxImage::AddHandler(new wxPNGHandler);
  }
  for (const fs::path& root : roots) {
    wxIconBundle icons;
    for (int side : {48, 128, 256}) {
      const std::string size = std::to_string(side) + "x" + std::to_string(side);
      const fs::path file = root.parent_path() / "icons/hicolor" / size / "apps/tarnel.png";
      boost::system::error_code error;
      // The error code keeps a path that cannot be examined from throwing.
      if (fs::is_regular_file(file, error)) {
        wxLogNull quiet;  // a file that does not load leaves that size out
        icons.AddIcon(wxString(file.string()), wxBITMAP_TYPE_PNG);
      }
    }
    if (!icons.IsEmpty()) {
      return icons;
    }
  }
  return {};
}

}  // namespace tarnel::gui
