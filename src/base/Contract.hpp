#pragma once

#include <cstdio>
#include <cstdlib>

// Contract checks stay on in every build type: a broken contract prints the violated
// condition (and a message, where one is given) and aborts the program.

namespace tarnel {

[[noreturn]] inline void ContractFailed(const char* condition, const char* message,
                                        const char* file, int line) {
  std::fprintf(stderr, "%s:%d: Contract violated: %s", file, line, condition);
  if (message != nullptr) {
    std::fprintf(stderr, " (%s)", message);
  }
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace tarnel

#define TN_ASSERT(condition)          \
  ((condition) ? static_cast<void>(0) \
               : ::tarnel::ContractFailed(#condition, nullptr, __FILE__, __LINE__))

#define TN_ASSERT_MSG(condition, message) \
  ((condition) ? static_cast<void>(0)     \
               : ::tarnel::ContractFailed(#condition, message, __FILE__, __LINE__))
