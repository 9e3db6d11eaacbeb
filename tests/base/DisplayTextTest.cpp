/*
 * Runs ThemeName over a table of paths and compares the text it gives for display. The rows cover
 * the dropped folder and extension, blanks for underscores, the raised first letter, and the
 * replacement of control characters, direction overrides and malformed UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/DisplayText.hpp"

namespace tarnel {
namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD, the replacement character

struct Shown {
  const char* what;
  std::string path;
  std::string name;
};

TEST(DisplayTextTest, ThemeNamesAreReadableAndHarmless) {
  // Malformed input gives one replacement per byte, so the overlong slash gives two, while the C1
  // control, a valid two-byte character, gives one. Some literals are split because a hex escape
  // would otherwise take in a following letter such as "e".
  const std::vector<Shown> cases = {
      {"bundled sheet", "assets/pieces/mirel_bases.png", "Mirel bases"},
      {"mnemonic sign kept for the menu to escape", "/h/.tarnel/pieces/glass & steel.png",
       "Glass & steel"},
      {"no extension", "plain", "Plain"},
      {"only the last extension goes", "x.y.png", "X.y"},
      {"nothing left but blanks", "_.png", "_.png"},
      {"not UTF-8", "/h/.tarnel/pieces/\xff\xfe.png", R + R},
      {"a tab would make a shortcut", "evil\tCtrl+Q", "Evil" + R + "Ctrl+Q"},
      {"line end and escape", "a\nb\x1b[31m.png", "A" + R + "b" + R + "[31m"},
      {"DEL and a C1 control", "a\x7f\xc2\x85.png", "A" + R + R},
      {"direction override",
       "gnp\xe2\x80\xae"
       "exe.png",
       "Gnp" + R + "exe"},
      {"valid UTF-8 kept",
       "\xc3\xa9"
       "checs_\xe7\x8e\x8b.png",
       "\xc3\xa9"
       "checs \xe7\x8e\x8b"},
      {"four-byte character kept", "\xf0\x9f\x90\xb4.png", "\xf0\x9f\x90\xb4"},
      {"overlong slash", "a\xc0\xaf.png", "A" + R + R},
      {"surrogate half", "a\xed\xa0\x80.png", "A" + R + R + R},
      {"beyond U+10FFFF", "a\xf4\x90\x80\x80.png", "A" + R + R + R + R},
      {"cut-off sequence", "ab\xe2\x82.png", "Ab" + R + R},
  };
  for (const Shown& c : cases) {
    EXPECT_EQ(ThemeName(c.path), c.name) << c.what;
  }
}

}  // namespace
}  // namespace tarnel
