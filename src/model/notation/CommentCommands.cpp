/*
 * Finds the commands embedded in PGN comments and reads, removes or rewrites them. ReplaceCommands
 * does the scanning for the rest: marks, words and evaluations are got by callbacks handed to it,
 * and some callers drop the text it returns and keep only what their callback captured.
 * CommandText writes a command back, so a callback that answers with it leaves the command in the
 * comment.
 */
#include "model/notation/CommentCommands.hpp"

#include <boost/optional.hpp>
#include <cctype>
#include <vector>

namespace tarnel::model::notation {

namespace {

// The cast matters where char is signed: std::isspace is undefined for negative values, which the
// bytes of UTF-8 letters beyond ASCII would be.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) {
    ++begin;
  }
  while (end > begin && IsBlank(text[end - 1])) {
    --end;
  }
  return text.substr(begin, end - begin);
}

// Runs of white space made one space, none at either end.
std::string Squeezed(const std::string& text) {
  std::string squeezed;
  bool blank = false;
  for (char c : text) {
    if (IsBlank(c)) {
      // A blank is only remembered here and written before the next visible character. A run at
      // the end is therefore never written, and one at the start is ignored because squeezed is
      // still empty: "  a   b " gives "a b".
      blank = !squeezed.empty();
    } else {
      if (blank) {
        squeezed += ' ';
      }
      squeezed += c;
      blank = false;
    }
  }
  return squeezed;
}

// The command that starts at text[at] ("[%"), and where it ends; none when it is not one.
boost::optional<CommentCommand> CommandAt(const std::string& text, std::size_t at,
                                          std::size_t* end) {
  std::size_t name = at + 2;
  while (name < text.size() && IsNameCharacter(text[name])) {
    ++name;
  }
  const std::size_t close = text.find(']', name);
  // Refuses an empty name, a missing bracket and a name that runs into some other character, as in
  // "[%csl-Ge4]". A name may end right at the bracket: "[%eval]" is a command with empty Args. The
  // first ']' closes the command, so Args cannot hold one. When refused, *end is not written.
  if (name == at + 2 || close == std::string::npos || (name < close && !IsBlank(text[name]))) {
    return boost::none;
  }
  *end = close + 1;
  return CommentCommand{text.substr(at + 2, name - at - 2),
                        Trimmed(text.substr(name, close - name))};
}

// A square name at text[at]: a file letter a to h and a rank digit 1 to 8.
boost::optional<Coord> SquareAt(const std::string& text, std::size_t at) {
  // substr throws for a start beyond the end, hence the test; a start exactly at the end gives an
  // empty view.
  return at > text.size() ? boost::none : ReadSquare(std::string_view(text).substr(at, 2));
}

// Puts the mark an entry names ("Ge4" for a square, "Ge2e4" for an arrow); false when the
// entry is not one.
bool PutEntry(const std::string& entry, bool arrow, PositionMarks& marks) {
  // The length is settled first: a colour letter with one square makes 3 characters, with two
  // squares 5. The indexes 0, 1 and 3 used below are then inside the entry.
  if (entry.size() != (arrow ? 5u : 3u)) {
    return false;
  }
  const auto color = MarkColorOfLetter(entry[0]);
  const auto from = SquareAt(entry, 1);
  if (!color || !from) {
    return false;
  }
  if (!arrow) {
    marks.Put(SquareMark{*from, *color});
    return true;
  }
  const auto to = SquareAt(entry, 3);
  if (!to || *to == *from) {
    return false;
  }
  marks.Put(ArrowMark{*from, *to, *color});
  return true;
}

// Reads the entries of a "csl" or "cal" command into marks; answers the command with the
// entries it could not read, or an empty text when it read them all.
std::string ReadMarksCommand(const CommentCommand& command, PositionMarks& marks) {
  const bool arrow = command.Name == "cal";
  std::string unread;
  std::size_t begin = 0;
  // The loop ends once begin has passed the size, so the last entry needs no comma after it. For
  // "Ge4,Rd5" (7 characters) end is 3, then 7, and begin goes 0, 4, 8. Empty Args take one pass
  // that finds an empty entry, which is skipped.
  while (begin <= command.Args.size()) {
    std::size_t end = command.Args.find(',', begin);
    if (end == std::string::npos) {
      end = command.Args.size();
    }
    const std::string entry = Trimmed(command.Args.substr(begin, end - begin));
    if (!entry.empty() && !PutEntry(entry, arrow, marks)) {
      unread += (unread.empty() ? "" : ",") + entry;
    }
    begin = end + 1;
  }
  // Only the entries not understood are written back: "Ge4,Ge9" puts the mark on e4 and answers
  // "[%csl Ge9]".
  return unread.empty() ? std::string() : CommandText({command.Name, unread});
}

