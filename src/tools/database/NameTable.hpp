#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarnel {

// A name's number in a table of names; 0 is the empty text.
using NameId = std::uint32_t;

// The texts of a database's games (players, events, sites, dates ...), each kept once
// however many games hold it, and known by its number.
class NameTable {
 public:
  NameTable();
  NameTable(const NameTable& other);
  NameTable& operator=(const NameTable& other);
  NameTable(NameTable&&) = default;
  NameTable& operator=(NameTable&&) = default;

  // The text's number, given it the first time.
  NameId Intern(std::string_view text);
  const std::string& Text(NameId id) const { return Texts[id]; }
  std::size_t Count() const { return Texts.size(); }

 private:
  std::deque<std::string> Texts;  // a deque: the map's views stay where their texts are
  std::unordered_map<std::string_view, NameId> Numbers;
};

}  // namespace tarnel
