#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/log/sources/logger.hpp>
#include <boost/process/child.hpp>
#include <boost/process/pipe.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineOption.hpp"

namespace tarnel::engine {

// The key and the value of an "id" line ("id name Stockfish 15" gives "name" and
// "Stockfish 15"); none for any other line and for an "id" line of fewer than three words.
std::optional<std::pair<std::string, std::string>> ParseId(const std::string& line);

// How long an engine may take from "uci" to "uciok": a large network to load on a busy
// machine takes seconds.
inline constexpr std::chrono::seconds kStartUpLimit{30};

// Every wait on an engine, on the steady clock. Tests shorten them.
struct EngineLimits {
  // From "uci" to "uciok".
  std::chrono::milliseconds startUp{kStartUpLimit};
  // From "isready" to "readyok".
  std::chrono::milliseconds readyOk{10000};
  // From "quit" to the engine's end, after which it is killed.
  std::chrono::milliseconds quit{1000};
  // Beyond a search's move time, before "stop" is sent.
  std::chrono::milliseconds stopDelay{5000};
  // From "stop" to the best move, after which the engine is given up.
  std::chrono::milliseconds stopGrace{2000};
  // The clock the limits are held against; a test drives its own.
  std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

// How an engine is started: a program (a path, or a name looked up on PATH), its
// arguments, and the folder it runs in (the program's own when empty), so that
// "ssh bighost stockfish" is an engine too.
struct EngineCommand {
  boost::filesystem::path program;
  std::vector<std::string> arguments;
  boost::filesystem::path folder;
};

// Variables of the engine's environment that differ from the program's own, by name.
using EngineEnvironment = std::vector<std::pair<std::string, std::string>>;

// The program's path: a bare name is looked up on PATH, as a shell would, and stays as it
// is when it is not found there.
boost::filesystem::path ProgramPath(const boost::filesystem::path& program);

// One chess engine running as a child process in a process group of its own, and the
// reading side of the UCI protocol with it. The start-up exchange ("uci" ... "uciok") runs
// while the caller goes on: each ReadAvailable takes it further. Every wait on the engine
// is bounded; an engine that does not answer in time is ended, with the processes it
// started, and counts as dead from then on.
class UCIProc {
 public:
  // What the engine trace takes at most: one line, and all lines of the program's run.
  static constexpr std::size_t kTraceLineLimit = 4096;
  static constexpr std::size_t kTraceFileLimit = 16 << 20;
  // The "info" lines kept of the current search, the latest ones.
  static constexpr std::size_t kInfoLimit = 1000;

  // Starts the engine and sends "uci"; returns at once. Throws the process library's error
  // when the executable cannot be started.
  explicit UCIProc(const boost::filesystem::path& enginePath,
                   const EngineLimits& limits = EngineLimits());
  explicit UCIProc(const EngineCommand& command, const EngineLimits& limits = EngineLimits(),
                   const EngineEnvironment& environment = {});
  ~UCIProc();

  UCIProc(const UCIProc&) = delete;
  UCIProc& operator=(const UCIProc&) = delete;

  // Synchronises, then sends the command.
  void Execute(const std::string& command);
  // Sends the command at once, without synchronising: for use while a search runs.
  void Post(const std::string& command);
  // Sends "isready" and reads the engine's lines until "readyok", for at most the
  // ready-ok limit; an engine that ends or stays silent meanwhile is given up.
  void Sync();
  // Waits, at most for the start-up limit, until the start-up exchange is over: for callers
  // that may wait (a search for engines, the command layer).
  void AwaitStartUp();
  // Whether the engine runs and was not given up; true during the start-up exchange too.
  bool IsAlive();
  // Whether the start-up exchange has ended with "uciok".
  bool HasStarted() const { return Phase == PHASE::STARTED; }
  void Kill();

