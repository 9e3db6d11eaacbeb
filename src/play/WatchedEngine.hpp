#pragma once

#include <vector>

namespace tarnel::play {

// What a caller watches to learn that one or more engines have written something: their
// output descriptors, a number that changes whenever an engine is replaced or ended (a new
// engine may reuse the descriptors of the one before), and whether they must also be
// polled at a steady interval, for the limits of a start or a search.
class WatchedEngine {
 public:
  virtual std::vector<int> GetEngineOutputFds() const = 0;
  virtual int GetEngineGeneration() const = 0;
  virtual bool NeedsPolling() const = 0;

 protected:
  ~WatchedEngine() = default;
};

}  // namespace tarnel::play
