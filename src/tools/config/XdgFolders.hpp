#pragma once

#include <boost/filesystem/path.hpp>
#include <functional>
#include <string>

namespace tarnel {

// The folders the XDG Base Directory rules give a program's files, each ending in "tarnel":
// a variable that is unset, empty or not an absolute path is ignored, as the rules say, and
// its default under the home directory taken instead.
struct XdgFolders {
  boost::filesystem::path Config;  // $XDG_CONFIG_HOME/tarnel, ~/.config/tarnel
  boost::filesystem::path State;   // $XDG_STATE_HOME/tarnel, ~/.local/state/tarnel
  boost::filesystem::path Cache;   // $XDG_CACHE_HOME/tarnel, ~/.cache/tarnel
  boost::filesystem::path Data;    // $XDG_DATA_HOME/tarnel, ~/.local/share/tarnel
};

// The value of an environment variable, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

XdgFolders FindXdgFolders(const boost::filesystem::path& home, const EnvironmentLookup& lookup);

// The folders the environment and the home directory of HomeDirectory give now.
XdgFolders CurrentXdgFolders();

// The folders of this process, as CurrentXdgFolders gave them at the first call.
const XdgFolders& UserFolders();

}  // namespace tarnel
