#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/log/expressions/keyword.hpp>
#include <boost/log/trivial.hpp>
#include <cstddef>
#include <functional>
#include <string>

// Program records go through BOOST_LOG_TRIVIAL(severity); engine traffic goes through a
// plain logger per engine that carries the attribute "EnginePath". Records with that
// attribute land in "engines_traces.txt", all others in "tarnel.txt" and on standard output.

namespace tarnel {

namespace tag {
BOOST_LOG_ATTRIBUTE_KEYWORD(engine_path, "EnginePath", std::string)
}

// Installs the two file sinks (in the folder logPath) and the console sink; called once,
// first thing at start-up.
// A log file that cannot be opened or written is told once, on standard error and to the
// handler below, in a sentence that names it. Each log starts empty, unless another run on
// the same home is still writing it: both then append to it.
void TN_INIT_LOG(const boost::filesystem::path& logPath);

// The bytes one record of the engine trace takes in its file at most: its time stamp, the
// engine's path, the message and the line end.
std::size_t EngineTraceRecordSize(const std::string& enginePath, std::size_t messageSize);

// Sets who else hears of a log file that cannot be written (the window's status bar);
// failures met before it was set are handed to it at once. An empty handler stops it.
// The handler may be called from any thread that logs.
void SetLogFailureHandler(std::function<void(const std::string&)> handler);

}  // namespace tarnel
