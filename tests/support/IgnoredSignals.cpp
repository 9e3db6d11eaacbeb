#include <signal.h>

namespace {

// The program ignores SIGPIPE from start-up on, so that an engine that ends never ends it;
// so does every test program: a test that writes to an engine which has gone gets an error,
// as the program does, instead of being killed.
const bool kSigPipeIgnored = [] { return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();

}  // namespace
