/*
 * Sets up the program's logging as three synchronous sinks: one file for engine traffic, one file
 * for the program's own records, and standard output. Whether a record carries the engine path
 * attribute decides its way, so an engine record reaches one sink and a program record two. Each
 * sink gets its formatter and filter before it is added to the core, because an added sink
 * receives records at once.
 */
#include "tools/log.hpp"

#include <boost/core/null_deleter.hpp>
#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/log/core.hpp>
#include <boost/log/expressions.hpp>
#include <boost/log/expressions/formatters/date_time.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_ostream_backend.hpp>
#include <boost/log/support/date_time.hpp>
#include <boost/log/utility/setup/common_attributes.hpp>
#include <boost/make_shared.hpp>
#include <fstream>
#include <iostream>

#include "tools/TarnelInstance.hpp"

namespace logging = boost::log;
namespace expr = boost::log::expressions;
namespace sinks = boost::log::sinks;

namespace tarnel {

namespace {

using TextSink = sinks::synchronous_sink<sinks::text_ostream_backend>;

// A sink that writes to a file emptied now and flushes after every record.
boost::shared_ptr<TextSink> MakeFileSink(const boost::filesystem::path& file) {
  auto backend = boost::make_shared<sinks::text_ostream_backend>();
  backend->add_stream(
      boost::make_shared<std::ofstream>(file.string(), std::ios::out | std::ios::trunc));
  // Flushing each record keeps the last lines before a crash in the file, at the price of a slower
  // write.
  backend->auto_flush(true);
  return boost::make_shared<TextSink>(backend);
}

// Looked up by name when a record is formatted. The type must match the clock attribute's value,
// or nothing is printed between the brackets.
const auto timeStamp = expr::attr<boost::posix_time::ptime>("TimeStamp");

// Standard output prints the time stamp as the library's format parser did for
// "[%TimeStamp%]> %Message%"; building the formatter here spares the start-up the
// parser's library and the regular-expression and ICU libraries it loads.
boost::shared_ptr<TextSink> MakeConsoleSink() {
  auto backend = boost::make_shared<sinks::text_ostream_backend>();
  // The null deleter lets the backend share std::cout without ever deleting it, as the stream is a
  // static object.
  backend->add_stream(boost::shared_ptr<std::ostream>(&std::cout, boost::null_deleter()));
  auto sink = boost::make_shared<TextSink>(backend);
  sink->set_formatter(expr::stream << "["
                                   << expr::format_date_time<boost::posix_time::ptime>(
                                          "TimeStamp", "%Y-%m-%d %H:%M:%S.%f")
                                   << "]> " << expr::smessage);
  return sink;
}

}  // namespace

void TN_INIT_LOG() {
  const boost::filesystem::path logPath = TarnelInstance::GetConfigManager().GetLogPath();
  // Supplies the "TimeStamp" attribute that all three formatters print.
  logging::add_common_attributes();

  auto engineSink = MakeFileSink(logPath / "engines_traces.txt");
  engineSink->set_formatter(expr::stream << "[" << timeStamp << "]"
                                         << "[" << tag::engine_path << "]> " << expr::smessage);
  // Tests the attribute's presence, not its value, so a record with an empty engine path still
  // counts as engine traffic.
  engineSink->set_filter(expr::has_attr(tag::engine_path));

  auto tarnelSink = MakeFileSink(logPath / "tarnel.txt");
  tarnelSink->set_formatter(expr::stream << "[" << timeStamp << "]> " << expr::smessage);
  tarnelSink->set_filter(!expr::has_attr(tag::engine_path));

  const auto core = logging::core::get();
  core->add_sink(engineSink);
  core->add_sink(tarnelSink);

  auto consoleSink = MakeConsoleSink();
  consoleSink->set_filter(!expr::has_attr(tag::engine_path));
  core->add_sink(consoleSink);
}

}  // namespace tarnel
