#include "gui/CommandLine.hpp"

#include <unistd.h>
#include <wx/cmdline.h>
#include <wx/msgout.h>

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <boost/log/core.hpp>
#include <string>
#include <vector>

#include "model/Fen.hpp"
#include "tools/PgnFiles.hpp"

namespace fs = boost::filesystem;

namespace tarnel::gui {

namespace {

const wxCmdLineEntryDesc kOptions[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "show this help and exit", wxCMD_LINE_VAL_NONE,
     wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_SWITCH, nullptr, "version", "show the version and exit", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_OPTION, nullptr, "engine", "the path of the UCI engine to play against in this run",
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, nullptr, "fen", "start from this position, a FEN text",
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, "game.pgn", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_OPTIONAL},
    wxCMD_LINE_DESC_END,
};

// Keeps what the parser reports instead of printing it.
class CollectedOutput : public wxMessageOutput {
 public:
  void Output(const wxString& text) override { Text += text; }
  wxString Text;
};

// The command line is read before the program sets its locale, so its bytes are taken one
// by one as Latin-1 characters and given back the same way: every path comes back as it was.
std::vector<std::wstring> ToArguments(int argc, char** argv) {
  std::vector<std::wstring> arguments;
  for (int n = 0; n < argc; ++n) {
    arguments.push_back(wxString(argv[n], wxConvISO8859_1).ToStdWstring());
  }
  return arguments;
}

std::string FromCommandLine(const wxString& text) {
  return std::string(text.mb_str(wxConvISO8859_1));
}

// Why the engine at path cannot be run, or nothing when it can.
std::string EngineProblem(const fs::path& path) {
  boost::system::error_code error;
  if (!fs::exists(path, error)) {
    return "The engine \"" + path.string() + "\" does not exist.";
  }
  if (!fs::is_regular_file(path, error) || access(path.c_str(), X_OK) != 0) {
    return "The engine \"" + path.string() + "\" is not an executable file.";
  }
  return "";
}

// Before the log is set up its messages would reach standard output; the refusal of a bad
// text is told in its own sentence.
class LogSilence {
 public:
  LogSilence() { boost::log::core::get()->set_logging_enabled(false); }
  ~LogSilence() { boost::log::core::get()->set_logging_enabled(true); }
  LogSilence(const LogSilence&) = delete;
  LogSilence& operator=(const LogSilence&) = delete;
};

std::string FenProblem(const std::string& text) {
  const LogSilence silence;
  const model::Fen fen(text);
  if (fen.GetIsValid()) {
    const std::string impossible = fen.GetImpossibility(fen.AllowsOnlyChess960());
    return impossible.empty() ? ""
                              : "The position \"" + text + "\" cannot be played: " + impossible;
  }
  std::string reason = fen.GetErrorMsg();
  if (!reason.empty() && reason.back() != '.') {
    reason += '.';
  }
  return "The position \"" + text + "\" is not a valid FEN: " + reason;
}

// A file that holds no game that can be read is refused before the window opens.
std::string GameFileProblem(const std::string& path) {
  const LogSilence silence;
  return PgnFileProblem(path);
}

CommandLine Refusal(const std::string& sentence, const wxCmdLineParser& parser) {
  CommandLine refused;
  refused.ExitStatus = 2;
  refused.Error = sentence + "\n" + FromCommandLine(parser.GetUsageString());
  return refused;
}

}  // namespace

std::string VersionText() { return std::string("tarnel ") + TARNEL_VERSION; }

CommandLine ParseCommandLine(int argc, char** argv) {
  std::vector<std::wstring> arguments = ToArguments(argc, argv);
  std::vector<wchar_t*> wideArgv;
  for (std::wstring& argument : arguments) {
    wideArgv.push_back(argument.data());
  }
  wideArgv.push_back(nullptr);
  wxCmdLineParser parser(kOptions, argc, wideArgv.data());

  CollectedOutput collected;
  wxMessageOutput* previous = wxMessageOutput::Set(&collected);
  const int parsed = parser.Parse(false);
  wxMessageOutput::Set(previous);

  if (parsed > 0) {
    wxString reason = collected.Text;
    reason.Trim();
    return Refusal("The command line is not valid: " + FromCommandLine(reason), parser);
  }
  CommandLine answer;
  if (parsed < 0) {
    answer.Output = FromCommandLine(parser.GetUsageString());
    return answer;
  }
  if (parser.Found("version")) {
    answer.Output = VersionText() + "\n";
    return answer;
  }
  StartOptions options;
  wxString value;
  if (parser.Found("engine", &value)) {
    options.EnginePath = FromCommandLine(value);
    const std::string problem = EngineProblem(*options.EnginePath);
    if (!problem.empty()) {
      return Refusal(problem, parser);
    }
  }
  if (parser.Found("fen", &value)) {
    options.Fen = FromCommandLine(value);
    const std::string problem = FenProblem(options.Fen);
    if (!problem.empty()) {
      return Refusal(problem, parser);
    }
    options.Fen = model::Fen(options.Fen).GetCanonical();
  }
  if (parser.GetParamCount() > 0) {
    options.GamePath = FromCommandLine(parser.GetParam(0));
    const std::string problem = GameFileProblem(options.GamePath->string());
    if (!problem.empty()) {
      return Refusal(problem, parser);
    }
  }
  answer.Start = options;
  return answer;
}

}  // namespace tarnel::gui
