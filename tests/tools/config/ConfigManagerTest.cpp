/*
 * Lays real files into a temporary home and checks how settings and themes are found, read, handed
 * out and written back. Settings are read when a manager is constructed, so a test puts its file
 * in place before that, or after it when Save is what should meet the file. From there AddModule
 * registers a module, Configure hands it its block, and Save merges the modules' values into what
 * config.json holds at that moment. Problems that do not stop the program wait as sentences until
 * TakeNotices hands them over. The two system-wide roots lie outside the temporary home, so tests
 * that depend on them being empty skip themselves.
 */
#include <gtest/gtest.h>
#include <pwd.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.hpp"
#include "support/TempHome.hpp"
#include "tools/config/ConfigManager.hpp"
#include "tools/config/Configurable.hpp"

namespace fs = boost::filesystem;
namespace pt = boost::property_tree;

namespace tarnel {
namespace {

using test::ReadFile;
using test::WriteFile;

// Counts the Configure calls, so a test can tell a module that was passed over from one that was
// configured. The inherited constructor takes the name of the module's block, which may be a
// dotted path such as "Nested.Inner".
class RecordingModule : public Configurable {
 public:
  using Configurable::Configurable;
  void Configure() override { ++configured; }
  int configured = 0;
};

using ConfigManagerTest = test::TempHome;

// These two roots are searched whatever HOME says. An entry installed there would join the
// results, so a test that expects an exact answer asks here first.
bool SystemRootsHold(const std::string& entry) {
  return fs::exists(fs::path("/usr/share/tarnel") / entry) ||
         fs::exists(fs::path("/usr/local/share/tarnel") / entry);
}

TEST_F(ConfigManagerTest, FirstStartCreatesTheUserDirectoriesAndSecondStartKeepsThem) {
  ConfigManager first;
  for (const fs::path& directory :
       {ConfigFolder(), DataFolder() / "pieces", DataFolder() / "boards", StateFolder() / "logs"}) {
    EXPECT_TRUE(fs::is_directory(directory)) << directory;
  }
  // Starting does not write settings. That matters because an existing config.json hides the
  // defaults of the data roots, so one made at the start would shut them out from then on.
  EXPECT_FALSE(fs::exists(ConfigFolder() / "config.json"));
  EXPECT_EQ(first.GetLogPath(), StateFolder() / "logs");
  EXPECT_EQ(first.GetStateFolder(), StateFolder());
  // One root is derived from the running program, here the test binary itself: dropping the file
  // name and its folder and adding share/tarnel turns /a/bin/x into /a/share/tarnel.
  const fs::path testBinary = fs::read_symlink("/proc/self/exe");
  const std::vector<fs::path> roots{DataFolder(),
                                    testBinary.parent_path().parent_path() / "share/tarnel",
                                    "/usr/share/tarnel", "/usr/local/share/tarnel", "assets"};
  EXPECT_EQ(first.GetRoots(), roots);

  // Planted between two starts, so that a second start which cleared or remade the folders would
  // lose it.
  WriteFile(DataFolder() / "pieces" / "mine.png", "kept");
  ConfigManager second;
  EXPECT_EQ(ReadFile(DataFolder() / "pieces" / "mine.png"), "kept");
}

// The order of the roots is their precedence, so whole lists are compared, not just their members.
TEST(DataRootsTest, PutTheExecutablesInstallationAfterTheUserDirectory) {
  const fs::path user = "/home/u/.local/share/tarnel";
  const std::vector<fs::path> fixed{"/usr/share/tarnel", "/usr/local/share/tarnel", "assets"};
  struct Case {
    const char* executable;
    const char* installed;  // the root between the user's and the fixed ones, if any
  };
  // "/opt/x/bin/tarnel" gives "/opt/x/share/tarnel", and "bin/../bin" has to be normalised before
  // the two last parts are dropped. For /usr and /usr/local the derived root is one of the fixed
  // ones and must not be listed twice. An empty or relative path gives no installation root.
  const std::vector<Case> cases = {
      {"/opt/x/bin/tarnel", "/opt/x/share/tarnel"},
      {"/tmp/prefix/bin/../bin/tarnel", "/tmp/prefix/share/tarnel"},
      {"/usr/bin/tarnel", nullptr},
      {"/usr/local/bin/tarnel", nullptr},
      {"", nullptr},
      {"bin/tarnel", nullptr},
  };
  for (const Case& c : cases) {
    std::vector<fs::path> expected{user};
    if (c.installed != nullptr) {
      expected.emplace_back(c.installed);
    }
    expected.insert(expected.end(), fixed.begin(), fixed.end());
    EXPECT_EQ(DataRoots(user, c.executable), expected) << c.executable;
  }
}

TEST_F(ConfigManagerTest, ReadsConfigJsonOrElseTheFirstRootDefault) {
  const std::string blockOf = R"({"M": {"k": "%"}})";
  // Works on a copy, so the pattern still holds its '%' for the next call: config("json") gives
  // {"M": {"k": "json"}}. The deduced return type is a plain string, so the reference that replace
  // returns to the local text does not escape.
  auto config = [&](const std::string& value) {
    std::string text = blockOf;
    return text.replace(text.find('%'), 1, value);
  };
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;  // relative to HOME
    std::optional<std::string> expected;       // the value module "M" gets, if configured
  };
  // A default is a file named "config", without an extension. The first file found serves alone
  // and nothing is merged: a config.json that holds just "Other" leaves "M" unconfigured, although
  // the user's default has a block for it.
  const std::vector<Case> cases = {
      {"no file at all", {}, std::nullopt},
      {"config.json", {{".config/tarnel/config.json", config("json")}}, "json"},
      {"user default", {{".local/share/tarnel/config", config("user")}}, "user"},
      {"config.json hides the defaults",
       {{".config/tarnel/config.json", R"({"Other": {"k": "x"}})"},
        {".local/share/tarnel/config", config("user")}},
       std::nullopt},
      {"user root before assets",
       {{".local/share/tarnel/config", config("user")}, {"work/assets/config", config("assets")}},
       "user"},
      {"assets default", {{"work/assets/config", config("assets")}}, "assets"},
      {"the name config.json is not a default",
       {{"work/assets/config.json", config("x")}},
       std::nullopt},
  };
  if (SystemRootsHold("config")) {
    GTEST_SKIP() << "a system data root holds a default configuration";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one home, so what the case before wrote has to go, the assets in the working
    // directory included.
    RemoveProgramFolders();
    fs::remove_all(Home / "work" / "assets");
    for (const auto& [file, text] : c.files) {
      WriteFile(Home / file, text);
    }
    // Taken before the manager exists, so the check at the end covers both its construction and
    // Configure: neither may create or remove config.json.
    const bool hadConfigJson = fs::exists(ConfigFolder() / "config.json");

    ConfigManager manager;
    RecordingModule module("M");
    manager.AddModule(&module);
    manager.Configure();

    EXPECT_EQ(module.configured, c.expected ? 1 : 0);
    if (c.expected) {
      EXPECT_EQ(module.ConfGet("k"), *c.expected);
    }
    EXPECT_EQ(fs::exists(ConfigFolder() / "config.json"), hadConfigJson);
  }
}

// A home that is missing is made with its parents; a folder that cannot be made leaves the
// program on its defaults, and says so once.
TEST_F(ConfigManagerTest, AFolderThatCannotBeMadeIsToldOnceAndTheDefaultsServe) {
  // A plain file in the folder's place makes its creation fail whatever rights the test runs with,
  // which a permission bit would not do for root.
  for (const fs::path& blocker : {ConfigFolder(), StateFolder() / "logs"}) {
    SCOPED_TRACE(blocker.string());
    RemoveProgramFolders();
    fs::create_directories(blocker.parent_path());
    WriteFile(blocker, "a plain file");
    ConfigManager manager;
    const std::vector<std::string> notices = manager.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    // A result of 0 from rfind with position 0 means "starts with". The system's own reason
    // follows the open parenthesis and is left unchecked; the next check picks the sentence up
    // after it.
    EXPECT_EQ(
        notices[0].rfind("Tarnel cannot write to the folder \"" + blocker.string() + "\" (", 0), 0u)
        << notices[0];
    EXPECT_NE(notices[0].find("): it runs with its default settings and keeps none."),
              std::string::npos)
        << notices[0];
    EXPECT_EQ(manager.TakeNotices(), std::vector<std::string>{});
    // Save may report a problem here through its return value, but the missing folder must not
    // turn into an exception.
    EXPECT_NO_THROW(manager.Save());
  }
  // Two levels are missing, so the manager has to make the parents too. Home still names the
  // temporary directory, as it does not follow the variable.
  setenv("HOME", (Home / "absent" / "deeper").c_str(), 1);
  ConfigManager made;
  EXPECT_EQ(made.TakeNotices(), std::vector<std::string>{});
  EXPECT_TRUE(
      fs::is_directory(Home / "absent" / "deeper" / ".local" / "state" / "tarnel" / "logs"));
}

TEST_F(ConfigManagerTest, InvalidJsonRaisesTheParserErrorNamingTheFileAndLeavesItAlone) {
  // The text ends inside the objects, so the parser runs into the end of the input.
  const std::string broken = "{\"BoardPanel\": {\"EngineMoveTime\": \"1000\",\n";
  for (const fs::path& file :
       {ConfigFolder() / "config.json", Home / "work" / "assets" / "config"}) {
    SCOPED_TRACE(file.string());
    RemoveProgramFolders();
    fs::remove_all(Home / "work" / "assets");
    WriteFile(file, broken);
    try {
      ConfigManager manager;
      // Reached only if the constructor returns, which would mean that the broken file was passed
      // over in silence.
      ADD_FAILURE() << "no error raised";
    } catch (const pt::json_parser_error& error) {
      // Just the last part is compared: the assets root is relative to the working directory,
      // while the path built here is absolute.
      EXPECT_EQ(fs::path(error.filename()).filename(), file.filename());
      EXPECT_FALSE(error.message().empty());
    }
    EXPECT_EQ(ReadFile(file), broken);
  }
}

TEST(HomeDirectoryTest, TakesHomeOrElseThePasswordDatabase) {
  // The field pw_dir is a pointer to mutable char, to which a string literal does not convert, so
  // the directories live in arrays.
  char accountDir[] = "/home/account";
  char emptyDir[] = "";
  passwd account{};
  account.pw_dir = accountDir;
  passwd accountWithoutDir{};
  accountWithoutDir.pw_dir = emptyDir;

  EXPECT_EQ(HomeDirectory("/home/variable", &account), fs::path("/home/variable"));
  // An empty HOME counts as an unset one. An account with an empty directory counts as none, and
  // with nothing left to take, the function throws instead of returning an empty path.
  EXPECT_EQ(HomeDirectory("", &account), fs::path("/home/account"));
  EXPECT_EQ(HomeDirectory(nullptr, &account), fs::path("/home/account"));
  EXPECT_THROW(HomeDirectory(nullptr, nullptr), std::runtime_error);
  EXPECT_THROW(HomeDirectory("", &accountWithoutDir), std::runtime_error);
}

TEST_F(ConfigManagerTest, ListsThemesOfEveryRootInRootOrderSortedByName) {
  if (SystemRootsHold("pieces") || SystemRootsHold("boards")) {
    GTEST_SKIP() << "a system data root holds themes";
  }
  ConfigManager manager;
  EXPECT_TRUE(manager.ListPiecesThemes().empty());

  // The names tell the ordering apart from a plain byte order, which would put "Classic" first and
  // "a10" before "a9". Expected are numbers compared by value, letter case ignored, and the name
  // that is not valid UTF-8 at the end, still listed with its byte unchanged.
  for (const char* name : {"b.png", "Classic", "a10.png", "a9.png", "\xff.png"}) {
    WriteFile(DataFolder() / "pieces" / name, "");
  }
  // A theme may be a folder as well as a file. These paths are relative to the working directory,
  // as is the root "assets", so the results come back relative too. The name b.png is in both
  // roots and is listed for both.
  fs::create_directories("assets/pieces/classic");
  WriteFile("assets/pieces/b.png", "");
  WriteFile("assets/boards/green.png", "");

  const std::string user = (DataFolder() / "pieces").string() + "/";
  EXPECT_EQ(manager.ListPiecesThemes(),
            (std::vector<std::string>{user + "a9.png", user + "a10.png", user + "b.png",
                                      user + "Classic", user + "\xff.png", "assets/pieces/b.png",
                                      "assets/pieces/classic"}));
  EXPECT_EQ(manager.ListBoardThemes(), std::vector<std::string>{"assets/boards/green.png"});

  // A theme folder that cannot be read is left out and told once; the other roots serve.
  fs::remove_all("assets/boards");
  // Listing a plain file as a folder fails with "Not a directory", the reason the notice quotes
  // below.
  WriteFile("assets/boards", "not a directory");
  WriteFile(DataFolder() / "boards" / "mine.png", "");
  const std::vector<std::string> mine{(DataFolder() / "boards" / "mine.png").string()};
  EXPECT_EQ(manager.ListBoardThemes(), mine);
  // Listed twice on purpose: the failure occurs both times, yet a single notice may come out.
  EXPECT_EQ(manager.ListBoardThemes(), mine);
  EXPECT_EQ(manager.TakeNotices(),
            std::vector<std::string>{"The themes in \"assets/boards\" cannot be read (Not a "
                                     "directory): they are left out."});
}

TEST_F(ConfigManagerTest, ManyUserThemesGiveWayToTheBundledOnes) {
  if (SystemRootsHold("pieces")) {
    GTEST_SKIP() << "a system data root holds themes";
  }
  // Counting from 1000 keeps the names equally long, from mine1000 to mine1149, so their order is
  // the same by text and by number.
  for (int n = 0; n < 150; ++n) {
    WriteFile(DataFolder() / "pieces" / ("mine" + std::to_string(1000 + n) + ".png"), "");
  }
  for (const char* name : {"wood.png", "glass.png"}) {
    WriteFile(fs::path("assets/pieces") / name, "");
  }
  ConfigManager manager;
  test::LogCapture log;

  // With a limit of 100 the two bundled themes keep their places and 98 remain for the user's:
  // mine1000 to mine1097, at index 97. The other 150 - 98 = 52 are left out, which is the number
  // the log gives.
  const std::vector<std::string> themes = manager.ListPiecesThemes(100);

  ASSERT_EQ(themes.size(), 100u);
  EXPECT_EQ(themes.front(), (DataFolder() / "pieces" / "mine1000.png").string());
  EXPECT_EQ(themes[97], (DataFolder() / "pieces" / "mine1097.png").string());
  EXPECT_EQ(std::vector<std::string>(themes.end() - 2, themes.end()),
            (std::vector<std::string>{"assets/pieces/glass.png", "assets/pieces/wood.png"}));
  EXPECT_NE(log.Text().find("52 of the 150 entries of \"" + (DataFolder() / "pieces").string() +
                            "\" are left out"),
            std::string::npos)
      << log.Text();
  // Without an argument the limit is wide enough for all 150 + 2 entries.
  EXPECT_EQ(manager.ListPiecesThemes().size(), 152u);
}

TEST_F(ConfigManagerTest, ConfigureHandsEachRegisteredModuleItsBlock) {
  WriteFile(ConfigFolder() / "config.json",
            R"({"Panel": {"k": "v"}, "Nested": {"Inner": {"k": "deep"}}, "Unused": {"x": "y"}})");
  ConfigManager manager;
  RecordingModule panel("Panel");
  // The dot leads into the nested object, so this module gets the block of "Inner" and not that of
  // "Nested".
  RecordingModule nested("Nested.Inner");
  RecordingModule absent("Absent");
  // A module without a block in the file is not called and keeps the values it had, so values set
  // before Configure act as its defaults.
  absent.ConfSet("own", "kept");
  manager.AddModule(&panel);
  manager.AddModule(&nested);
  manager.AddModule(&absent);
  // Registered a second time, the module is configured twice. The manager does not filter
  // duplicates, and its list of keys still holds "k" once.
  manager.AddModule(&panel);

  manager.Configure();

  EXPECT_EQ(panel.configured, 2);
  EXPECT_EQ(panel.ConfList(), std::vector<std::string>{"k"});
  EXPECT_EQ(panel.ConfGet("k"), "v");
  EXPECT_EQ(nested.configured, 1);
  EXPECT_EQ(nested.ConfGet("k"), "deep");
  EXPECT_EQ(absent.configured, 0);
  EXPECT_EQ(absent.ConfGet("own"), "kept");
}

TEST_F(ConfigManagerTest, SaveWritesEveryModuleBlockAndKeepsEverythingElse) {
  WriteFile(ConfigFolder() / "config.json", R"({"Unused": {"x": "y"}, "Panel": {"old": "1"}})");
  // This manager has read the first version of the file. "Added" comes in later, so it survives
  // only if Save reads the file again instead of writing back what was read at the start.
  ConfigManager manager;
  RecordingModule panel("Panel");
  panel.ConfSet("EngineMoveTime", "500");
  RecordingModule nested("Nested.Inner");
  nested.ConfSet("k", "deep");
  manager.AddModule(&panel);
  manager.AddModule(&nested);
  // Written by hand while the program runs.
  WriteFile(ConfigFolder() / "config.json",
            R"({"Unused": {"x": "y"}, "Panel": {"old": "1"}, "Added": {"z": ["1", "2"]}})");

  EXPECT_EQ(manager.Save(), std::nullopt);

  pt::ptree written;
  pt::read_json((ConfigFolder() / "config.json").string(), written);
  EXPECT_EQ(written.get<std::string>("Unused.x"), "y");
  EXPECT_EQ(written.get<std::string>("Panel.EngineMoveTime"), "500");
  // Keys are merged within a block as well: "old" is in the file but not set in the module, and it
  // stays beside the new key.
  EXPECT_EQ(written.get<std::string>("Panel.old"), "1");
  EXPECT_EQ(written.get_child("Added.z").size(), 2u);
  EXPECT_EQ(written.get<std::string>("Nested.Inner.k"), "deep");
  const std::string text = ReadFile(ConfigFolder() / "config.json");
  EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 5) << "not pretty-printed: " << text;
  // The distance from the first entry to the end iterator is the number of entries in the folder,
  // so 1 means config.json alone.
  EXPECT_EQ(std::distance(fs::directory_iterator(ConfigFolder()), fs::directory_iterator()), 1)
      << "a temporary file was left beside config.json";

