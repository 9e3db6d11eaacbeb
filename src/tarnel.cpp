// The entry of the board: sets up logging and the configuration, then opens the main window.

#include <malloc.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <boost/property_tree/detail/file_parser_error.hpp>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "base/Translation.hpp"
#include "base/log.hpp"
#include "engine/EngineGroups.hpp"
#include "gui/CommandLine.hpp"
#include "gui/DisplayLoss.hpp"
#include "gui/MainFrame.hpp"
#include "gui/ModalDialogs.hpp"
#include "gui/ProgramIcon.hpp"
#include "gui/StartOptions.hpp"
#include "gui/Translations.hpp"
#include "gui/board/BoardPanel.hpp"
#include "gui/board/controller/DrawingToolBox.hpp"
#include "tools/TarnelInstance.hpp"

namespace {

// A sentence for the person who started the program. File-system errors name their file
// already; a parser error is told with its file, its message and its line.
std::string StartupErrorText(const std::exception& error) {
  const std::string intro = tarnel::Translated("Tarnel cannot start:") + " ";
  const auto* parser = dynamic_cast<const boost::property_tree::file_parser_error*>(&error);
  if (parser == nullptr) {
    return intro + error.what();
  }
  std::string text = intro + tarnel::Filled(tarnel::Translated("the configuration file \"%1%\" "
                                                               "cannot be read: %2%"),
                                            {parser->filename(), parser->message()});
  if (parser->line() > 0) {
    text +=
        " " + tarnel::Filled(tarnel::Translated("(line %1%)"), {std::to_string(parser->line())});
  }
  return text + ".";
}

// Squares of 76 pixels (at least 64) on a 1280 x 1024 screen, with the menu and status bars
// and the move list beside the board.
const wxSize kWindowSize(860, 700);

// The first window's place and size: kWindowSize 50 pixels in from the work area's corner,
// both made smaller where the screen is (800 x 600, say).
wxRect FirstWindowPlace() {
  const wxRect area = wxDisplay(0u).GetClientArea();
  const wxSize size(std::min(kWindowSize.x, area.width), std::min(kWindowSize.y, area.height));
  return wxRect(area.GetTopLeft() +
                    wxPoint(std::min(50, area.width - size.x), std::min(50, area.height - size.y)),
                size);
}

// The options main read from the command line: wxWidgets creates the application object
// itself, so OnInit finds them here.
tarnel::gui::StartOptions TheStartOptions;

// SIGINT, SIGTERM and SIGHUP close the window as its Quit does, so that the engine is sent
// "quit" and the game is kept as at any close. The toolkit hands the signal to the event
// loop; from then on a further signal, should the close not end the program, ends every
// engine and the program at once.
extern "C" void EndAtOnce(int signal) {
  tarnel::engine::EndEveryEngine();
  ::_exit(128 + signal);
}

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

tarnel::gui::ModalDialogs TheModalDialogs;

// A dialog open is ended first, as its Cancel would; the window closes on a turn of the
// loop that runs no dialog, since closing it inside one would free the dialog in use. The
// idle event comes once a turn, in a dialog's loop too, so that its end is seen.
void CloseWhenNoDialogIsOpen(wxIdleEvent& event) {
  if (TheModalDialogs.EndAll()) {
    event.RequestMore();
    return;
  }
  wxTheApp->Unbind(wxEVT_IDLE, CloseWhenNoDialogIsOpen);
  if (wxWindow* window = wxTheApp->GetTopWindow()) {
    window->Close(true);
  } else {
    wxTheApp->ExitMainLoop();
  }
}

void CloseOnSignal(int) {
  for (const int signal : kEndSignals) {
    std::signal(signal, EndAtOnce);
  }
  BOOST_LOG_TRIVIAL(info) << "Asked to end by a signal; closing the window.";
  // As a menu command would, from the loop's next turn: the toolkit calls this while it
  // looks for idle work, when a closed window would not be destroyed.
  wxTheApp->Bind(wxEVT_IDLE, CloseWhenNoDialogIsOpen);
  wxWakeUpIdle();
}

}  // namespace

class TarnelApp : public wxApp {
 public:
  bool OnInit() override;
};

bool TarnelApp::OnInit() {
  try {
    tarnel::gui::UseTranslations();
    tarnel::TN_INIT_LOG(tarnel::TarnelInstance::GetConfigManager().GetLogPath());
    const auto& roots = tarnel::TarnelInstance::GetConfigManager().GetRoots();
    tarnel::gui::PreloadDefaultSheets(roots);
    const wxRect place = FirstWindowPlace();
    auto* frame =
        new tarnel::gui::MainFrame("Tarnel", place.GetTopLeft(), place.GetSize(), TheStartOptions);
    frame->SetIcons(tarnel::gui::ProgramIcons(roots));
    // Every configurable module has registered by now.
    tarnel::TarnelInstance::GetConfigManager().Configure();
    TheModalDialogs.Register();
    for (const int signal : kEndSignals) {
      SetSignalHandler(signal, CloseOnSignal);
    }
    tarnel::gui::EndEnginesOnDisplayLoss();
    frame->Show(true);
    frame->CallAfter(&tarnel::gui::MainFrame::Begin);
    // While the X server maps the window, the board finds what its first paint needs.
    frame->GetBoard()->PrepareLabels();
    return true;
  } catch (const std::exception& error) {
    const std::string text = StartupErrorText(error);
    std::cerr << text << std::endl;
    wxMessageBox(wxString::FromUTF8(text), _("Tarnel cannot start"), wxOK | wxICON_ERROR);
    return false;
  }
}

wxIMPLEMENT_APP_NO_MAIN(TarnelApp);

int main(int argc, char** argv) {
  // The few threads of the board and the toolkit share one heap: an arena of its own for
  // each would keep its pages resident for the little each allocates.
  mallopt(M_ARENA_MAX, 1);
  // Images of the piece sheets and their scaled tiles are made and dropped at the start: at a
  // fixed threshold each large one is mapped and given back when freed, instead of raising
  // the threshold and leaving its pages in the heap for good.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Engines are written to through pipes: a broken pipe must never end the program.
  std::signal(SIGPIPE, SIG_IGN);
  // Read before the toolkit starts, so that --help and --version need no display.
  const tarnel::gui::CommandLine commandLine = tarnel::gui::ParseCommandLine(argc, argv);
  std::cout << commandLine.Output;
  std::cerr << commandLine.Error;
  if (!commandLine.Start) {
    return commandLine.ExitStatus;
  }
  TheStartOptions = *commandLine.Start;
  // wxEntry gives -1 when the start failed.
  return wxEntry(argc, argv) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
