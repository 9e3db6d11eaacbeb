#pragma once

#include <string>

namespace tarnel {

// Bytes from outside (a file name, say) made fit to show: valid UTF-8 in which every byte
// that is not part of a valid sequence, and every control, line-separating or direction-
// changing character (a tab, a line end, a right-to-left override), is shown as U+FFFD.
std::string PrintableText(const std::string& bytes);

// The name a theme menu shows for a sheet's path: the file name without its extension,
// underscores as blanks and the first letter capital ("mirel_bases.png": "Mirel bases"),
// made printable.
std::string ThemeName(const std::string& path);

}  // namespace tarnel