  ConfigManager restarted;
  RecordingModule panelAgain("Panel");
  restarted.AddModule(&panelAgain);
  restarted.Configure();
  EXPECT_EQ(panelAgain.ConfGet("EngineMoveTime"), "500");

  panel.ConfSet("EngineMoveTime", "700");
  // A removed module is no longer written, but its block stays in the file. Removing a module is
  // not a way to delete its settings.
  manager.RemoveModule(&nested);
  EXPECT_EQ(manager.Save(), std::nullopt);
  pt::read_json((ConfigFolder() / "config.json").string(), written);
  EXPECT_EQ(written.get<std::string>("Panel.EngineMoveTime"), "700");
  EXPECT_EQ(written.get<std::string>("Nested.Inner.k"), "deep");
}

TEST_F(ConfigManagerTest, SaveCreatesTheFileOrWritesThroughALinkKeepingThePermissions) {
  {
    // No config.json exists yet, so this Save has to create it; the manager below then reads it
    // back as a new start would.
    ConfigManager manager;
    RecordingModule panel("Panel");
    panel.ConfSet("k", "first");
    manager.AddModule(&panel);
    EXPECT_EQ(manager.Save(), std::nullopt);
  }
  ConfigManager first;
  RecordingModule saved("Panel");
  first.AddModule(&saved);
  first.Configure();
  EXPECT_EQ(saved.ConfGet("k"), "first");

  fs::remove(ConfigFolder() / "config.json");
  const fs::path real = Home / "dotfiles" / "tarnel.json";
  WriteFile(real, R"({"Mine": {"a": "b"}})");
  // Owner-only rights are narrower than those a new file usually gets, so a file made anew in its
  // place would show up in the last check.
  fs::permissions(real, fs::owner_read | fs::owner_write);
  fs::create_directories(ConfigFolder());
  fs::create_symlink(real, ConfigFolder() / "config.json");
  ConfigManager manager;
  RecordingModule panel("Panel");
  panel.ConfSet("k", "v");
  manager.AddModule(&panel);

  EXPECT_EQ(manager.Save(), std::nullopt);

  // Renaming a new file over config.json would replace the link and leave its target stale, so the
  // write has to go to the file the link leads to.
  EXPECT_TRUE(fs::is_symlink(ConfigFolder() / "config.json"));
  pt::ptree written;
  pt::read_json(real.string(), written);
  EXPECT_EQ(written.get<std::string>("Mine.a"), "b");
  EXPECT_EQ(written.get<std::string>("Panel.k"), "v");
  EXPECT_EQ(fs::status(real).permissions(), fs::owner_read | fs::owner_write);
}

