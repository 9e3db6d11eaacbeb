#pragma once

#include <boost/filesystem/path.hpp>

namespace tarnel::test {

// The repository the tests were built from, for the files the tests read from it (the
// bundled sheets in "assets").
inline boost::filesystem::path SourceDirectory() { return TARNEL_SOURCE_DIR; }

}  // namespace tarnel::test
