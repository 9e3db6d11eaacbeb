#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Marks.hpp"
#include "model/analysis/Evaluation.hpp"

namespace tarnel::model::notation {

// One "[%name args]" command embedded in a PGN comment, as the chess servers write them:
// "[%csl Ge4,Rd5]", "[%cal Ge2e4]", "[%eval 0.34]", "[%clk 0:04:57]".
struct CommentCommand {
  std::string Name;  // "csl"
  std::string Args;  // "Ge4,Rd5", without the spaces around it
};

// The comment with each of its commands replaced by what replace answers for it (an empty
// text takes it out), runs of white space then made one space and none at either end; a
// comment without commands stays as it is, and so does text that only looks like one ("[%"
// without its "]").
std::string ReplaceCommands(const std::string& comment,
                            const std::function<std::string(const CommentCommand&)>& replace);

// The command as a comment holds it: "[%csl Ge4,Rd5]".
std::string CommandText(const CommentCommand& command);

// Reads the square marks ("[%csl Ge4,Rd5]") and arrows ("[%cal Ge2e4]") of a comment into
// marks and answers the comment's text without them. An entry of an unknown colour or not
// well formed stays in the text, in a command of its own name, and so do other commands.
std::string ReadMarks(const std::string& comment, PositionMarks& marks);

// The marks as commands, squares first: "[%csl Ge4] [%cal Ge2e4,Rd1d8]"; empty for none.
std::string MarksText(const PositionMarks& marks);

// The words of a position's comments, their commands left out, joined by spaces.
std::string CommentWords(const std::vector<std::string>& comments);
// The comments with their words replaced by text (none when it is empty), and their
// commands, such as a clock's time, kept in a comment after it.
std::vector<std::string> WithCommentWords(const std::vector<std::string>& comments,
                                          const std::string& text);

// A comment that holds the marks' commands and then its own words.
std::string CommentWithMarks(const std::string& text, const PositionMarks& marks);

// The evaluation of a position's comments: the first "[%eval 0.34]" or "[%eval #3]" command
// that holds one; none without.
std::optional<PositionEvaluation> ReadEval(const std::vector<std::string>& comments);
// The command for an evaluation from White's side: "[%eval 0.34]", "[%eval #-2]".
std::string EvalCommandText(const PositionEvaluation& evaluation);

}  // namespace tarnel::model::notation
