/*
 * Numbers texts in the order they first come, finding each again through a map whose keys are
 * views into the stored strings.
 */
#include "tools/database/NameTable.hpp"

namespace tarnel {

NameTable::NameTable() { Intern(""); }

NameTable::NameTable(const NameTable& other) : NameTable() { *this = other; }

NameTable& NameTable::operator=(const NameTable& other) {
  if (this != &other) {
    Texts.clear();
    Numbers.clear();
    // Interning again in order keeps each text's number and makes the keys view this table's
    // strings, not the other's.
    for (const std::string& text : other.Texts) {
      Intern(text);
    }
  }
  return *this;
}

NameId NameTable::Intern(std::string_view text) {
  const auto found = Numbers.find(text);
  if (found != Numbers.end()) {
    return found->second;
  }
  const auto id = static_cast<NameId>(Texts.size());
  Texts.emplace_back(text);
  // The key views the stored copy, since the caller's text may be gone after the call.
  Numbers.emplace(Texts.back(), id);
  return id;
}

}  // namespace tarnel
