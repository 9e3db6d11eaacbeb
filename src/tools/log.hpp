#pragma once

#include <boost/log/expressions/keyword.hpp>
#include <boost/log/trivial.hpp>
#include <string>

// Program records go through BOOST_LOG_TRIVIAL(severity); engine traffic goes through a
// plain logger per engine that carries the attribute "EnginePath". Records with that
// attribute land in "engines_traces.txt", all others in "tarnel.txt" and on standard output.

namespace tarnel {

namespace tag {
BOOST_LOG_ATTRIBUTE_KEYWORD(engine_path, "EnginePath", std::string)
}

// Installs the two file sinks and the console sink; called once, first thing at start-up.
void TN_INIT_LOG();

}  // namespace tarnel
