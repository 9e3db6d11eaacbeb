#include "tools/tablebase/OwnSymbol.hpp"

#include <dlfcn.h>

namespace tarnel {

void* OwnSymbol(const char* soname, const char* name) {
  void* library = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) {
    return nullptr;
  }
  void* symbol = dlsym(library, name);
  // The program keeps the library loaded: this only gives back the count dlopen took.
  dlclose(library);
  return symbol;
}

}  // namespace tarnel
