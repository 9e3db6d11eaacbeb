#include "tools/openings/OpeningNames.hpp"

#include <boost/filesystem/operations.hpp>
#include <boost/log/trivial.hpp>
#include <fstream>
#include <sstream>

#include "tools/TarnelInstance.hpp"

namespace tarnel {

namespace fs = boost::filesystem;

namespace {

constexpr const char* kTables[] = {"a.tsv", "b.tsv", "c.tsv", "d.tsv", "e.tsv"};

// The text of a table; empty, and said, when it cannot be read.
std::string TableText(const fs::path& path) {
  std::ifstream in(path.string(), std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    BOOST_LOG_TRIVIAL(warning) << "The opening table " << path.string()
                               << " cannot be read; its openings are shown without names.";
  }
  return text.str();
}

// The folder of the first root that has one, its links followed and made absolute now: the
// tables are read later on another thread, when the working directory, or a link it held,
// may have changed.
fs::path OpeningsFolder(const std::vector<fs::path>& roots) {
  for (const fs::path& root : roots) {
    boost::system::error_code error;
    const fs::path folder = fs::canonical(root / "openings", error);
    if (!error && fs::is_directory(folder, error)) {
      return folder;
    }
  }
  return {};
}

}  // namespace

OpeningNames::OpeningNames(std::vector<fs::path> roots) : Roots(std::move(roots)) {}

OpeningNames::~OpeningNames() {
  if (Reading.valid()) {
    Reading.wait();
  }
}

const model::openings::EcoTable* OpeningNames::Book(std::function<void()> whenRead) {
  std::lock_guard<std::mutex> lock(Guard);
  if (Ready) {
    return &Loaded;
  }
  if (whenRead) {
    Waiting.push_back(std::move(whenRead));
  }
  if (!Reading.valid()) {
    Reading =
        std::async(std::launch::async, [this, folder = OpeningsFolder(Roots)] { Read(folder); });
  }
  return nullptr;
}

const model::openings::EcoTable& OpeningNames::WaitForBook() {
  if (const auto* book = Book()) {
    return *book;
  }
  Reading.wait();
  return Loaded;
}

void OpeningNames::Read(const fs::path& folder) {
  if (!folder.empty()) {
    for (const char* table : kTables) {
      Loaded.AddTable(TableText(folder / table));
    }
  }
  if (Loaded.Size() == 0) {
    BOOST_LOG_TRIVIAL(warning) << "No opening names were found in the data roots; positions "
                                  "are shown without them.";
  }
  std::vector<std::function<void()>> waiting;
  {
    std::lock_guard<std::mutex> lock(Guard);
    Ready = true;
    waiting.swap(Waiting);
  }
  for (const auto& tell : waiting) {
    tell();
  }
}

OpeningNames& SharedOpeningNames() {
  static OpeningNames names(TarnelInstance::GetConfigManager().GetRoots());
  return names;
}

}  // namespace tarnel
