#pragma once

#include <initializer_list>
#include <string>

namespace tarnel {

// The texts a person reads, made below the window, in the language the window chose: the
// window installs a translator that looks them up in the program's one catalogue; without
// one (the tests of the lower layers, the command-line tools) a text stays as written.
using Translator = std::string (*)(const char* english);
void InstallTranslator(Translator translator);

// The text in the reader's language. Written at the call with the English text itself, so
// that the catalogue's template finds it.
std::string Translated(const char* english);

// Marks a text of a table for the catalogue's template; Translated() translates it where it is
// shown.
constexpr const char* ToTranslate(const char* english) { return english; }

// The pattern with %1%, %2%, ... replaced by the values in turn, in whatever order a
// translation puts them; a number with no value stays as written.
std::string Filled(const std::string& pattern, std::initializer_list<std::string> values);

}  // namespace tarnel
