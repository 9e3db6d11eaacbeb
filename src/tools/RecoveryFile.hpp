#pragma once

#include <boost/filesystem/path.hpp>
#include <optional>
#include <string>

#include "model/notation/GameText.hpp"

namespace tarnel {

// The game in progress kept in the user's folder after every move, so that a crash, a kill
// or a power cut loses nothing: the next start restores it. Each running window holds a file
// of its own ("recovery.pgn", then "recovery-2.pgn", ...) by a lock the system drops when the
// process ends, however it ends; a window takes the first file no running window holds.
class RecoveryFile {
 public:
  explicit RecoveryFile(const boost::filesystem::path& folder);
  ~RecoveryFile();
  RecoveryFile(const RecoveryFile&) = delete;
  RecoveryFile& operator=(const RecoveryFile&) = delete;

  const boost::filesystem::path& Path() const { return File; }
  // The game an earlier run left in this file; no Game and no Error when it left none.
  model::notation::GameReading Restore() const;
  // Keeps the game, variations and comments included, through the atomic file routine;
  // nothing, or the sentence naming the file.
  std::optional<std::string> Keep(const model::notation::PgnGame& game);
  // Once the game is saved or discarded there is nothing to restore.
  void Clear();

 private:
  boost::filesystem::path File;
  int LockFd = -1;
};

}  // namespace tarnel
