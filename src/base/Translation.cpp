/*
 * Hands each text to the installed translator, or returns it unchanged when there is none, and
 * puts values into the numbered places of a pattern.
 */
#include "base/Translation.hpp"

#include <atomic>

namespace tarnel {

namespace {
// Installed once at the start, read from any thread.
std::atomic<Translator> TheTranslator{nullptr};
}  // namespace

void InstallTranslator(Translator translator) { TheTranslator.store(translator); }

std::string Translated(const char* english) {
  const Translator translator = TheTranslator.load();
  return translator == nullptr ? std::string(english) : translator(english);
}

std::string Filled(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string text;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    // With two values, "%2%" gives index 1 and "%3%" gives 2, which is no value, so its characters
    // are copied one by one.
    const std::size_t number = at + 2 < pattern.size() && pattern[at] == '%' &&
                                       pattern[at + 2] == '%' && pattern[at + 1] >= '1' &&
                                       pattern[at + 1] <= '9'
                                   ? static_cast<std::size_t>(pattern[at + 1] - '1')
                                   : values.size();
    if (number < values.size()) {
      text += values.begin()[number];
      // Skips the digit and the closing sign; inserted text is not searched for places again.
      at += 2;
    } else {
      text += pattern[at];
    }
  }
  return text;
}

}  // namespace tarnel