  void DumpStatus() const;
  void DumpInfos() const;
  std::string GetEngineId() const;
  const std::map<std::string, std::string>& GetIds() const { return Ids; }
  // The options announced, each as a value of its kind; lines that announce none are left out.
  const std::vector<EngineOption>& GetOptions() const { return Options; }
  const std::vector<std::string>& GetInfos() const { return Infos; }
  // Why the engine was given up, as the log told it ("has ended", "did not answer 'uci'
  // within 30 s"); empty while it lives.
  const std::string& GetFailure() const { return Failure; }
  const EngineLimits& GetLimits() const { return Limits; }
  const boost::filesystem::path& GetPath() const { return EnginePath; }
  // The descriptors of the engine's standard output and error that have not ended, for a
  // caller that waits for the engine to write; none once the engine is given up.
  std::vector<int> GetOutputFds() const;

  // Bounds the trace of every engine of the program to `bytes` from now on (tests).
  static void SetTraceBudget(std::size_t bytes);

 protected:
  // Takes in every line the engine has already written, without waiting, up to the first
  // best move; an engine whose output has ended, or that is past its start-up or ready-ok
  // limit, is given up.
  void ReadAvailable();
  // Sends "isready"; IsReadyPending until its "readyok" has come.
  void RequestReady();
  bool IsReadyPending() const { return ReadyRequests > 0; }
  void GiveUp(const std::string& failure);
  // Gives up an engine whose process has ended, saying how; nothing while it runs.
  void NoteEnd();
  void ClearInfos() { Infos.clear(); }

  // The last "bestmove" line read; a new search empties it.
  std::string BestMoveBuffer;
  // Searches given up by "stop" whose "bestmove" has not yet come: their answers are dropped.
  int AbandonedAnswers = 0;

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
    // last line once the pipe has ended. A line longer than the trace line limit is cut
    // there; `cut` tells how many bytes were dropped.
    bool TakeLine(std::string& line, std::size_t& cut);
    // Reads what the pipe has at hand; call it only when poll() said so.
    void ReadAvailable();

   private:
    bool NextLine();

    boost::process::ipstream& Stream;
    std::string Pending;
    std::size_t Dropped = 0;
    bool IsEnded = false;
  };

  enum class ReadResult { LINE, TIMEOUT, END };
  enum class PHASE { STARTING, STARTED, DEAD };

  void WaitForQuit();
  void TakeLine(const std::string& line);
  void TakeStartUpLine(const std::string& line);
  void TakeSyncLine(const std::string& line);
  void CheckLimits();
  // Why the engine's output ended: how its process ended, or what it wrote instead of
  // starting up.
  std::string EndFailure();
  void GiveUpEnded();
  std::string ExitText();
  void End();
  void EndGroup();
  bool Send(const std::string& command);
  bool ProcessRunning();
  void SetUpPipes();
  // Waits at most `wait` for a line from the engine's standard output, tracing every line
  // that arrives on its standard output or standard error meanwhile.
  ReadResult getline_(std::string& line, std::chrono::milliseconds wait);
  // Reads what arrives within `wait`; false when nothing did.
  bool WaitForOutput(std::chrono::milliseconds wait);
  void TraceStdErr();
  void Trace(const std::string& line, std::size_t cut);

  boost::log::sources::logger EngineLogger;
  boost::filesystem::path EnginePath;
  boost::process::child EngineProc;
  boost::process::opstream StdIn;
  boost::process::ipstream StdOut;
  boost::process::ipstream StdErr;
  PipeLines StdOutLines{StdOut};
  PipeLines StdErrLines{StdErr};
  PHASE Phase = PHASE::STARTING;
  std::chrono::steady_clock::time_point StartDeadline;
  // What the engine wrote during start-up that is no UCI: a program that is no engine.
  std::string FirstForeignLine;
  bool SpokeUci = false;
  int ReadyRequests = 0;
  std::chrono::steady_clock::time_point ReadyDeadline;
  std::vector<std::string> Infos;
  std::map<std::string, std::string> Ids;
  std::vector<EngineOption> Options;
  std::string Failure;
  EngineLimits Limits;
};

}  // namespace tarnel::engine
