// Starts the toolkit (the GTK connection to the X display) once, then runs every GUI test.
// Toolkit assertions fail the running test instead of opening a dialog, and toolkit log
// messages go to standard error.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

namespace {

void FailOnToolkitAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str(), line) << "wxWidgets assertion in " << func.utf8_str() << ": "
                                        << cond.utf8_str() << " " << msg.utf8_str();
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "Cannot start wxWidgets; the GUI tests need an X display (DISPLAY).\n");
    return 1;
  }
  wxSetAssertHandler(FailOnToolkitAssert);
  delete wxLog::SetActiveTarget(new wxLogStderr());
  wxLog::SetLogLevel(wxLOG_Info);
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}
