/*
 * Converts theme files between a path and the name stored for them. StoredThemeName cuts off the
 * first root's theme folder that contains the file, and FindStoredTheme tries the roots in the
 * same way, so a stored name still leads to its theme after a root has moved.
 */
#include "tools/config/ThemeFiles.hpp"

#include <boost/filesystem/operations.hpp>

namespace fs = boost::filesystem;

namespace tarnel {

namespace {

fs::path Absolute(const fs::path& path) { return fs::absolute(path).lexically_normal(); }

// The part of path inside folder, or nothing when path is not inside it.
std::optional<fs::path> Within(const fs::path& path, const fs::path& folder) {
  const fs::path relative = Absolute(path).lexically_relative(Absolute(folder));
  // A path outside the folder starts with "..": /a/boards/x.png seen from /a/pieces is
  // ../boards/x.png.
  if (relative.empty() || *relative.begin() == "..") {
    return std::nullopt;
  }
  return relative;
}

bool IsFile(const fs::path& path) {
  boost::system::error_code error;
  // With the error code, a path that is missing or cannot be examined counts as no file instead of
  // throwing.
  return fs::is_regular_file(path, error);
}

std::optional<fs::path> InRoots(const fs::path& name, const std::vector<fs::path>& roots,
                                const std::string& kind) {
  for (const fs::path& root : roots) {
    if (IsFile(root / kind / name)) {
      return root / kind / name;
    }
  }
  return std::nullopt;
}

// "assets/pieces/cburnett.png": the name after the last theme folder of the path.
std::optional<fs::path> NameAfterThemeFolder(const fs::path& path, const std::string& kind) {
  std::optional<fs::path> name;
  for (const fs::path& part : path) {
    // Each further theme folder starts the name afresh: for "pieces", "pieces/old/pieces/a.png"
    // gives "a.png".
    if (part == kind) {
      name = fs::path();
    } else if (name) {
      *name /= part;
    }
  }
  return name && !name->empty() ? name : std::nullopt;
}

}  // namespace

std::string StoredThemeName(const fs::path& file, const std::vector<fs::path>& roots,
                            const std::string& kind) {
  for (const fs::path& root : roots) {
    if (const auto name = Within(file, root / kind)) {
      return name->string();
    }
  }
  // A file outside the theme folders keeps its full path, which FindStoredTheme takes without
  // searching the roots.
  return Absolute(file).string();
}

std::optional<fs::path> FindStoredTheme(const std::string& stored,
                                        const std::vector<fs::path>& roots,
                                        const std::string& kind) {
  const fs::path path(stored);
  if (stored.empty()) {
    return std::nullopt;
  }
  if (path.is_absolute()) {
    return IsFile(path) ? std::optional<fs::path>(path) : std::nullopt;
  }
  if (const auto found = InRoots(path, roots, kind)) {
    return found;
  }
  // The name as stored is tried before this shortened one, so a real subfolder called like the
  // theme folder is found first.
  if (const auto name = NameAfterThemeFolder(path, kind)) {
    if (const auto found = InRoots(*name, roots, kind)) {
      return found;
    }
  }
  // What is left is a relative path, tried last from the working directory.
  return IsFile(path) ? std::optional<fs::path>(path) : std::nullopt;
}

}  // namespace tarnel
