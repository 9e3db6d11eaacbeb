#pragma once

#include <boost/filesystem/path.hpp>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/notation/GameText.hpp"

namespace tarnel {

// A game an earlier run left in a recovery file, held (by the file's lock, where the file is
// not this window's own) while it is offered, so that no other window offers it too.
class LeftGame {
 public:
  LeftGame(boost::filesystem::path file, int lockFd);
  ~LeftGame();
  LeftGame(const LeftGame&) = delete;
  LeftGame& operator=(const LeftGame&) = delete;

  const boost::filesystem::path& Path() const { return File; }
  // The game; no Game and no Error when the file holds none. A file that is no plain file
  // (a folder, a pipe) or cannot be read is an Error naming it, never a wait or a throw.
  model::notation::GameReading Read() const;
  // Once the game is restored elsewhere or discarded, the file goes (a folder stays).
  void Remove() const;

 private:
  boost::filesystem::path File;
  int LockFd;
};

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
  // Every game the runs that ended left: this window's own file first, then the files of
  // the other slots that no running window holds, in their order.
  std::vector<std::unique_ptr<LeftGame>> LeftGames() const;
  // Keeps the game, variations and comments included, through the atomic file routine. Its
  // text is made here; the writing, which waits for the disk, is done by a thread of its own,
  // the latest text only when several wait, so that a long game holds no window. Nothing,
  // or the sentence naming the file, of the last write that ended.
  std::optional<std::string> Keep(const model::notation::PgnGame& game);
  // Once the game is saved or discarded there is nothing to restore; in turn with the
  // writes asked before.
  void Clear();
  // Waits until what was asked last (the latest game kept, or the clear) is done; nothing,
  // or the sentence naming the file, of the last write.
  std::optional<std::string> Flush();
  // Leaves the game in this window's file for the next start: the window keeps its games in
  // a free slot from now on (in the same one when none is free).
  void StepAside();

 private:
  // What the file should hold: the text of a game, or nothing (no file).
  struct Wanted {
    boost::filesystem::path File;
    std::optional<std::string> Text;
  };
  void Ask(Wanted wanted);
  void WriteInTurn();  // the writing thread

  boost::filesystem::path Folder;
  boost::filesystem::path File;
  int Slot = 0;
  int LockFd = -1;

  std::mutex Guard;  // over the members below
  std::condition_variable Done;
  std::optional<Wanted> Next;  // asked, and not taken up by the writer yet
  bool Writing = false;
  bool Ending = false;
  std::optional<std::string> Problem;
  std::thread Writer;  // started with the first write
};

}  // namespace tarnel
