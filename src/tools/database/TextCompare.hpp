#pragma once

#include <string>

namespace tarnel {

// Texts of a game list compared as a person reads them: case does not matter for ASCII
// letters, other bytes compare as they are.
char Lower(char c);
bool SameLetter(char a, char b);
bool Contains(const std::string& text, const std::string& part);
bool StartsWith(const std::string& text, const std::string& start);
// Below 0, 0 or above as a comes before, with or after b.
int CompareText(const std::string& a, const std::string& b);

}  // namespace tarnel
