/*
 * Checks the settings block that a Configurable carries: a property tree addressed by dotted
 * paths. ConfSet creates or overwrites a value, ConfGet reads it back or throws, and SetSettings
 * exchanges the whole tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/config/Configurable.hpp"

namespace tarnel {
namespace {

class Module : public Configurable {
 public:
  using Configurable::Configurable;
};

using Keys = std::vector<std::string>;

TEST(ConfigurableTest, SettingsAreAddressedByDottedPaths) {
  Module module("BoardPanel");
  EXPECT_EQ(module.GetName(), "BoardPanel");
  EXPECT_EQ(module.ConfList(), Keys{});

  module.ConfSet("a.b", "1");
  EXPECT_EQ(module.ConfList(), Keys{"a"});
  EXPECT_EQ(module.ConfGet("a.b"), "1");

  module.ConfSet("z", "2");
  module.ConfSet("m", "3");
  // Only the top-level keys are listed, in the order they were first set and not sorted.
  // Overwriting a.b later neither moves "a" nor adds a second "b" under it.
  EXPECT_EQ(module.ConfList(), (Keys{"a", "z", "m"}));

  module.ConfSet("a.b", "4");
  EXPECT_EQ(module.ConfGet("a.b"), "4");
  EXPECT_EQ(module.GetSettings().get_child("a").size(), 1u);
  EXPECT_EQ(module.ConfList(), (Keys{"a", "z", "m"}));
}

TEST(ConfigurableTest, GettingAKeyNeverSetIsABadPath) {
  Module module("BoardPanel");
  module.ConfSet("a.b", "1");
  // An unknown key, an unknown sibling and a path that goes on below a plain value.
  for (const char* key : {"never", "a.c", "a.b.c"}) {
    EXPECT_THROW(module.ConfGet(key), boost::property_tree::ptree_bad_path) << key;
  }
}

TEST(ConfigurableTest, SetSettingsReplacesTheWholeBlock) {
  Module module("BoardPanel");
  module.ConfSet("old", "1");
  boost::property_tree::ptree settings;
  settings.put("EngineMoveTime", "1000");
  module.SetSettings(settings);
  EXPECT_EQ(module.ConfList(), Keys{"EngineMoveTime"});
  EXPECT_EQ(module.ConfGet("EngineMoveTime"), "1000");
}

}  // namespace
}  // namespace tarnel
