#pragma once

namespace tarnel::engine {

// Every engine runs in a process group of its own, so that the processes it starts end
// with it. The groups of the running engines are kept here, where the program's last
// moments can still reach them: at exit (the toolkit ends the program when its display
// goes away) and from a signal handler.

// Keeps the group of an engine just started; the first call also arranges for every kept
// group to be ended when the program exits.
void KeepEngineGroup(int group);
void ForgetEngineGroup(int group);

// Kills every kept group at once. Safe to call from a signal handler.
void EndEveryEngine();

}  // namespace tarnel::engine
