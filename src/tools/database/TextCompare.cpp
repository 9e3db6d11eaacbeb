/*
 * Folds ASCII capitals to small letters one byte at a time and rests the search, prefix test and
 * ordering on that, without making a folded copy of either text.
 */
#include "tools/database/TextCompare.hpp"

#include <algorithm>

namespace tarnel {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetter(char a, char b) { return Lower(a) == Lower(b); }

bool Contains(const std::string& text, const std::string& part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), SameLetter) != text.end();
}

bool StartsWith(const std::string& text, const std::string& start) {
  // The length test must come first, since std::equal reads as many bytes of text as start has.
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), SameLetter);
}

int CompareText(const std::string& a, const std::string& b) {
  const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
  if (left == a.end()) {
    return right == b.end() ? 0 : -1;
  }
  if (right == b.end()) {
    return 1;
  }
  // Compared unsigned, so bytes from 128 up sort after ASCII even where char is signed.
  return static_cast<unsigned char>(Lower(*left)) < static_cast<unsigned char>(Lower(*right)) ? -1
                                                                                              : 1;
}

}  // namespace tarnel