// Nothing is lost: a file that cannot be written or read is left as it is, and the caller
// gets the sentence.
TEST_F(ConfigManagerTest, SaveThatFailsSaysWhyAndLeavesTheFileAlone) {
  const fs::path file = ConfigFolder() / "config.json";
  // Shared with the cases by reference: the loop resets it to "v", a case may change it in make,
  // and only then is it set in the module.
  std::string panelSetting;
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string reason;
  };
  // A dangling link fails on writing, since the folder of its target does not exist. The byte 0xff
  // cannot occur in UTF-8, so the last case is caught when the new text is read back, before it
  // could take the place of the old file.
  const std::vector<Case> cases = {
      {"a directory", [&] { fs::create_directory(file); },
       "it cannot be read (it is not a regular file)"},
      {"broken since the start", [&] { WriteFile(file, "{\"Panel\": "); }, "it cannot be read ("},
      {"a link to nowhere", [&] { fs::create_symlink(Home / "absent" / "c.json", file); },
       "No such file or directory"},
      {"a value that is not UTF-8",
       [&] {
         WriteFile(file, R"({"Panel": {"k": "v"}})");
         panelSetting = "\xff.png";
       },
       "what would be written could not be read back (invalid code sequence)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveProgramFolders();
    ConfigManager manager;
    RecordingModule panel("Panel");
    panelSetting = "v";
    manager.AddModule(&panel);
    // Runs after the manager is constructed, which therefore finds no file and does not throw. It
    // is Save that meets the obstacle.
    c.make();
    panel.ConfSet("k", panelSetting);
    // The directory and the dangling link are not regular files and count as empty text, so
    // ReadFile is called only where there is something to read.
    const std::string before = fs::is_regular_file(file) ? ReadFile(file) : "";
    test::LogCapture log;

    const std::optional<std::string> problem = manager.Save();

    ASSERT_TRUE(problem);
    EXPECT_EQ(
        problem->rfind("The settings cannot be saved to \"" + file.string() + "\": " + c.reason, 0),
        0u)
        << *problem;
    // The caller and the log get the same sentence, and the log gets it once, as an error.
    EXPECT_EQ(log.Program(boost::log::trivial::error), std::vector<std::string>{*problem});
    EXPECT_EQ(fs::is_regular_file(file) ? ReadFile(file) : "", before);
    EXPECT_EQ(std::distance(fs::directory_iterator(ConfigFolder()), fs::directory_iterator()), 1);
  }
}

