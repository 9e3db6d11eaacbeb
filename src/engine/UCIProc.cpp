#include "engine/UCIProc.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/log/attributes/constant.hpp>
#include <boost/process/args.hpp>
#include <boost/process/env.hpp>
#include <boost/process/environment.hpp>
#include <boost/process/exception.hpp>
#include <boost/process/exe.hpp>
#include <boost/process/extend.hpp>
#include <boost/process/io.hpp>
#include <boost/process/search_path.hpp>
#include <boost/process/start_dir.hpp>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "base/Contract.hpp"
#include "base/Translation.hpp"
#include "base/log.hpp"
#include "engine/EngineGroups.hpp"
#include "engine/EngineText.hpp"

namespace tarnel::engine {

namespace bp = boost::process;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

namespace {

// The longest single wait on the pipes, so that an engine that has ended is noticed soon
// even when something else still holds its output open.
constexpr milliseconds kPollSlice{100};
// How often shutdown looks for the end of an engine that has closed its output.
constexpr milliseconds kExitCheckInterval{10};
// The most lines, and about the most bytes, one ReadAvailable takes in, so that a flooding
// engine cannot hold the caller (a window answers between two reads); the rest waits for
// the next call.
constexpr int kLinesPerRead = 2000;
constexpr std::size_t kBytesPerRead = 128 << 10;
// Reads of the pipes' buffers (a kilobyte each) that one look at them may take.
constexpr int kMostReadsPastDeadline = 1024;

// What the engine trace may still take. The trace file lasts as long as the program, and
// every engine writes into it, from whichever thread runs it: the guard is held while the
// budget is read and changed.
std::size_t& TraceBudget() {
  static std::size_t budget = UCIProc::kTraceFileLimit;
  return budget;
}
std::mutex& TraceBudgetGuard() {
  static std::mutex guard;
  return guard;
}

// The words of a line split at every blank; adjacent blanks give empty words.
std::vector<std::string> SplitAtBlanks(const std::string& line) {
  std::vector<std::string> words;
  boost::split(words, line, boost::is_any_of(" "));
  return words;
}

milliseconds TimeLeft(Clock::time_point deadline, Clock::time_point now = Clock::now()) {
  return std::max(milliseconds{0}, std::chrono::ceil<milliseconds>(deadline - now));
}

// A limit as the failures tell it: "30 s", "0.3 s".
std::string Seconds(milliseconds limit) {
  std::ostringstream text;
  text << limit.count() / 1000.0 << " s";
  return text.str();
}

// The child leads a process group of its own: the processes it starts are ended with it,
// and a Ctrl+C in the terminal reaches the program, not the engine. Should the program be
// killed outright, the engine is killed with it.
struct OwnProcessGroup : bp::extend::handler {
  template <class Executor>
  void on_exec_setup(Executor&) const {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  }
};

// Why the path cannot be run, in the words of a sentence's end; none for an executable file.
std::optional<std::string> ExecutableRefusal(const boost::filesystem::path& path) {
  boost::system::error_code error;
  const auto status = boost::filesystem::status(path, error);
  if (!boost::filesystem::exists(status)) {
    return std::string("there is no such file");
  }
  if (boost::filesystem::is_directory(status)) {
    return std::string("it is a folder, not a program");
  }
  if (!boost::filesystem::is_regular_file(status)) {
    return std::string("it is not a program file");
  }
  if (::access(path.c_str(), X_OK) != 0) {
    return std::string("it is not marked executable");
  }
  return std::nullopt;
}

// The lines of the start-up exchange; anything else during it suggests a program that
// speaks another protocol, or none.
bool IsStartUpLine(const std::string& line) {
  return line == "uciok" || boost::starts_with(line, "id ") ||
         boost::starts_with(line, "option ") || boost::starts_with(line, "info");
}

}  // namespace

std::optional<std::pair<std::string, std::string>> ParseId(const std::string& line) {
  const std::vector<std::string> words = SplitAtBlanks(line);
  if (words.size() < 3 || words.front() != "id") {
    return std::nullopt;
  }
  std::string value = words[2];
  for (std::size_t i = 3; i < words.size(); ++i) {
    value += ' ' + words[i];
  }
  return std::make_pair(words[1], value);
}

int UCIProc::PipeLines::Fd() const { return IsEnded ? -1 : Stream.pipe().native_source(); }

bool UCIProc::PipeLines::TakeLine(std::string& line, std::size_t& cut) {
  if (!NextLine() && !(IsEnded && !(Pending.empty() && Dropped == 0))) {
    return false;
  }
  // UCI lines may end in CR LF.
  if (!Pending.empty() && Pending.back() == '\r') {
    Pending.pop_back();
  }
  line.swap(Pending);
  Pending.clear();
  cut = Dropped;
  Dropped = 0;
  return true;
}

// Moves what has arrived into Pending up to the first line feed, which it drops.
bool UCIProc::PipeLines::NextLine() {
  std::streambuf* buffer = Stream.rdbuf();
  while (buffer->in_avail() > 0) {
    const char c = std::streambuf::traits_type::to_char_type(buffer->sbumpc());
    if (c == '\n') {
      return true;
    }
    if (Pending.size() < kLineLimit) {
      Pending.push_back(c);
    } else {
      ++Dropped;
    }
  }
  return false;
}

void UCIProc::PipeLines::ReadAvailable() {
  try {
    // With nothing left in the buffer, this is one read() of what the pipe holds.
    IsEnded = Stream.rdbuf()->sgetc() == std::streambuf::traits_type::eof();
  } catch (const std::system_error&) {
    IsEnded = true;
  }
}

void UCIProc::SetTraceBudget(std::size_t bytes) {
  const std::lock_guard<std::mutex> lock(TraceBudgetGuard());
  TraceBudget() = bytes;
}

UCIProc::UCIProc(const boost::filesystem::path& enginePath, const EngineLimits& limits)
    : UCIProc(EngineCommand{enginePath, {}, {}}, limits) {}

boost::filesystem::path ProgramPath(const boost::filesystem::path& program) {
  if (program.has_parent_path()) {
    return program;
  }
  const boost::filesystem::path found = bp::search_path(program);
  return found.empty() ? program : found;
}

UCIProc::UCIProc(const EngineCommand& command, const EngineLimits& limits,
                 const EngineEnvironment& environment)
    : EnginePath(ProgramPath(command.program)), Limits(limits) {
  TN_ASSERT_MSG(!EnginePath.empty(), "An engine needs the path of its executable");
  EngineLogger.add_attribute(tag::engine_path.get_name(),
                             boost::log::attributes::constant<std::string>(EnginePath.string()));
  // A path that cannot be executed is refused before any fork: the child that fails its
  // exec would be left behind unreaped.
  if (const auto refusal = ExecutableRefusal(EnginePath)) {
    throw std::runtime_error("The engine " + EnginePath.string() +
                             " cannot be started: " + *refusal);
  }
  const boost::filesystem::path folder =
      command.folder.empty() ? boost::filesystem::current_path() : command.folder;
  bp::environment variables = boost::this_process::environment();
  for (const auto& [name, value] : environment) {
    variables[name] = value;
  }
  EngineProc =
      bp::child(bp::exe = boost::filesystem::absolute(EnginePath), bp::args = command.arguments,
                bp::start_dir = folder, (bp::std_in < StdIn), (bp::std_out > StdOut),
                (bp::std_err > StdErr), variables, OwnProcessGroup());
  // Set from both sides, so that the group exists whichever runs first.
  ::setpgid(EngineProc.id(), EngineProc.id());
  KeepEngineGroup(EngineProc.id());
  SetUpPipes();
  StartDeadline = Limits.now() + Limits.startUp;
  Send("uci");
}

UCIProc::~UCIProc() {
  if (IsAlive() && Send("quit")) {
    WaitForQuit();
  }
  EndGroup();
  // Whatever the engine did not take is dropped here; the stream would otherwise try to
  // write it when it is destroyed.
  StdIn.pipe().close();
}

void UCIProc::WaitForQuit() {
  const Clock::time_point deadline = Limits.now() + Limits.quit;
  std::string line;
  while (IsAlive()) {
    const milliseconds left = TimeLeft(deadline, Limits.now());
    if (left == milliseconds{0}) {
      BOOST_LOG_TRIVIAL(warning) << "Killing engine!";
      Kill();
      return;
    }
    // Sleeps on the pipes, tracing what the engine still says while it quits.
    if (getline_(line, std::min(left, kPollSlice)) == ReadResult::END) {
      std::this_thread::sleep_for(kExitCheckInterval);
    }
  }
}

void UCIProc::Execute(const std::string& command) {
  Sync();
  Post(command);
}

void UCIProc::Post(const std::string& command) {
  if (IsAlive()) {
    Send(command);
  }
}

void UCIProc::ReadAvailable() {
  std::string line;
  std::size_t bytes = 0;
  for (int n = 0;
       n < kLinesPerRead && bytes < kBytesPerRead && Phase != PHASE::DEAD && BestMoveBuffer.empty();
       ++n) {
    const ReadResult result = getline_(line, milliseconds{0});
    if (result == ReadResult::LINE) {
      bytes += line.size() + 1;
      TakeLine(line);
      continue;
    }
    if (result == ReadResult::END || !ProcessRunning()) {
      GiveUpEnded();
    }
    break;
  }
  CheckLimits();
}

// Tested after the lines are read, so that an engine whose "uciok" arrives as the limit
// runs out still starts.
void UCIProc::CheckLimits() {
  const Clock::time_point now = Limits.now();
  if (Phase == PHASE::STARTING && now >= StartDeadline) {
    GiveUp(FirstForeignLine.empty() || SpokeUci
               ? "did not answer 'uci' within " + Seconds(Limits.startUp)
               : "is not a UCI engine: it answered '" + FirstForeignLine + "'");
  } else if (Phase == PHASE::STARTED && IsReadyPending() && now >= ReadyDeadline) {
    GiveUp("did not answer 'isready' within " + Seconds(Limits.readyOk));
  }
}

void UCIProc::AwaitStartUp() {
  while (Phase == PHASE::STARTING) {
    WaitForOutput(kPollSlice);
    ReadAvailable();
  }
}

void UCIProc::RequestReady() {
  if (ReadyRequests == 0) {
    ReadyDeadline = Limits.now() + Limits.readyOk;
  }
  ++ReadyRequests;
  Post("isready");
}

void UCIProc::Sync() {
  AwaitStartUp();
  if (Phase == PHASE::DEAD) {
    return;
  }
  if (!ProcessRunning()) {
    GiveUp(Translated("has ended"));
    return;
  }
  if (!Send("isready")) {
    return;
  }
  const Clock::time_point deadline = Limits.now() + Limits.readyOk;
  std::string line;
  for (;;) {
    const milliseconds left = TimeLeft(deadline, Limits.now());
    if (left == milliseconds{0}) {
      std::ostringstream failure;
      failure << "did not answer \"readyok\" within " << Limits.readyOk.count() / 1000.0
              << " s and is ended";
      GiveUp(failure.str());
      return;
    }
    const ReadResult result = getline_(line, std::min(left, kPollSlice));
    if (result == ReadResult::END || (result == ReadResult::TIMEOUT && !ProcessRunning())) {
      break;
    }
    if (result == ReadResult::LINE) {
      if (line == "readyok" && ReadyRequests == 0) {
        return;
      }
      TakeSyncLine(line);
    }
  }
  GiveUp(Translated("has ended"));
}

std::vector<int> UCIProc::GetOutputFds() const {
  std::vector<int> fds;
  if (Phase != PHASE::DEAD) {
    for (const PipeLines* pipe : {&StdOutLines, &StdErrLines}) {
      if (!pipe->Ended()) {
        fds.push_back(pipe->Fd());
      }
    }
  }
  return fds;
}

bool UCIProc::IsAlive() { return Phase != PHASE::DEAD && ProcessRunning(); }

void UCIProc::Kill() {
  const bool wasRunning = ProcessRunning();
  EndGroup();
  if (wasRunning) {
    // The end is forced, not waited for; collect the process here.
    int status = 0;
    ::waitpid(EngineProc.id(), &status, 0);
  }
}

// The group outlives its leader while a process the engine started still runs.
void UCIProc::EndGroup() {
  ::kill(-EngineProc.id(), SIGKILL);
  ForgetEngineGroup(EngineProc.id());
}

void UCIProc::DumpStatus() const {
  BOOST_LOG_TRIVIAL(info) << "----- Engine Informations -----";
  for (const auto& [key, value] : Ids) {
    BOOST_LOG_TRIVIAL(info) << key << ": " << value;
  }
  BOOST_LOG_TRIVIAL(info) << "----- Engine Options -----";
  for (const EngineOption& option : Options) {
    BOOST_LOG_TRIVIAL(info) << OptionSummary(option);
  }
}

void UCIProc::DumpInfos() const {
  for (const std::string& info : Infos) {
    BOOST_LOG_TRIVIAL(info) << info;
  }
}

std::string UCIProc::GetEngineId() const {
  const auto name = Ids.find("name");
  return name == Ids.end() ? "Unknown" : name->second;
}

void UCIProc::TakeLine(const std::string& line) {
  if (Phase == PHASE::STARTING) {
    TakeStartUpLine(line);
  } else {
    TakeSyncLine(line);
  }
}

// A program that answers "uci" with an error that names it ("Illegal move: uci") is no UCI
// engine; other lines may be a banner and wait for the limit.
void UCIProc::TakeStartUpLine(const std::string& line) {
  if (line.empty()) {
    return;
  }
  if (!IsStartUpLine(line)) {
    if (FirstForeignLine.empty()) {
      FirstForeignLine = line;
    }
    const std::vector<std::string> words = SplitAtBlanks(line);
    if (!SpokeUci && std::find(words.begin(), words.end(), "uci") != words.end()) {
      GiveUp("is not a UCI engine: it answered '" + FirstForeignLine + "'");
    }
    return;
  }
  SpokeUci = true;
  if (line == "uciok") {
    Phase = PHASE::STARTED;
  } else if (boost::starts_with(line, "option ")) {
    if (std::optional<EngineOption> option = ParseEngineOption(line)) {
      Options.push_back(std::move(*option));
    }
  } else if (auto id = ParseId(line)) {
    Ids[id->first] = id->second;
  }
}

void UCIProc::TakeSyncLine(const std::string& line) {
  if (line == "readyok" && ReadyRequests > 0) {
    --ReadyRequests;
  } else if (boost::starts_with(line, "info")) {
    if (AbandonedAnswers > 0) {
      return;  // still of a search given up, whose answer comes after it
    }
    if (Infos.size() >= kInfoLimit) {
      Infos.erase(Infos.begin());
    }
    Infos.push_back(line);
  } else if (boost::starts_with(line, "bestmove")) {
    if (AbandonedAnswers > 0) {
      --AbandonedAnswers;  // the answer to a search nobody waits for any more
    } else {
      BestMoveBuffer = line;
    }
  }
}

// The engine counts as dead from here on: it is ended and no longer written to.
void UCIProc::GiveUp(const std::string& failure) {
  if (Phase == PHASE::DEAD) {
    return;
  }
  if (Phase == PHASE::STARTING) {
    BOOST_LOG_TRIVIAL(error) << "Failed to init engine: " << EnginePath;
  }
  BOOST_LOG_TRIVIAL(error) << "Engine " << EnginePath << ' ' << failure << '.';
  Failure = failure;
  Phase = PHASE::DEAD;
  End();
}

void UCIProc::NoteEnd() {
  if (Phase != PHASE::DEAD && !ProcessRunning()) {
    GiveUpEnded();
  }
}

// What a program wrote before it ended during its start-up may say why ("Chess 2.0"): the
// lines it left in the pipe are read first, as the end may be seen before them.
void UCIProc::GiveUpEnded() {
  const Clock::time_point deadline = Clock::now() + kPollSlice;
  std::string line;
  while (Phase == PHASE::STARTING && getline_(line, TimeLeft(deadline)) == ReadResult::LINE) {
    TakeStartUpLine(line);
  }
  GiveUp(EndFailure());
}

std::string UCIProc::EndFailure() {
  if (Phase != PHASE::STARTING) {
    return Translated("has ended");
  }
  if (!SpokeUci && !FirstForeignLine.empty()) {
    return "is not a UCI engine: it answered '" + FirstForeignLine + "'";
  }
  return "ended during start-up (" + ExitText() + ")";
}

// An engine whose output has ended is about to end, if it has not: its status is waited
// for a moment.
std::string UCIProc::ExitText() {
  const Clock::time_point deadline = Clock::now() + kPollSlice;
  while (ProcessRunning() && Clock::now() < deadline) {
    std::this_thread::sleep_for(kExitCheckInterval);
  }
  if (ProcessRunning()) {
    return "it closed its output";
  }
  const int status = EngineProc.native_exit_code();
  if (WIFSIGNALED(status)) {
    return "killed by signal " + std::to_string(WTERMSIG(status));
  }
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

// Ends the engine and traces what it wrote before it ended. The pipes of a killed engine
// end at once, unless a process of its own still holds them: the tracing is bounded.
void UCIProc::End() {
  Kill();
  const Clock::time_point deadline = Clock::now() + kPollSlice;
  std::string line;
  while (getline_(line, TimeLeft(deadline)) == ReadResult::LINE) {
  }
  while (StdOutLines.Ended() && !StdErrLines.Ended() && TimeLeft(deadline) > milliseconds{0} &&
         WaitForOutput(TimeLeft(deadline))) {
    TraceStdErr();
  }
  TraceStdErr();
}

bool UCIProc::Send(const std::string& command) {
  if (StdIn.pipe().is_open()) {
    StdIn << command << '\n';
    StdIn.flush();
    if (StdIn) {
      return true;
    }
    // Drop what could not be written, or the stream would try again when it is destroyed.
    StdIn.pipe().close();
  }
  // During the start-up, most likely a program that has ended at once.
  if (Phase == PHASE::STARTING) {
    GiveUpEnded();
  } else {
    GiveUp(Translated("no longer reads its input and is ended"));
  }
  return false;
}

bool UCIProc::ProcessRunning() {
  std::error_code error;
  return EngineProc.running(error);
}

void UCIProc::SetUpPipes() {
  // Engines started later must not inherit this engine's pipes, or this engine's output
  // would not end when it does.
  for (const int fd :
       {StdIn.pipe().native_sink(), StdOut.pipe().native_source(), StdErr.pipe().native_source()}) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  // A write to an engine that has stopped reading and let its input fill up fails at once
  // instead of waiting for it.
  const int input = StdIn.pipe().native_sink();
  ::fcntl(input, F_SETFL, ::fcntl(input, F_GETFL) | O_NONBLOCK);
}

UCIProc::ReadResult UCIProc::getline_(std::string& line, milliseconds wait) {
  const Clock::time_point deadline = Clock::now() + wait;
  // The pipes are polled at least once, and read on while they hold bytes, so that a line
  // longer than one read's buffer comes whole; past a bound of reads the deadline holds even
  // while the engine keeps writing, on standard error or without a line end.
  for (int reads = 0;; ++reads) {
    TraceStdErr();
    std::size_t cut = 0;
    if (StdOutLines.TakeLine(line, cut)) {
      line = Utf8FromEngine(line);
      TraceOutput(line, cut);
      if (cut > 0) {
        BOOST_LOG_TRIVIAL(warning)
            << "Engine \"" << EnginePath.string() << "\" wrote a line of " << line.size() + cut
            << " bytes; only its first " << kLineLimit << " were read.";
      }
      return ReadResult::LINE;
    }
    if (StdOutLines.Ended()) {
      return ReadResult::END;
    }
    const milliseconds left = TimeLeft(deadline);
    if (left == milliseconds{0} && reads >= kMostReadsPastDeadline) {
      return ReadResult::TIMEOUT;
    }
    if (!WaitForOutput(left) && left == milliseconds{0}) {
      return ReadResult::TIMEOUT;
    }
  }
}

bool UCIProc::WaitForOutput(milliseconds wait) {
  std::array<pollfd, 2> fds{{{StdOutLines.Fd(), POLLIN, 0}, {StdErrLines.Fd(), POLLIN, 0}}};
  if (::poll(fds.data(), fds.size(), static_cast<int>(wait.count())) <= 0) {
    return false;
  }
  if (fds[0].revents != 0) {
    StdOutLines.ReadAvailable();
  }
  if (fds[1].revents != 0) {
    StdErrLines.ReadAvailable();
  }
  return true;
}

void UCIProc::TraceStdErr() {
  std::string line;
  std::size_t cut = 0;
  while (StdErrLines.TakeLine(line, cut)) {
    Trace(Utf8FromEngine(line), cut);
  }
}

// An engine that analyses writes hundreds of info lines a second, each replacing the one
// before: tracing all of them would cost the window more than reading them does.
void UCIProc::TraceOutput(const std::string& line, std::size_t cut) {
  const bool info = line.rfind("info ", 0) == 0;
  const Clock::time_point now = Limits.now();
  if (info && cut == 0 && InfoTraced && now - *InfoTraced < kInfoTraceInterval) {
    InfoLeftOut = line;
    ++InfosLeftOut;
    return;
  }
  if (InfosLeftOut > 0) {
    Trace(InfoLeftOut + " [the last of " + std::to_string(InfosLeftOut) + " info lines not traced]",
          0);
    InfosLeftOut = 0;
  }
  if (info) {
    InfoTraced = now;
  }
  Trace(line, cut);
}

void UCIProc::Trace(const std::string& line, std::size_t cut) {
  const std::lock_guard<std::mutex> lock(TraceBudgetGuard());
  std::size_t& budget = TraceBudget();
  if ((line.empty() && cut == 0) || budget == 0) {
    return;
  }
  static const std::string full = "The engine trace is full; later engine lines are not written.";
  const std::size_t over = line.size() > kTraceLineLimit ? line.size() - kTraceLineLimit : 0;
  const std::string record = cut + over == 0
                                 ? line
                                 : line.substr(0, line.size() - over) +
                                       " [line cut: " + std::to_string(cut + over) + " more bytes]";
  // What the file takes is counted, and room is kept for the note that ends the trace.
  const std::size_t size = EngineTraceRecordSize(EnginePath.string(), record.size());
  const std::size_t noteSize = EngineTraceRecordSize(EnginePath.string(), full.size());
  if (size + noteSize > budget) {
    budget = 0;
    BOOST_LOG(EngineLogger) << full;
    return;
  }
  budget -= size;
  BOOST_LOG(EngineLogger) << record;
}

}  // namespace tarnel::engine