// Writes entries in the form PutEntry reads: the colour letter, then the squares that entry gives
// for the mark, with commas between marks.
template <typename Mark, typename Entry>
std::string EntriesText(const std::vector<Mark>& marks, Entry entry) {
  std::string text;
  for (const Mark& mark : marks) {
    text += (text.empty() ? "" : ",") + std::string(1, LookOf(mark.Color).Letter) + entry(mark);
  }
  return text;
}

}  // namespace

std::string ReplaceCommands(const std::string& comment,
                            const std::function<std::string(const CommentCommand&)>& replace) {
  std::string text;
  std::size_t from = 0;
  // Tells a comment with commands from one without, which is returned untouched, its spacing
  // included.
  bool found = false;
  for (std::size_t at = comment.find("[%"); at != std::string::npos;
       at = comment.find("[%", at + 1)) {
    std::size_t end = 0;
    if (const auto command = CommandAt(comment, at, &end)) {
      // The spaces around the replacement keep words apart that touched the command: "good[%clk
      // 0:04:57]move" without it becomes "good move". Squeezed removes those not needed.
      text += comment.substr(from, at - from) + ' ' + replace(*command) + ' ';
      from = end;
      // The loop searches from at + 1, so this resumes right after the bracket. A "[%" that is no
      // command moves the search on by one character only, and a real command behind it is still
      // found.
      at = end - 1;
      found = true;
    }
  }
  return found ? Squeezed(text + comment.substr(from)) : comment;
}

std::string CommandText(const CommentCommand& command) {
  return "[%" + command.Name + (command.Args.empty() ? "" : " " + command.Args) + "]";
}

// Commands other than the two for marks are answered with their own text and so stay where they
// were, though the spaces inside them may change.
std::string ReadMarks(const std::string& comment, PositionMarks& marks) {
  return ReplaceCommands(comment, [&marks](const CommentCommand& command) {
    if (command.Name == "csl" || command.Name == "cal") {
      return ReadMarksCommand(command, marks);
    }
    return CommandText(command);
  });
}

std::string MarksText(const PositionMarks& marks) {
  std::string text;
  if (!marks.Squares.empty()) {
    text = CommandText(
        {"csl", EntriesText(marks.Squares, [](const SquareMark& m) { return m.Square.GetXY(); })});
  }
  if (!marks.Arrows.empty()) {
    text += (text.empty() ? "" : " ") +
            CommandText({"cal", EntriesText(marks.Arrows, [](const ArrowMark& m) {
                           return m.From.GetXY() + m.To.GetXY();
                         })});
  }
  return text;
}

std::string CommentWords(const std::vector<std::string>& comments) {
  std::string words;
  for (const std::string& comment : comments) {
    // A comment of nothing but commands becomes empty here and adds no separating space.
    const std::string text = ReplaceCommands(comment, [](const CommentCommand&) { return ""; });
    if (!text.empty()) {
      words += (words.empty() ? "" : " ") + text;
    }
  }
  return words;
}

std::vector<std::string> WithCommentWords(const std::vector<std::string>& comments,
                                          const std::string& text) {
  std::string commands;
  for (const std::string& comment : comments) {
    // Called for its visits alone; the text it returns is dropped. The commands of all the
    // comments are gathered in order into one string.
    ReplaceCommands(comment, [&commands](const CommentCommand& command) {
      commands += (commands.empty() ? "" : " ") + CommandText(command);
      return "";
    });
  }
  std::vector<std::string> kept;
  // At most two comments result, the words first. With the text "Best", the comments "Good [%clk
  // 0:04:57]" and "[%eval 0.34]" become "Best" and "[%clk 0:04:57] [%eval 0.34]".
  for (const std::string& comment : {Squeezed(text), commands}) {
    if (!comment.empty()) {
      kept.push_back(comment);
    }
  }
  return kept;
}

std::string CommentWithMarks(const std::string& text, const PositionMarks& marks) {
  const std::string commands = MarksText(marks);
  // With one of the two empty, joining them gives the other without a stray space.
  if (commands.empty() || text.empty()) {
    return commands + text;
  }
  return commands + " " + text;
}

std::optional<PositionEvaluation> ReadEval(const std::vector<std::string>& comments) {
  std::optional<PositionEvaluation> found;
  for (const std::string& comment : comments) {
    ReplaceCommands(comment, [&found](const CommentCommand& command) {
      // The scan goes on after a hit, so the test of found keeps the first evaluation. A command
      // whose arguments do not read leaves found empty, and a later one can still fill it.
      if (!found && command.Name == "eval") {
        found = ReadEvalCommandArgs(command.Args);
      }
      return CommandText(command);
    });
  }
  return found;
}

std::string EvalCommandText(const PositionEvaluation& evaluation) {
  return CommandText(CommentCommand{"eval", EvalCommandArgs(evaluation)});
}

}  // namespace tarnel::model::notation
