#pragma once

#include <boost/filesystem/path.hpp>
#include <optional>
#include <string>

#include "tools/config/XdgFolders.hpp"

namespace tarnel {

// Earlier versions kept everything in one folder, ~/.tarnel. Its entries are moved into
// the XDG folders, each by one rename so that it is at any moment in one place or the
// other, never in both or half: the settings and everything else into the configuration
// folder, the themes ("pieces", "boards") into the data folder, the logs and the games in
// progress into the state folder. A folder whose place holds one already is merged into it;
// a file whose place is taken stays where it is. The old folder goes once it is empty.
// Windows started at once take turns through a lock on the old folder, so only the first
// moves it; a run stopped in the middle is finished by the next.
// Gives the sentence that tells what was moved (and what stayed), or nothing when there
// was no old folder to move.
std::optional<std::string> MoveOldHome(const boost::filesystem::path& oldHome,
                                       const XdgFolders& folders);

}  // namespace tarnel
