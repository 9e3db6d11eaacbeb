#pragma once

namespace tarnel {

// The address of a function as the shared library of that soname, already loaded with the
// program, defines it. Gaviota's and Fathom's libraries both define tb_init, and a plain call
// goes to whichever the loader met first: each library's own is taken from it by name.
// Null when the library or the function is not there.
void* OwnSymbol(const char* soname, const char* name);

}  // namespace tarnel
