#include "tools/PgnSave.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/AtomicFile.hpp"
#include "base/Translation.hpp"
#include "model/notation/GameText.hpp"
#include "tools/database/FileEncoding.hpp"

namespace tarnel {

namespace {

constexpr std::size_t kCopyBlock = 1 << 20;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string ChangedSentence(const std::string& path) {
  return Filled(Translated("The file %1% has changed on disk since the game was read from it; it "
                           "is left as it is."),
                {Quoted(path)});
}

// The file open for reading, closed when it ends.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : Fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (Fd >= 0) {
      ::close(Fd);
    }
  }
  // A copy would close the same descriptor a second time.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int Fd;
};

// Copies count bytes (or all that is left when count is empty) from fd into out; the reason
// when reading or writing failed.
std::optional<std::string> Copy(int fd, AtomicFile& out, std::optional<std::uint64_t> count,
                                char* last) {
  std::vector<char> block(kCopyBlock);
  // Without a count the loop runs until read returns 0, which is then the normal end; with a
  // count, an end before it is reached is a problem.
  std::uint64_t left = count.value_or(UINT64_MAX);
  while (left > 0) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(left, kCopyBlock));
    const ssize_t read = ::read(fd, block.data(), wanted);
    if (read < 0 && errno == EINTR) {
      continue;
    }
    if (read < 0) {
      return std::string(std::strerror(errno));
    }
    if (read == 0) {
      return count ? std::optional<std::string>("the file ends before the game") : std::nullopt;
    }
    *last = block[static_cast<std::size_t>(read) - 1];
    if (!out.Write(std::string_view(block.data(), static_cast<std::size_t>(read)))) {
      return std::nullopt;  // the write's own reason comes with the commit
    }
    left -= static_cast<std::uint64_t>(read);
  }
  return std::nullopt;
}

// The game's text; without its line ends when the file's own bytes follow it, as they
// followed the game it replaces.
std::string GameText(const model::notation::PgnGame& game, bool followed) {
  std::string text = model::notation::PgnText(game);
  // An indexed game's place covers its tokens alone, so the old line ends are copied with the rest
  // of the file; keeping the new ones too would add line ends at every save.
  while (followed && !text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  return text;
}

// True when the byte at offset starts a token of its own: a game written before it would
// run into it ("*0" read back as "1-00") and both games would be lost.
bool TouchesNextToken(int fd, std::uint64_t offset) {
  char next = ' ';
  return ::pread(fd, &next, 1, static_cast<off_t>(offset)) == 1 &&
         !std::isspace(static_cast<unsigned char>(next));
}

std::string ReadFailure(const std::string& path, const std::string& reason) {
  return Filled(Translated("The file %1% cannot be read: %2%."), {Quoted(path), reason});
}

}  // namespace

std::optional<GamePlace> PlaceOf(const PgnIndex& index, std::size_t number) {
  if (number >= index.Games.size()) {
    return std::nullopt;
  }
  GamePlace place;
  place.Path = index.Path;
  place.Offset = index.Games[number].Offset;
  place.Length = index.Games[number].TextLength;
  // The stamp is the one from the scan, not the file's present one, so a change since then is
  // noticed before a write.
  place.Opened = {index.FileSize, index.ModifiedTime, index.Inode};
  return place;
}

bool ChangedSinceOpened(const GamePlace& place) {
  const std::optional<FileStamp> now = FileStamp::Of(place.Path);
  return !now || *now != place.Opened;
}

std::optional<std::string> ReplacePgnGame(GamePlace& place, const model::notation::PgnGame& game) {
  const OpenFile in(place.Path);
  if (in.Fd < 0) {
    return ReadFailure(place.Path, std::strerror(errno));
  }
  // The very bytes copied are those of the file as it was read: checked on the open file.
  const std::optional<FileStamp> now = FileStamp::Of(in.Fd);
  if (!now || *now != place.Opened) {
    return ChangedSentence(place.Path);
  }
  const std::uint64_t after = place.Offset + place.Length;
  std::string unwritable;
  const std::optional<std::string> text =
      InFileEncoding(in.Fd, GameText(game, after < now->Size), &unwritable);
  if (!text) {
    return CannotWrite(place.Path, unwritable);
  }
  const std::string parting = TouchesNextToken(in.Fd, after) ? "\n" : "";
  AtomicFile out(place.Path);
  char last = '\n';
  std::optional<std::string> problem = Copy(in.Fd, out, place.Offset, &last);
  if (!problem && ::lseek(in.Fd, static_cast<off_t>(after), SEEK_SET) < 0) {
    problem = std::strerror(errno);
  }
  if (problem) {
    return ReadFailure(place.Path, *problem);
  }
  out.Write(*text + parting);
  if (const auto copyProblem = Copy(in.Fd, out, std::nullopt, &last)) {
    return ReadFailure(place.Path, *copyProblem);
  }
  if (const auto writeProblem = out.Commit()) {
    return CannotWrite(place.Path, *writeProblem);
  }
  place.Length = text->size();
  place.Opened = FileStamp::Of(place.Path).value_or(FileStamp());
  return std::nullopt;
}

AddedGame AddPgnGame(const std::string& path, const model::notation::PgnGame& game) {
  AddedGame added;
  AtomicFile out(path);
  std::uint64_t size = 0;
  const OpenFile in(path);
  if (in.Fd >= 0) {
    char last = '\n';
    if (const auto problem = Copy(in.Fd, out, std::nullopt, &last)) {
      added.Error = ReadFailure(path, *problem);
      return added;
    }
    size = FileStamp::Of(in.Fd).value_or(FileStamp()).Size;
    if (size > 0) {
      const std::string parting = last == '\n' ? "\n" : "\n\n";
      out.Write(parting);
      size += parting.size();
    }
  } else if (errno != ENOENT) {
    added.Error = ReadFailure(path, std::strerror(errno));
    return added;
  }
  std::string unwritable;
  const std::optional<std::string> text = InFileEncoding(in.Fd, GameText(game, false), &unwritable);
  if (!text) {
    added.Error = CannotWrite(path, unwritable);
    return added;
  }
  out.Write(*text);
  if (const auto problem = out.Commit()) {
    added.Error = CannotWrite(path, *problem);
    return added;
  }
  GamePlace place;
  place.Path = path;
  place.Offset = size;
  place.Length = text->size();
  place.Opened = FileStamp::Of(path).value_or(FileStamp());
  added.Place = place;
  return added;
}

}  // namespace tarnel
