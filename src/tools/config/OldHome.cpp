/*
 * Empties one old folder into the XDG folders, entry by entry, and returns a sentence for the
 * user. MoveOldHome locks the old folder, lists its entries and creates the new folders, then
 * hands each entry to one Mover, with FolderFor choosing the destination by name. Mover tries a
 * rename first and lets errno pick what follows: a merge, a copy to another file system, or
 * leaving the entry where it is. A merge calls Move again for each child, so the same list of what
 * stayed covers every depth. Told reads that list at the end.
 */
#include "tools/config/OldHome.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "base/FolderLock.hpp"
#include "base/log.hpp"

namespace fs = boost::filesystem;

namespace tarnel {

namespace {

// Gives a reference into folders, so the result must not outlive that argument.
const fs::path& FolderFor(const std::string& name, const XdgFolders& folders) {
  if (name == "pieces" || name == "boards") {
    return folders.Data;
  }
  // rfind with position 0 matches only at the start of the name: "recovery-2" goes to State,
  // "my-recovery" falls through to Config.
  if (name == "logs" || name.rfind("recovery", 0) == 0 || name.rfind(".recovery", 0) == 0) {
    return folders.State;
  }
  return folders.Config;
}

// Renames without ever replacing what is at target; errno says why it did not.
bool RenameNoReplace(const fs::path& source, const fs::path& target) {
  // The check and the rename are one step in the kernel, so a file that another process creates at
  // target in between is not overwritten.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // Every other errno is left as it is, because Move chooses its next step from it.
  if (errno != EINVAL) {
    return false;
  }
  // A file system that cannot promise it: the check, then the plain rename.
  boost::system::error_code error;
  // symlink_status does not follow links, so even a link that points nowhere counts as a taken
  // place.
  if (fs::exists(fs::symlink_status(target, error))) {
    // Set by hand so that Move sees the same answer as from renameat2 and goes on to merge.
    errno = EEXIST;
    return false;
  }
  return ::rename(source.c_str(), target.c_str()) == 0;
}

class Mover {
 public:
  void Move(const fs::path& source, const fs::path& target) {
    if (RenameNoReplace(source, target)) {
      ++Moved;
    } else if (errno == EEXIST || errno == ENOTEMPTY) {
      MergeInto(source, target);
    } else if (errno == EXDEV) {
      CopyAcross(source, target);
    } else {
      Stay(source, std::strerror(errno));
    }
  }

  std::size_t Moved = 0;
  std::vector<std::string> Stayed;

 private:
  void MergeInto(const fs::path& source, const fs::path& target) {
    boost::system::error_code error;
    // A link to a folder is not taken for a folder here, so a merge does not reach through links
    // into folders elsewhere.
    if (!fs::is_directory(fs::symlink_status(source, error)) ||
        !fs::is_directory(fs::symlink_status(target, error))) {
      Stay(source, "\"" + target.string() + "\" is there already");
      return;
    }
    // The paths are collected before the first move, since a directory listing is not dependable
    // while its entries are being taken out.
    std::vector<fs::path> entries;
    for (fs::directory_iterator entry(source, error), end; !error && entry != end;
         entry.increment(error)) {
      entries.push_back(entry->path());
    }
    if (error) {
      Stay(source, error.message());
      return;
    }
    for (const fs::path& entry : entries) {
      // With "pieces" in both places, pieces/a.png is tried at the target's pieces/a.png; a
      // subfolder found on both sides is merged in the same way.
      Move(entry, target / entry.filename());
    }
    fs::remove(source, error);  // only when all of it moved
  }

  // Another file system: a copy under a name of its own beside the target, renamed into
  // place once it is whole; the source goes only then.
  void CopyAcross(const fs::path& source, const fs::path& target) {
    // For a target "/data/pieces" this is "/data/.pieces.moving": in the same folder, so the last
    // step can be a plain rename.
    const fs::path partial = target.parent_path() / ("." + target.filename().string() + ".moving");
    boost::system::error_code error;
    // Clears what an interrupted run may have left under this name, so that the copy starts from
    // nothing.
    fs::remove_all(partial, error);
    fs::copy(source, partial, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
      fs::remove_all(partial, error);
      Stay(source, error.message());
      return;
    }
    if (!RenameNoReplace(partial, target)) {
      // Stay comes before the clean-up, as remove_all may change the errno that the reason is read
      // from.
      Stay(source, std::strerror(errno));
      fs::remove_all(partial, error);
      return;
    }
    ++Moved;
    fs::remove_all(source, error);
  }

  void Stay(const fs::path& source, const std::string& reason) {
    BOOST_LOG_TRIVIAL(warning) << "\"" << source.string() << "\" was not moved: " << reason << ".";
    Stayed.push_back(source.filename().string());
  }
};

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string Told(const fs::path& oldHome, const XdgFolders& folders, const Mover& mover) {
  std::string sentence = "Tarnel moved its files from " + Quoted(oldHome) +
                         " to the desktop's folders: the settings to " + Quoted(folders.Config) +
                         ", the themes to " + Quoted(folders.Data) +
                         ", the game in progress and the logs to " + Quoted(folders.State) + ".";
  if (!mover.Stayed.empty()) {
    sentence += " Left in " + Quoted(oldHome) + ", as their places are taken:";
    for (std::size_t n = 0; n < mover.Stayed.size(); ++n) {
      // The first name follows the colon after a space, later ones a comma: two names read: "a",
      // "b".
      sentence += (n == 0 ? " \"" : ", \"") + mover.Stayed[n] + "\"";
    }
    sentence += ".";
  }
  return sentence;
}

}  // namespace

std::optional<std::string> MoveOldHome(const fs::path& oldHome, const XdgFolders& folders) {
  boost::system::error_code error;
  if (!fs::is_directory(oldHome, error)) {
    return std::nullopt;
  }
  // One window at a time; a window that waited finds the folder gone.
  const FolderLock lock(oldHome);
  if (!lock.Holds(oldHome)) {
    return std::nullopt;
  }
  std::vector<fs::path> entries;
  for (fs::directory_iterator entry(oldHome, error), end; !error && entry != end;
       entry.increment(error)) {
    entries.push_back(entry->path());
  }
  // The error is checked too, so that a listing that failed at once is not taken for an empty
  // folder.
  if (entries.empty() && !error) {
    fs::remove(oldHome, error);
    return std::nullopt;
  }
  Mover mover;
  // A rename needs the parent of its target to exist; a folder that is there already is no error.
  for (const fs::path& folder : {folders.Config, folders.State, folders.Data}) {
    fs::create_directories(folder, error);
  }
  for (const fs::path& entry : entries) {
    const std::string name = entry.filename().string();
    mover.Move(entry, FolderFor(name, folders) / name);
  }
  fs::remove(oldHome, error);  // only when all of it moved
  return Told(oldHome, folders, mover);
}

}  // namespace tarnel
