#include <gtest/gtest.h>
#include <pwd.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../TempHome.hpp"
#include "tools/config/ConfigManager.hpp"
#include "tools/config/Configurable.hpp"

namespace fs = boost::filesystem;
namespace pt = boost::property_tree;

namespace tarnel {
namespace {

class RecordingModule : public Configurable {
 public:
  using Configurable::Configurable;
  void Configure() override { ++configured; }
  int configured = 0;
};

using ConfigManagerTest = test::TempHome;

bool SystemRootsHold(const std::string& entry) {
  return fs::exists(fs::path("/usr/share/tarnel") / entry) ||
         fs::exists(fs::path("/usr/local/share/tarnel") / entry);
}

TEST_F(ConfigManagerTest, FirstStartCreatesTheUserDirectoriesAndSecondStartKeepsThem) {
  ConfigManager first;
  for (const char* directory : {"", "pieces", "boards", "logs"}) {
    EXPECT_TRUE(fs::is_directory(UserRoot() / directory)) << directory;
  }
  EXPECT_FALSE(fs::exists(UserRoot() / "config.json"));
  EXPECT_EQ(first.GetLogPath(), UserRoot() / "logs");
  const fs::path testBinary = fs::read_symlink("/proc/self/exe");
  const std::vector<fs::path> roots{UserRoot(),
                                    testBinary.parent_path().parent_path() / "share/tarnel",
                                    "/usr/share/tarnel", "/usr/local/share/tarnel", "assets"};
  EXPECT_EQ(first.GetRoots(), roots);

  WriteFile(UserRoot() / "pieces" / "mine.png", "kept");
  ConfigManager second;
  EXPECT_EQ(ReadFile(UserRoot() / "pieces" / "mine.png"), "kept");
}

TEST(DataRootsTest, PutTheExecutablesInstallationAfterTheUserDirectory) {
  const fs::path user = "/home/u/.tarnel";
  const std::vector<fs::path> fixed{"/usr/share/tarnel", "/usr/local/share/tarnel", "assets"};
  struct Case {
    const char* executable;
    const char* installed;  // the root between the user's and the fixed ones, if any
  };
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
  auto config = [&](const std::string& value) {
    std::string text = blockOf;
    return text.replace(text.find('%'), 1, value);
  };
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;  // relative to HOME
    std::optional<std::string> expected;       // the value module "M" gets, if configured
  };
  const std::vector<Case> cases = {
      {"no file at all", {}, std::nullopt},
      {"config.json", {{".tarnel/config.json", config("json")}}, "json"},
      {"user default", {{".tarnel/config", config("user")}}, "user"},
      {"config.json hides the defaults",
       {{".tarnel/config.json", R"({"Other": {"k": "x"}})"}, {".tarnel/config", config("user")}},
       std::nullopt},
      {"user root before assets",
       {{".tarnel/config", config("user")}, {"work/assets/config", config("assets")}},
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
    fs::remove_all(UserRoot());
    fs::remove_all(Home / "work" / "assets");
    for (const auto& [file, text] : c.files) {
      WriteFile(Home / file, text);
    }
    const bool hadConfigJson = fs::exists(UserRoot() / "config.json");

    ConfigManager manager;
    RecordingModule module("M");
    manager.AddModule(&module);
    manager.Configure();

    EXPECT_EQ(module.configured, c.expected ? 1 : 0);
    if (c.expected) {
      EXPECT_EQ(module.ConfGet("k"), *c.expected);
    }
    EXPECT_EQ(fs::exists(UserRoot() / "config.json"), hadConfigJson);
  }
}

TEST_F(ConfigManagerTest, DirectoriesThatCannotBeCreatedRaiseTheFileSystemError) {
  for (const fs::path& blocker : {Home / ".tarnel", Home / ".tarnel" / "logs"}) {
    SCOPED_TRACE(blocker.string());
    fs::remove_all(UserRoot());
    fs::create_directories(blocker.parent_path());
    WriteFile(blocker, "a plain file");
    EXPECT_THROW(ConfigManager(), fs::filesystem_error);
  }
  setenv("HOME", (Home / "absent").c_str(), 1);
  EXPECT_THROW(ConfigManager(), fs::filesystem_error);
  EXPECT_FALSE(fs::exists(Home / "absent"));
}

TEST_F(ConfigManagerTest, InvalidJsonRaisesTheParserErrorNamingTheFileAndLeavesItAlone) {
  const std::string broken = "{\"BoardPanel\": {\"EngineMoveTime\": \"1000\",\n";
  for (const fs::path& file :
       {Home / ".tarnel" / "config.json", Home / "work" / "assets" / "config"}) {
    SCOPED_TRACE(file.string());
    fs::remove_all(UserRoot());
    fs::remove_all(Home / "work" / "assets");
    WriteFile(file, broken);
    try {
      ConfigManager manager;
      ADD_FAILURE() << "no error raised";
    } catch (const pt::json_parser_error& error) {
      EXPECT_EQ(fs::path(error.filename()).filename(), file.filename());
      EXPECT_FALSE(error.message().empty());
    }
    EXPECT_EQ(ReadFile(file), broken);
  }
}

TEST(HomeDirectoryTest, TakesHomeOrElseThePasswordDatabase) {
  char accountDir[] = "/home/account";
  char emptyDir[] = "";
  passwd account{};
  account.pw_dir = accountDir;
  passwd accountWithoutDir{};
  accountWithoutDir.pw_dir = emptyDir;

  EXPECT_EQ(HomeDirectory("/home/variable", &account), fs::path("/home/variable"));
  EXPECT_EQ(HomeDirectory("", &account), fs::path("/home/account"));
  EXPECT_EQ(HomeDirectory(nullptr, &account), fs::path("/home/account"));
  EXPECT_THROW(HomeDirectory(nullptr, nullptr), std::runtime_error);
  EXPECT_THROW(HomeDirectory("", &accountWithoutDir), std::runtime_error);
}

TEST_F(ConfigManagerTest, ListsThemesOfEveryRootInRootOrder) {
  if (SystemRootsHold("pieces") || SystemRootsHold("boards")) {
    GTEST_SKIP() << "a system data root holds themes";
  }
  ConfigManager manager;
  EXPECT_TRUE(manager.ListPiecesThemes().empty());

  WriteFile(UserRoot() / "pieces" / "a.png", "");
  fs::create_directory(UserRoot() / "pieces" / "classic");
  fs::create_directories("assets/pieces/classic");
  WriteFile("assets/pieces/b.png", "");
  WriteFile("assets/boards/green.png", "");

  const std::vector<std::string> pieces = manager.ListPiecesThemes();
  ASSERT_EQ(pieces.size(), 4u);
  std::vector<std::string> user(pieces.begin(), pieces.begin() + 2);
  std::vector<std::string> assets(pieces.begin() + 2, pieces.end());
  std::sort(user.begin(), user.end());
  std::sort(assets.begin(), assets.end());
  EXPECT_EQ(user, (std::vector<std::string>{(UserRoot() / "pieces" / "a.png").string(),
                                            (UserRoot() / "pieces" / "classic").string()}));
  EXPECT_EQ(assets, (std::vector<std::string>{"assets/pieces/b.png", "assets/pieces/classic"}));
  EXPECT_EQ(manager.ListBoardThemes(), std::vector<std::string>{"assets/boards/green.png"});

  fs::remove_all("assets/boards");
  WriteFile("assets/boards", "not a directory");
  EXPECT_THROW(manager.ListBoardThemes(), fs::filesystem_error);
}

TEST_F(ConfigManagerTest, ConfigureHandsEachRegisteredModuleItsBlock) {
  WriteFile(UserRoot() / "config.json",
            R"({"Panel": {"k": "v"}, "Nested": {"Inner": {"k": "deep"}}, "Unused": {"x": "y"}})");
  ConfigManager manager;
  RecordingModule panel("Panel");
  RecordingModule nested("Nested.Inner");
  RecordingModule absent("Absent");
  absent.ConfSet("own", "kept");
  manager.AddModule(&panel);
  manager.AddModule(&nested);
  manager.AddModule(&absent);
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

TEST_F(ConfigManagerTest, SaveWritesEveryModuleBlockAndKeepsForeignKeys) {
  WriteFile(UserRoot() / "config.json", R"({"Unused": {"x": "y"}, "Panel": {"old": "1"}})");
  ConfigManager manager;
  RecordingModule panel("Panel");
  panel.ConfSet("EngineMoveTime", "500");
  RecordingModule nested("Nested.Inner");
  nested.ConfSet("k", "deep");
  manager.AddModule(&panel);
  manager.AddModule(&nested);

  manager.Save();

  pt::ptree written;
  pt::read_json((UserRoot() / "config.json").string(), written);
  EXPECT_EQ(written.get<std::string>("Unused.x"), "y");
  EXPECT_EQ(written.get<std::string>("Panel.EngineMoveTime"), "500");
  EXPECT_FALSE(written.get_optional<std::string>("Panel.old"));
  EXPECT_EQ(written.get<std::string>("Nested.Inner.k"), "deep");
  const std::string text = ReadFile(UserRoot() / "config.json");
  EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 5) << "not pretty-printed: " << text;

  ConfigManager restarted;
  RecordingModule panelAgain("Panel");
  restarted.AddModule(&panelAgain);
  restarted.Configure();
  EXPECT_EQ(panelAgain.ConfGet("EngineMoveTime"), "500");

  fs::remove(UserRoot() / "config.json");
  fs::create_directory(UserRoot() / "config.json");
  EXPECT_THROW(manager.Save(), pt::json_parser_error);
}

}  // namespace
}  // namespace tarnel
