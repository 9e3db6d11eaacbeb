#pragma once

#include <boost/filesystem/path.hpp>
#include <string>
#include <vector>

namespace tarnel::test {

// The lines of a file, without their line ends; none for a file that cannot be read.
std::vector<std::string> FileLines(const boost::filesystem::path& file);

}  // namespace tarnel::test
