/*
 * Reads a file with getline, whose first call fails when the file did not open, which leaves the
 * vector empty.
 */
#include "support/FileLines.hpp"

#include <fstream>

namespace tarnel::test {

std::vector<std::string> FileLines(const boost::filesystem::path& file) {
  std::ifstream in(file.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace tarnel::test
