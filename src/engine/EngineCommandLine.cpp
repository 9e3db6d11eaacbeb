/*
 * Turns a typed command line into an engine command and back. The text goes through a small state
 * machine that yields either words or a refusal; the first word then becomes the program and the
 * others its arguments. The way back quotes the words that need it, so that splitting the joined
 * line gives the same words again.
 */
#include "engine/EngineCommandLine.hpp"

#include <cctype>

namespace tarnel::engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Splits one character at a time, remembering the quote it stands in.
class Splitter {
 public:
  CommandWords Split(const std::string& line) {
    // Take returns the index of the last character it used, so the loop's own step lands on the
    // next unread one, even after a two-character escape.
    for (std::size_t i = 0; i < line.size(); ++i) {
      i = Take(line, i);
    }
    if (Quote != 0) {
      return {{},
              std::string("The command line has an unclosed ") +
                  (Quote == '\'' ? "single" : "double") + " quote."};
    }
    if (Escaped) {
      return {{}, "The command line ends in a lone backslash."};
    }
    // No blank follows the last word, so it is closed here; without this it would be lost.
    EndWord();
    return {Words, ""};
  }

 private:
  std::size_t Take(const std::string& line, std::size_t i) {
    const char c = line[i];
    if (Escaped) {
      Escaped = false;
      Add(c);
    } else if (Quote == '\'' && c == '\'') {
      Quote = 0;
    } else if (Quote == '\'') {
      Add(c);
    } else if (Quote == '"') {
      if (c == '"') {
        Quote = 0;
      } else if (c == '\\' && i + 1 < line.size() &&
                 (line[i + 1] == '"' || line[i + 1] == '\\' || line[i + 1] == '$')) {
        // Both characters are used up and only the second is kept. Before any other character, as
        // in "a\b", the backslash stays in the word.
        Add(line[++i]);
      } else {
        Add(c);
      }
    } else if (c == '\\') {
      Escaped = true;
      InWord = true;
    } else if (c == '\'' || c == '"') {
      Quote = c;
      InWord = true;  // '' is an empty word
    } else if (IsBlank(c)) {
      EndWord();
    } else {
      Add(c);
    }
    return i;
  }

  void Add(char c) {
    Word += c;
    InWord = true;
  }

  void EndWord() {
    // InWord decides, not the length of Word: '' gives an empty word, a run of blanks gives none.
    if (InWord) {
      Words.push_back(Word);
    }
    Word.clear();
    InWord = false;
  }

  std::vector<std::string> Words;
  std::string Word;
  bool InWord = false;
  bool Escaped = false;
  char Quote = 0;
};

bool NeedsQuotes(const std::string& word) {
  if (word.empty()) {
    // Unquoted, an empty word would vanish from the joined line.
    return true;
  }
  for (const char c : word) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 ||
                       std::string("-_./=:,+@%").find(c) != std::string::npos;
    if (!plain) {
      return true;
    }
  }
  return false;
}

// A single quote cannot stand inside single quotes: it closes them, is escaped, and opens
// them again.
std::string Quoted(const std::string& word) {
  std::string text = "'";
  for (const char c : word) {
    // The word it's comes out as 'it'\''s'.
    text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return text + "'";
}

}  // namespace

CommandWords SplitCommandLine(const std::string& line) { return Splitter().Split(line); }

std::string JoinCommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    line += (line.empty() ? "" : " ") + (NeedsQuotes(word) ? Quoted(word) : word);
  }
  return line;
}

std::optional<EngineCommand> CommandFromLine(const std::string& line, const std::string& folder,
                                             std::string& refusal) {
  CommandWords split = SplitCommandLine(line);
  if (!split.refusal.empty()) {
    refusal = split.refusal;
    return std::nullopt;
  }
  // A line of just '' splits into one empty word, which is refused like an empty line.
  if (split.words.empty() || split.words.front().empty()) {
    refusal = "The command line names no program.";
    return std::nullopt;
  }
  EngineCommand command;
  command.program = split.words.front();
  command.arguments.assign(split.words.begin() + 1, split.words.end());
  command.folder = folder;
  return command;
}

// The folder is not part of the line, so whoever reads the line back must hand it to
// CommandFromLine separately.
std::string LineOfCommand(const EngineCommand& command) {
  std::vector<std::string> words{command.program.string()};
  words.insert(words.end(), command.arguments.begin(), command.arguments.end());
  return JoinCommandLine(words);
}

}  // namespace tarnel::engine
