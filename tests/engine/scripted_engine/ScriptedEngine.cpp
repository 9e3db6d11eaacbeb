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
// Without a rule for "quit", "quit" ends the engine.

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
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
    std::string line;
    while (std::getline(std::cin, line)) {
      bool answered = false;
      for (const Rule& rule : Rules) {
        if (Matches(rule, line)) {
          Reply(rule.reply, line);
          answered = answered || rule.trigger != "*";
        }
      }
      if (line == "quit" && !answered) {
        return;
      }
    }
  }

 private:
  void Reply(const std::string& reply, const std::string& line) {
    std::istringstream words(reply);
    std::string action;
    long amount = 0;
    words >> action >> amount;
    if (action == "!sleep") {
      std::this_thread::sleep_for(std::chrono::milliseconds(amount));
    } else if (action == "!exit") {
      std::exit(static_cast<int>(amount));
    } else if (action == "!crash") {
      ::kill(::getpid(), SIGKILL);
    } else if (action == "!stderr") {
      WriteToStdErr(amount);
    } else if (action == "!crlf") {
      LineEnd = "\r\n";
    } else if (action == "!closein") {
      ::close(STDIN_FILENO);
      for (;;) {
        ::pause();
      }
    } else if (action != "!ignore") {
      std::cout << Substitute(reply, line) << LineEnd << std::flush;
    }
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
  std::string LineEnd = "\n";
};

}  // namespace

int main() {
  ScriptedEngine(ReadScript()).Run();
  return 0;
}
