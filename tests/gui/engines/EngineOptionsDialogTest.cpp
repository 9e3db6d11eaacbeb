#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <chrono>
#include <string>
#include <thread>

#include "gui/engines/EngineOptionsDialog.hpp"

namespace tarnel::gui {
namespace {

// An engine that announces the options the board sets itself, a combo without values, and
// `many` spins named "Knob 0", "Knob 1"...
std::string Script(int many) {
  std::string script =
      "uci: id name Many\n"
      "uci: option name UCI_Chess960 type check default false\n"
      "uci: option name Ponder type check default false\n"
      "uci: option name UCI_AnalyseMode type check default false\n"
      "uci: option name UCI_Opponent type string default <empty>\n"
      "uci: option name UCI_Elo type spin default 1500 min 1000 max 2800\n"
      "uci: option name EmptyCombo type combo default\n"
      "uci: option name Style type combo default Normal var Solid var Normal\n";
  return script + "uci: !repeat " + std::to_string(many) +
         " option name Knob # type spin default 0 min 0 max 99\n"
         "uci: uciok\nisready: readyok\n";
}

class EngineOptionsDialogTest : public ::testing::Test {
 protected:
  ~EngineOptionsDialogTest() override {
    if (Dialog != nullptr) {
      Dialog->Destroy();
    }
    ::unsetenv("TARNEL_ENGINE_SCRIPT");
  }

  // Opens the dialog on the engine and runs the event loop until its options are shown.
  void Open(int many, const engine::OptionValues& kept = {}) {
    ::setenv("TARNEL_ENGINE_SCRIPT", Script(many).c_str(), 1);
    Dialog = new EngineOptionsDialog(nullptr, KeptEngine{"Many", TARNEL_SCRIPTED_ENGINE, "", kept});
    auto* ok = dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel("&OK", Dialog));
    ASSERT_NE(ok, nullptr);
    const auto start = std::chrono::steady_clock::now();
    while (!ok->IsEnabled() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ok->IsEnabled()) << "the options were not shown";
  }

  wxWindow* Control(const std::string& name) const {
    return wxWindow::FindWindowByName(name, Dialog);
  }

  void PressOk() {
    wxCommandEvent press(wxEVT_BUTTON);
    wxWindow::FindWindowByLabel("&OK", Dialog)->GetEventHandler()->ProcessEvent(press);
  }

  EngineOptionsDialog* Dialog = nullptr;
};

// Options the board sets itself, and a combo that could take no value, have no control;
// the dialog can be confirmed and keeps what the user changed.
TEST_F(EngineOptionsDialogTest, LeavesOutWhatTheUserCannotSet) {
  Open(2);
  for (const char* name :
       {"UCI_Chess960", "Ponder", "UCI_AnalyseMode", "UCI_Opponent", "UCI_Elo", "EmptyCombo"}) {
    EXPECT_EQ(Control(name), nullptr) << name;
  }
  ASSERT_NE(Control("Style"), nullptr);
  auto* knob = dynamic_cast<wxSpinCtrl*>(Control("Knob 1"));
  ASSERT_NE(knob, nullptr);
  knob->SetValue(7);
  PressOk();
  EXPECT_EQ(Dialog->GetValues(), (engine::OptionValues{{"Knob 1", "7"}}));
}

// With thousands of options, controls are made for one page of them; the finder brings any
// other into view, and a value changed before a search is kept with the ones after it.
TEST_F(EngineOptionsDialogTest, MakesControlsForAPageOfManyOptions) {
  Open(10000, {{"Knob 9999", "5"}});
  EXPECT_NE(Control("Knob 0"), nullptr);
  EXPECT_EQ(Control("Knob 9999"), nullptr);
  // A row is a name and a control.
  EXPECT_EQ(Control("Knob 0")->GetParent()->GetChildren().size(),
            2 * EngineOptionsDialog::kRowsShown);
  // Style comes first, then the knobs.
  const std::size_t knobs = EngineOptionsDialog::kRowsShown - 1;
  EXPECT_NE(Control("Knob " + std::to_string(knobs - 1)), nullptr);
  EXPECT_EQ(Control("Knob " + std::to_string(knobs)), nullptr);
  dynamic_cast<wxSpinCtrl*>(Control("Knob 3"))->SetValue(9);

  wxTextCtrl* finder = nullptr;
  for (wxWindow* window : Dialog->GetChildren()) {
    finder = finder != nullptr ? finder : dynamic_cast<wxTextCtrl*>(window);
  }
  ASSERT_NE(finder, nullptr) << "no field finds options by name";
  finder->SetValue("Knob 9999");
  auto* last = dynamic_cast<wxSpinCtrl*>(Control("Knob 9999"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetValue(), 5);
  EXPECT_EQ(Control("Knob 3"), nullptr);
  last->SetValue(6);
  PressOk();
  EXPECT_EQ(Dialog->GetValues(), (engine::OptionValues{{"Knob 3", "9"}, {"Knob 9999", "6"}}));
}

}  // namespace
}  // namespace tarnel::gui
