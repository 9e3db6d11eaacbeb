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
// for a byte on go, then makes its change and saves.
class Window {
 public:
  explicit Window(const std::function<void(Module& panel, Module& themes)>& change) {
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
      change(panel, themes);
      ok = ok && !manager.Save();
      _exit(ok ? 0 : 1);
    }
    close(readyPipe[1]);
    close(goPipe[0]);
    Ready = readyPipe[0];
    Go = goPipe[1];
  }
  ~Window() {
    close(Ready);
    close(Go);
  }

  void WaitReady() {
    char byte;
    ASSERT_EQ(read(Ready, &byte, 1), 1);
  }
  void SaveAndEnd() {
    const char byte = 'g';
    ASSERT_EQ(write(Go, &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(Pid, &status, 0), Pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

 private:
  pid_t Pid;
  int Ready;
  int Go;
};

using TwoWindowsTest = test::TempHome;

// A flips the board, B changes the pieces: each Save writes its own change on top of the
// other's, and neither undoes the other's.
TEST_F(TwoWindowsTest, EachSaveWritesOnlyWhatItsWindowChanged) {
  test::WriteFile(UserRoot() / "config.json",
                  R"({"Panel": {"Orientation": "white", "Sound": "on"},
                      "Themes": {"Pieces": "cburnett.png", "Board": "wood.png"}})");
  Window a([](Module& panel, Module&) { panel.ConfSet("Orientation", "black"); });
  Window b([](Module&, Module& themes) { themes.ConfSet("Pieces", "merida.png"); });
  a.WaitReady();
  b.WaitReady();
  a.SaveAndEnd();
  b.SaveAndEnd();

  pt::ptree written;
  pt::read_json((UserRoot() / "config.json").string(), written);
  EXPECT_EQ(written.get<std::string>("Panel.Orientation"), "black");
  EXPECT_EQ(written.get<std::string>("Panel.Sound"), "on");
  EXPECT_EQ(written.get<std::string>("Themes.Pieces"), "merida.png");
  EXPECT_EQ(written.get<std::string>("Themes.Board"), "wood.png");
}

}  // namespace
}  // namespace tarnel
