#pragma once

#include <boost/property_tree/ptree.hpp>
#include <string>
#include <vector>

namespace tarnel {

// A module that owns one named block of the configuration. The block is stored in the
// configuration file under the module's name ("." in the name addresses a nested object).
class Configurable {
 public:
  explicit Configurable(std::string ModuleName);

  // Applies the settings that the configuration manager has just handed over.
  virtual void Configure();

  // Keys are property-tree paths with "." as separator.
  void ConfSet(std::string key, std::string value);
  // Throws boost::property_tree::ptree_bad_path when nothing is stored at the key.
  std::string ConfGet(std::string key);
  // The keys of the direct children, in insertion order.
  std::vector<std::string> ConfList();

  void SetSettings(boost::property_tree::ptree settings);
  boost::property_tree::ptree GetSettings();
  std::string GetName();

 protected:
  // Not virtual: the manager never destroys modules, and no owner deletes them through a
  // pointer to this base.
  ~Configurable() = default;

  boost::property_tree::ptree Settings;
  std::string ModuleName;
};

}  // namespace tarnel