TEST_F(ConfigManagerTest, RefusesAFileTooDeepTooLongOrNoFileBeforeParsingIt) {
  const fs::path file = ConfigFolder() / "config.json";
  // The object is one level and the arrays make up the rest: nested(3) gives {"a":[[]]}. So
  // nested(64) stays just within the limit and nested(65) is one over it.
  auto nested = [](int levels) {
    return "{\"a\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
  };
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string message;  // empty: the file is read
  };
  // The 500 brackets are text, so the depth count has to skip strings, and the escaped quote must
  // not end the string early. In the next case two braces around 2^20 = 1048576 blanks make
  // 1048578 bytes, two over the limit.
  const std::vector<Case> cases = {
      {"40000 levels", [&] { WriteFile(file, nested(40000)); },
       "its objects and arrays are nested 40000 levels deep, more than the limit of 64"},
      {"65 levels", [&] { WriteFile(file, nested(65)); },
       "its objects and arrays are nested 65 levels deep, more than the limit of 64"},
      {"64 levels", [&] { WriteFile(file, nested(64)); }, ""},
      {"brackets in a string",
       [&] { WriteFile(file, R"({"a": ")" + std::string(500, '[') + R"(\"{"})"); }, ""},
      {"over a megabyte", [&] { WriteFile(file, "{" + std::string(1 << 20, ' ') + "}"); },
       "it is 1048578 bytes long, more than the limit of 1048576 bytes"},
      {"a directory", [&] { fs::create_directories(file); }, "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveProgramFolders();
    c.make();
    try {
      ConfigManager manager;
      // An empty message marks a case that should be read. For the others, getting here means that
      // the limit did not hold, and this comparison fails.
      EXPECT_EQ(c.message, "") << "the file was read";
    } catch (const pt::json_parser_error& error) {
      EXPECT_EQ(error.filename(), file.string());
      EXPECT_EQ(error.message(), c.message);
    }
  }
}

}  // namespace
}  // namespace tarnel
