#pragma once

#include <wx/iconbndl.h>

#include <boost/filesystem/path.hpp>
#include <vector>

namespace tarnel::gui {

// The program's icon at every size the installation beside one of the data roots holds
// (<root>/../icons/hicolor/<side>x<side>/apps/tarnel.png); empty when none holds it.
wxIconBundle ProgramIcons(const std::vector<boost::filesystem::path>& roots);

}  // namespace tarnel::gui
