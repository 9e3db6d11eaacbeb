#include "model/notation/Nag.hpp"

namespace tarnel::model::notation {

namespace {

// The glyphs 1 to 6 as suffixes of a move.
constexpr std::string_view kSuffixes[] = {"!", "?", "!!", "??", "!?", "?!"};
constexpr int kSuffixCount = 6;

}  // namespace

std::string NagText(int nag) {
  if (nag >= 1 && nag <= kSuffixCount) {
    return std::string(kSuffixes[nag - 1]);
  }
  return " $" + std::to_string(nag);
}

int SuffixNag(std::string_view suffix) {
  for (int k = 0; k < kSuffixCount; ++k) {
    if (suffix == kSuffixes[k]) {
      return k + 1;
    }
  }
  return 0;
}

}  // namespace tarnel::model::notation
