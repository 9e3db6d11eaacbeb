#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/property_tree/json_parser.hpp>
#include <functional>
#include <string>

#include "support/TempHome.hpp"
#include "tools/config/ConfigManager.hpp"
#include "tools/config/Configurable.hpp"

namespace pt = boost::property_tree;

namespace tarnel {
namespace {

class Module : public Configurable {
 public:
  using Configurable::Configurable;
};

// A window in a process of its own: it reads the configuration, says so on ready, waits
// for a byte on go, then makes its change (saving as it likes) and saves.
class Window {
 public:
  using Change = std::function<void(ConfigManager& manager, Module& panel, Module& themes)>;
  explicit Window(const Change& change) {
    int readyPipe[2];
    int goPipe[2];
    EXPECT_EQ(pipe(readyPipe), 0);
    EXPECT_EQ(pipe(goPipe), 0);
    Pid = fork();
    if (Pid == 0) {
      ConfigManager manager;
      Module panel("Panel");
      Module themes("Themes");
      manager.AddModule(&panel);
      manager.AddModule(&themes);
      manager.Configure();
      char byte = 'r';
      bool ok = write(readyPipe[1], &byte, 1) == 1 && read(goPipe[0], &byte, 1) == 1;
      change(manager, panel, themes);
      ok = ok && !manager.Save();
      _exit(ok ? 0 : 1);
    }
    close(readyPipe[1]);
    close(goPipe[0]);
    Ready = readyPipe[0];
    GoFd = goPipe[1];
  }
  ~Window() {
    close(Ready);
    close(GoFd);
  }

  void WaitReady() {
    char byte;
    ASSERT_EQ(read(Ready, &byte, 1), 1);
  }
  void SaveAndEnd() {
    Go();
    End();
  }
  void Go() {
    const char byte = 'g';
    ASSERT_EQ(write(GoFd, &byte, 1), 1);
  }
  void End() {
    int status = 0;
    ASSERT_EQ(waitpid(Pid, &status, 0), Pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

 private:
  pid_t Pid;
  int Ready;
  int GoFd;
};

using TwoWindowsTest = test::TempHome;

// A flips the board, B changes the pieces: each Save writes its own change on top of the
// other's, and neither undoes the other's.
TEST_F(TwoWindowsTest, EachSaveWritesOnlyWhatItsWindowChanged) {
  test::WriteFile(ConfigFolder() / "config.json",
                  R"({"Panel": {"Orientation": "white", "Sound": "on"},
                      "Themes": {"Pieces": "cburnett.png", "Board": "wood.png"}})");
  Window a([](ConfigManager&, Module& panel, Module&) { panel.ConfSet("Orientation", "black"); });
  Window b([](ConfigManager&, Module&, Module& themes) { themes.ConfSet("Pieces", "merida.png"); });
  a.WaitReady();
  b.WaitReady();
  a.SaveAndEnd();
  b.SaveAndEnd();

  pt::ptree written;
  pt::read_json((ConfigFolder() / "config.json").string(), written);
  EXPECT_EQ(written.get<std::string>("Panel.Orientation"), "black");
  EXPECT_EQ(written.get<std::string>("Panel.Sound"), "on");
  EXPECT_EQ(written.get<std::string>("Themes.Pieces"), "merida.png");
  EXPECT_EQ(written.get<std::string>("Themes.Board"), "wood.png");
}

// Saves at the same moment, over and over: each builds on the file the other wrote, and the
// last change of each is there at the end.
TEST_F(TwoWindowsTest, SavesAtOnceKeepEachOthersChanges) {
  constexpr int kSaves = 40;
  const auto saveOften = [](const char* key) {
    return [key](ConfigManager& manager, Module& panel, Module&) {
      for (int n = 1; n < kSaves; ++n) {
        panel.ConfSet(key, std::to_string(n));
        manager.Save();
      }
      panel.ConfSet(key, std::to_string(kSaves));
    };
  };
  Window a(saveOften("A"));
  Window b(saveOften("B"));
  a.WaitReady();
  b.WaitReady();
  a.Go();
  b.Go();
  a.End();
  b.End();

  pt::ptree written;
  pt::read_json((ConfigFolder() / "config.json").string(), written);
  EXPECT_EQ(written.get<std::string>("Panel.A"), std::to_string(kSaves));
  EXPECT_EQ(written.get<std::string>("Panel.B"), std::to_string(kSaves));
}

}  // namespace
}  // namespace tarnel
