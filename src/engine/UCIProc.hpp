#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/log/sources/logger.hpp>
#include <boost/process/child.hpp>
#include <boost/process/pipe.hpp>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnel::engine {

// One option announced by the engine; a field the engine did not give stays empty.
struct UCI_OPT {
  std::string name;
  std::string type;
  std::string value;
  std::string min;
  std::string max;
  std::string var;
};

// The option announced by an "option" line; none for any other line. Words that are not
// keywords go into the field being filled, joined by one blank.
std::optional<UCI_OPT> ParseOption(const std::string& line);

// The key and the value of an "id" line ("id name Stockfish 15" gives "name" and
// "Stockfish 15"); none for any other line and for an "id" line of fewer than three words.
std::optional<std::pair<std::string, std::string>> ParseId(const std::string& line);

// One chess engine running as a child process, and the reading side of the UCI protocol
// with it. Every wait on the engine is bounded; an engine that does not answer in time is
// ended and counts as dead from then on.
class UCIProc {
 public:
  // The start-up exchange fails once more than this many seconds have passed on the clock.
  static constexpr double kStartUpSeconds = 3;
  // How long Sync waits for "readyok" before it gives the engine up.
  static constexpr std::chrono::milliseconds kReadyOkLimit{10000};
  // How long the engine may take to quit before it is ended.
  static constexpr double kQuitMilliseconds = 1000;

  // Starts the engine and performs the start-up exchange. Throws the process library's
  // error when the executable cannot be started.
  explicit UCIProc(const boost::filesystem::path& enginePath);
  ~UCIProc();

  UCIProc(const UCIProc&) = delete;
  UCIProc& operator=(const UCIProc&) = delete;

  // Synchronises, then sends the command.
  void Execute(const std::string& command);
  // Sends "isready" and reads the engine's lines until "readyok", for at most the
  // ready-ok limit; an engine that ends or stays silent meanwhile is given up.
  void Sync();
  // Whether the start-up exchange succeeded, the engine was not given up, and it runs.
  bool IsAlive();
  void Kill();

  void DumpStatus() const;
  void DumpInfos() const;
  std::string GetEngineId() const;
  const std::map<std::string, std::string>& GetIds() const { return Ids; }
  const std::vector<UCI_OPT>& GetOptions() const { return Options; }
  const std::vector<std::string>& GetInfos() const { return Infos; }

  void SetReadyOkLimit(std::chrono::milliseconds limit) { ReadyOkLimit = limit; }

 protected:
  // The last "bestmove" line read by Sync; a new search empties it.
  std::string BestMoveBuffer;

 private:
  // The lines arriving on one pipe from the engine. It reads only when poll() has said
  // that the pipe has data, so it never blocks.
  class PipeLines {
   public:
    explicit PipeLines(boost::process::ipstream& stream) : Stream(stream) {}

    // -1 once the pipe has ended, so that poll() leaves it out.
    int Fd() const;
    bool Ended() const { return IsEnded; }
    // A whole line from what has already arrived, without its line end, or the unfinished
    // last line once the pipe has ended.
    bool TakeLine(std::string& line);
    // Reads what the pipe has at hand; call it only when poll() said so.
    void ReadAvailable();

   private:
    bool NextLine();

    boost::process::ipstream& Stream;
    std::string Pending;
    bool IsEnded = false;
  };

  enum class ReadResult { LINE, TIMEOUT, END };

  bool StartUp();
  void WaitForQuit();
  void TakeStartUpLine(const std::string& line);
  void TakeSyncLine(const std::string& line);
  void GiveUp(const std::string& failure);
  void End();
  bool Send(const std::string& command);
  bool ProcessRunning();
  void SetUpPipes();
  // Waits at most `wait` for a line from the engine's standard output, tracing every line
  // that arrives on its standard output or standard error meanwhile.
  ReadResult getline_(std::string& line, std::chrono::milliseconds wait);
  // Reads what arrives within `wait`; false when nothing did.
  bool WaitForOutput(std::chrono::milliseconds wait);
  void TraceStdErr();
  void Trace(const std::string& line);

  boost::log::sources::logger EngineLogger;
  boost::filesystem::path EnginePath;
  boost::process::child EngineProc;
  boost::process::opstream StdIn;
  boost::process::ipstream StdOut;
  boost::process::ipstream StdErr;
  PipeLines StdOutLines{StdOut};
  PipeLines StdErrLines{StdErr};
  bool InitSuccess = false;
  std::vector<std::string> Infos;
  std::map<std::string, std::string> Ids;
  std::vector<UCI_OPT> Options;
  std::chrono::milliseconds ReadyOkLimit = kReadyOkLimit;
};

}  // namespace tarnel::engine
