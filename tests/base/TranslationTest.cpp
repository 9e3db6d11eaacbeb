/*
 * Checks how values are put into numbered patterns, and how a translator is installed and removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Translation.hpp"

namespace tarnel {
namespace {

// A pattern and what it becomes with the values "40" and "90 min"; the first field labels a
// failing case.
struct Filling {
  const char* what;
  std::string pattern;
  std::string filled;
};

TEST(TranslationTest, PatternsTakeTheirValuesInAnyOrder) {
  const std::vector<Filling> cases = {
      {"in order", "%1% moves in %2%", "40 moves in 90 min"},
      {"turned round, as a translation may", "%2% für %1% Züge", "90 min für 40 Züge"},
      {"twice", "%1%/%1%", "40/40"},
      {"a number with no value stays", "%3% and %1%", "%3% and 40"},
      {"a lone sign and the end", "100% %1", "100% %1"},
  };
  for (const Filling& filling : cases) {
    EXPECT_EQ(Filled(filling.pattern, {"40", "90 min"}), filling.filled) << filling.what;
  }
  EXPECT_EQ(Filled("\"%1%\"", {"%2%"}), "\"%2%\"") << "a value is put in as it is";
}

// Stands in for a translation with a visible mark, so a translated text differs from its English.
std::string Shouted(const char* english) { return std::string(english) + "!"; }

TEST(TranslationTest, TextsStayEnglishUntilATranslatorIsInstalled) {
  EXPECT_EQ(Translated("White to move."), "White to move.");
  InstallTranslator(Shouted);
  EXPECT_EQ(Translated("White to move."), "White to move.!");
  // A null translator brings the English back, and keeps this one from reaching tests that run
  // later in the process.
  InstallTranslator(nullptr);
  EXPECT_EQ(Translated("Check."), "Check.");
}

}  // namespace
}  // namespace tarnel
