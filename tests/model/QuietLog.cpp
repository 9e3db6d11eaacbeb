#include <gtest/gtest.h>

#include <boost/log/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/make_shared.hpp>

namespace {

// Records nobody asked for would otherwise reach the library's default console sink; a
// registered sink that drops everything turns that sink off. Tests that look at records add
// their own.
class DiscardBackend
    : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
 public:
  void consume(const boost::log::record_view&) {}
};

class QuietLog : public ::testing::Environment {
 public:
  void SetUp() override {
    boost::log::core::get()->add_sink(
        boost::make_shared<boost::log::sinks::synchronous_sink<DiscardBackend>>());
  }
};

const ::testing::Environment* const kQuietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);

}  // namespace
