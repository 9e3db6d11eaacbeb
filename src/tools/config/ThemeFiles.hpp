#pragma once

#include <boost/filesystem/path.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// A chosen theme is stored by its name within the theme folder ("pieces" or "boards") of
// the data root that holds it, so that the program finds it from any working folder and
// once installed: "cburnett.png" for <root>/pieces/cburnett.png. A file outside every
// root is stored by its absolute path.
std::string StoredThemeName(const boost::filesystem::path& file,
                            const std::vector<boost::filesystem::path>& roots,
                            const std::string& kind);

// The file a stored theme stands for: the first root whose theme folder holds the name; an
// absolute path as it is. A path stored by earlier versions, relative to the folder they
// were started in ("assets/pieces/cburnett.png"), is looked for by its name within the theme
// folder, then as it is. Nothing when no such file exists.
std::optional<boost::filesystem::path> FindStoredTheme(
    const std::string& stored, const std::vector<boost::filesystem::path>& roots,
    const std::string& kind);

}  // namespace tarnel
