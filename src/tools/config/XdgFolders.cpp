/*
 * Turns environment variables and the home directory into the four program folders. FolderOf
 * settles one variable, FindXdgFolders applies it to each with its default, and CurrentXdgFolders
 * supplies the real environment, which UserFolders asks for once.
 */
#include "tools/config/XdgFolders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "tools/config/ConfigManager.hpp"

namespace fs = boost::filesystem;

namespace tarnel {

namespace {

fs::path FolderOf(const EnvironmentLookup& lookup, const char* variable, const fs::path& fallback) {
  const char* value = lookup(variable);
  // "/srv/conf" gives "/srv/conf/tarnel"; "conf" is relative, so the fallback is used.
  if (value != nullptr && *value != '\0' && fs::path(value).is_absolute()) {
    return fs::path(value) / "tarnel";
  }
  return fallback / "tarnel";
}

}  // namespace

XdgFolders FindXdgFolders(const fs::path& home, const EnvironmentLookup& lookup) {
  return XdgFolders{FolderOf(lookup, "XDG_CONFIG_HOME", home / ".config"),
                    FolderOf(lookup, "XDG_STATE_HOME", home / ".local" / "state"),
                    FolderOf(lookup, "XDG_CACHE_HOME", home / ".cache"),
                    FolderOf(lookup, "XDG_DATA_HOME", home / ".local" / "share")};
}

XdgFolders CurrentXdgFolders() {
  return FindXdgFolders(HomeDirectory(std::getenv("HOME"), getpwuid(getuid())),
                        [](const char* name) -> const char* { return std::getenv(name); });
}

const XdgFolders& UserFolders() {
  // Initialised once, even when threads call together; later changes to the environment have no
  // effect here.
  static const XdgFolders folders = CurrentXdgFolders();
  return folders;
}

}  // namespace tarnel
