// tarnel-match: plays engine matches and tournaments on the command line, with the results'
// statistics and the sequential probability ratio test engine authors run.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <boost/log/core.hpp>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "play/match/MatchOptions.hpp"
#include "play/match/MatchRunner.hpp"

namespace {

using namespace tarnel::play;

const char* const kUsage =
    R"(Usage: tarnel-match -engine cmd=PROGRAM [name=NAME] [dir=FOLDER] [arg=WORD]...
                    [option.NAME=VALUE]... [tc=CONTROL]
                    -engine ... [-engine ...] [-each KEY=VALUE...]
                    [-tournament round-robin|gauntlet] [-games N] [-rounds N]
                    [-concurrency N] [-openings file=FILE [format=epd|pgn]
                    [order=sequential|random] [seed=N] [plies=N]] [-repeat]
                    [-book file=BOOK.bin [depth=PLIES] [choice=best|weighted]]
                    [-tb [gaviota=FOLDER] [syzygy=FOLDER]]
                    [-pgnout FILE] [-resume] [-ratinginterval N] [-event NAME]
                    [-sprt elo0=E0 elo1=E1 alpha=A beta=B [model=normalized|logistic]]
                    [-draw movenumber=N movecount=N score=CP]
                    [-resign movecount=N score=CP [twosided=true]]

Plays UCI engines against each other and reports the score, the Elo difference with its
95 % interval, the likelihood of superiority and, with -sprt, the log-likelihood ratio of
the sequential probability ratio test with its bounds. CONTROL is [MOVES/]SECONDS[+INCREMENT]
with up to three decimals, such as tc=10+0.1. See tarnel-match(6).
)";

// Written by the signal handler and handed to the MatchRunner by main. A handler may interrupt the
// program anywhere, so it does no more than set this flag, whose type can be written whole at such
// a moment.
volatile std::sig_atomic_t StopRequested = 0;

void RequestStop(int) { StopRequested = 1; }

// A program that cannot be run is told before any game starts.
std::string MissingProgram(const MatchOptions& options) {
  // Answers for the first engine that fails the test; an empty text means that all can be run.
  for (const MatchEngine& engine : options.engines) {
    const boost::filesystem::path program =
        tarnel::engine::ProgramPath(engine.setup.command.program);
    boost::system::error_code error;
    // Both tests are needed: a folder can pass the X_OK test too, and a plain file may lack the
    // permission. With the error code given, a path that does not exist answers false instead of
    // throwing.
    if (!boost::filesystem::is_regular_file(program, error) ||
        ::access(program.c_str(), X_OK) != 0) {
      return "engine " + engine.name + ": " + program.string() + " is no program that can be run";
    }
  }
  return "";
}

std::string OpeningsOf(const MatchOptions& options, std::vector<MatchOpening>& openings) {
  // Playing without an openings file is no error: the list stays empty.
  if (!options.openings) {
    return "";
  }
  OpeningSuite suite =
      ReadOpenings(options.openings->file, options.openings->format, options.openings->plies);
  // Filled even when the suite comes with an error, so the caller must look at the returned
  // sentence before using the list.
  openings = std::move(suite.openings);
  return suite.error;
}

// 2 s and 500000 µs give 2.5.
double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

// The processor time of the program beside that of its engines, which are all collected by
// now.
void ReportProcessorTime(std::ostream& out) {
  rusage self{};
  rusage engines{};
  ::getrusage(RUSAGE_SELF, &self);
  ::getrusage(RUSAGE_CHILDREN, &engines);
  // User and system time together, as the work of passing lines to and from engines falls largely
  // to the system.
  const double own = Seconds(self.ru_utime) + Seconds(self.ru_stime);
  const double theirs = Seconds(engines.ru_utime) + Seconds(engines.ru_stime);
  out << std::fixed << std::setprecision(2) << "Processor time: tarnel-match " << own
      << " s, engines " << theirs << " s";
  // Without engine time there is nothing to divide by. The share is measured against the engines'
  // time, not the sum of both: 0.5 s beside 100 s prints 0.500 %.
  if (theirs > 0) {
    out << " (" << std::setprecision(3) << 100 * own / theirs << " %)";
  }
  out << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Log records would otherwise mix with the match's output. Ignoring SIGPIPE makes a write to an
  // engine that has gone fail with an error instead of ending the program.
  boost::log::core::get()->set_logging_enabled(false);
  ::signal(SIGPIPE, SIG_IGN);
  const MatchCommandLine line =
      ReadMatchCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    std::cout << kUsage;
    return 0;
  }
  // The programs are looked at only when the command line was read without error. Status 2 stands
  // for a match that could not begin, 1 for one that failed.
  std::string problem = line.error.empty() ? MissingProgram(line.options) : line.error;
  if (!problem.empty()) {
    std::cerr << "tarnel-match: " << problem << "\n\n" << kUsage;
    return 2;
  }
  std::vector<MatchOpening> openings;
  if (const std::string error = OpeningsOf(line.options, openings); !error.empty()) {
    std::cerr << "tarnel-match: " << error << "\n";
    return 2;
  }
  // Set only now, so that until here Ctrl-C ends the program at once. The zeroed flags leave out
  // SA_RESTART, so a system call that waits can be interrupted by the signal instead of being
  // resumed.
  struct sigaction stop {};
  stop.sa_handler = RequestStop;
  ::sigaction(SIGINT, &stop, nullptr);
  ::sigaction(SIGTERM, &stop, nullptr);
  MatchEnd end = MatchEnd::PLAYED;
  {
    // The block ends the runner before the processor time is reported, because RUSAGE_CHILDREN
    // counts only children that have ended and been waited for. What is needed later is copied out
    // first.
    MatchRunner runner(line.options, std::move(openings), std::cout, StopRequested);
    end = runner.Run();
    problem = runner.Failure();
  }
  ReportProcessorTime(std::cout);
  if (end == MatchEnd::FAILED) {
    std::cerr << "tarnel-match: " << problem << "\n";
    return 1;
  }
  if (end == MatchEnd::STOPPED) {
    std::cout << "Match stopped; the games in progress are dropped"
              << (line.options.pgnOut.empty() ? "" : ", and -resume plays them again") << "\n";
    // 128 + 2, the shell's convention for a program ended by SIGINT; a stop by SIGTERM gives the
    // same status.
    return 130;
  }
  return 0;
}
