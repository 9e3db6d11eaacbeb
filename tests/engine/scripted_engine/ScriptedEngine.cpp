// A UCI engine for the tests, told what to do by the environment variable
// TARNEL_ENGINE_SCRIPT. Each line of the script is a rule "trigger: reply": for every line
// the engine reads whose first word (or whole text) is the trigger, or for every line when
// the trigger is "*", it carries out the replies of the matching rules in script order.
// A reply is a line to write ("$LINE" stands for the line read) or an action:
//   !sleep MS     wait MS milliseconds
//   !exit CODE    end with that exit status
//   !crash        end by SIGKILL
//   !stderr BYTES write that many bytes to standard error, in lines of 100
//   !crlf         end every line written from now on with CR LF
//   !closein      close standard input and wait to be ended
//   !ignore       nothing (a rule for "quit" keeps the engine from ending)
//   !answers W... the n-th time the rule fires, "bestmove Wn"; a word "-" writes nothing,
//                 "!exit" ends the engine, "!mute" makes it answer nothing from then on
//   !long BYTES   write one line of that many bytes
//   !helper       start a process of its own that waits to be ended, and write
//                 "info string helper PID"
//   !closeerr     close standard error
//   !raw TEXT     write TEXT with "\xHH" read as that byte ("id name Caf\xe9")
//   !repeat N TEXT write TEXT N times, each "#" in it the line's number from 0
// Without a rule for "quit", "quit" ends the engine. At the end of its input the engine
// carries out the rules for "eof", then ends. When TARNEL_ENGINE_RECORD names a file,
// every line read is appended to it.

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Rule {
  std::string trigger;
  std::string reply;
};

std::vector<Rule> ReadScript() {
  std::vector<Rule> rules;
  const char* script = std::getenv("TARNEL_ENGINE_SCRIPT");
  std::istringstream lines(script == nullptr ? "" : script);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(": ");
    if (colon != std::string::npos) {
      rules.push_back({line.substr(0, colon), line.substr(colon + 2)});
    }
  }
  return rules;
}

std::string FirstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

bool Matches(const Rule& rule, const std::string& line) {
  return rule.trigger == "*" || rule.trigger == line || rule.trigger == FirstWord(line);
}

class ScriptedEngine {
 public:
  explicit ScriptedEngine(std::vector<Rule> rules) : Rules(std::move(rules)) {}

  void Run() {
    const char* record = std::getenv("TARNEL_ENGINE_RECORD");
    std::ofstream received;
    if (record != nullptr) {
      received.open(record, std::ios::app);
    }
    std::string line;
    while (std::getline(std::cin, line)) {
      received << line << std::endl;
      if (!CarryOut(line) && line == "quit") {
        return;
      }
    }
    CarryOut("eof");
  }

 private:
  // Carries out the rules the line fires; true when one named it.
  bool CarryOut(const std::string& line) {
    bool answered = false;
    for (std::size_t n = 0; n < Rules.size() && !Mute; ++n) {
      const Rule& rule = Rules[n];
      if (Matches(rule, line)) {
        Fired[n] += 1;
        Reply(rule.reply, line, Fired[n]);
        answered = answered || rule.trigger != "*";
      }
    }
    return answered;
  }

  void Reply(const std::string& reply, const std::string& line, int fired) {
    std::istringstream words(reply);
    std::string action;
    words >> action;
    if (action == "!answers") {
      Answer(words, fired);
      return;
    }
    long amount = 0;
    words >> amount;
    if (action == "!sleep") {
      std::this_thread::sleep_for(std::chrono::milliseconds(amount));
    } else if (action == "!exit") {
      std::exit(static_cast<int>(amount));
    } else if (action == "!crash") {
      ::kill(::getpid(), SIGKILL);
    } else if (action == "!stderr") {
      WriteToStdErr(amount);
    } else if (action == "!long") {
      std::cout << std::string(amount, 'y') << LineEnd << std::flush;
    } else if (action == "!crlf") {
      LineEnd = "\r\n";
    } else if (action == "!closein") {
      ::close(STDIN_FILENO);
      for (;;) {
        ::pause();
      }
    } else if (action == "!helper") {
      StartHelper();
    } else if (action == "!closeerr") {
      ::close(STDERR_FILENO);
    } else if (action == "!repeat") {
      std::string text;
      std::getline(words >> std::ws, text);
      Repeat(text, amount);
    } else if (action == "!raw") {
      std::cout << Unescape(reply.substr(reply.find(' ') + 1)) << LineEnd << std::flush;
    } else if (action != "!ignore") {
      std::cout << Substitute(reply, line) << LineEnd << std::flush;
    }
  }

  void Repeat(const std::string& text, long times) {
    for (long n = 0; n < times; ++n) {
      std::string numbered = text;
      for (std::size_t at; (at = numbered.find('#')) != std::string::npos;) {
        numbered.replace(at, 1, std::to_string(n));
      }
      std::cout << numbered << LineEnd;
    }
    std::cout << std::flush;
  }

  void Answer(std::istringstream& words, int fired) {
    std::string answer;
    for (int n = 0; n < fired; ++n) {
      if (!(words >> answer)) {
        return;
      }
    }
    if (answer == "!exit") {
      std::exit(1);
    } else if (answer == "!mute") {
      Mute = true;
    } else if (answer != "-") {
      std::cout << "bestmove " << answer << LineEnd << std::flush;
    }
  }

  void StartHelper() {
    const pid_t helper = ::fork();
    if (helper == 0) {
      for (;;) {
        ::pause();
      }
    }
    std::cout << "info string helper " << helper << LineEnd << std::flush;
  }

  static std::string Unescape(const std::string& text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text.compare(at, 2, "\\x") == 0 && at + 3 < text.size()) {
        bytes += static_cast<char>(std::stoi(text.substr(at + 2, 2), nullptr, 16));
        at += 3;
      } else {
        bytes += text[at];
      }
    }
    return bytes;
  }

  static std::string Substitute(std::string reply, const std::string& line) {
    const std::size_t at = reply.find("$LINE");
    if (at != std::string::npos) {
      reply.replace(at, 5, line);
    }
    return reply;
  }

  static void WriteToStdErr(long bytes) {
    const std::string line = std::string(99, 'x') + '\n';
    for (long written = 0; written < bytes; written += line.size()) {
      std::cerr << line;
    }
    std::cerr << std::flush;
  }

  std::vector<Rule> Rules;
  std::map<std::size_t, int> Fired;
  bool Mute = false;
  std::string LineEnd = "\n";
};

}  // namespace

int main() {
  ScriptedEngine(ReadScript()).Run();
  return 0;
}
