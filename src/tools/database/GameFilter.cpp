#include "tools/database/GameFilter.hpp"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <utility>

#include "tools/database/TextCompare.hpp"

namespace tarnel {

namespace {

using NameTest = std::function<bool(const std::string&)>;
using CountTest = std::function<bool(long)>;

// The two ends of "low-high", "low-", "-high" or a single value; empty where left out.
std::pair<std::string, std::string> RangeOf(const std::string& value) {
  const std::size_t dash = value.find('-');
  if (dash == std::string::npos) {
    return {value, value};
  }
  return {value.substr(0, dash), value.substr(dash + 1)};
}

// Texts from low to high, each end compared with as many letters of the text as it has:
// "B20-B99" holds "B20" and "B99", "2024.01" holds "2024.01.17".
NameTest TextRange(const std::string& value) {
  const auto [low, high] = RangeOf(value);
  return [low = low, high = high](const std::string& text) {
    return !text.empty() && (low.empty() || CompareText(text.substr(0, low.size()), low) >= 0) &&
           (high.empty() || CompareText(text.substr(0, high.size()), high) <= 0);
  };
}

// The number a text starts with, if it starts with one.
std::optional<long> NumberOf(const std::string& text) {
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() ? std::nullopt : std::optional<long>(number);
}

// Numbers from low to high; a range that is no numbers holds none.
CountTest CountRange(const std::string& value) {
  const auto [lowText, highText] = RangeOf(value);
  const std::optional<long> low = NumberOf(lowText);
  const std::optional<long> high = NumberOf(highText);
  const bool readable = (lowText.empty() || low) && (highText.empty() || high);
  return [low, high, readable](long number) {
    return readable && (!low || number >= *low) && (!high || number <= *high);
  };
}

// Texts that start with a number in the range; a text that is no number fits none.
NameTest NumberRange(const std::string& value) {
  return [holds = CountRange(value)](const std::string& text) {
    const std::optional<long> number = NumberOf(text);
    return number && holds(*number);
  };
}

NameTest Inside(const std::string& value) {
  return [value](const std::string& text) { return Contains(text, value); };
}

NameTest Whole(const std::string& value) {
  return [value](const std::string& text) { return CompareText(text, value) == 0; };
}

NameTest Start(const std::string& value) {
  return [value](const std::string& text) { return StartsWith(text, value); };
}

std::string Lowered(std::string text) {
  for (char& c : text) {
    c = Lower(c);
  }
  return text;
}

// A field of "field:value", the tags it looks at and how it reads the value.
struct FieldName {
  const char* Name;
  std::vector<IndexedTag> Tags;  // the game passes when one of them fits
  NameTest (*Test)(const std::string& value);
};

const FieldName kFieldNames[] = {
    {"white", {IndexedTag::White}, Inside},
    {"black", {IndexedTag::Black}, Inside},
    {"player", {IndexedTag::White, IndexedTag::Black}, Inside},
    {"event", {IndexedTag::Event}, Inside},
    {"site", {IndexedTag::Site}, Inside},
    {"opening", {IndexedTag::Opening}, Inside},
    {"round", {IndexedTag::Round}, Whole},
    {"result", {IndexedTag::Result}, Whole},
    {"eco", {IndexedTag::ECO}, TextRange},
    {"date", {IndexedTag::Date}, TextRange},
    {"year", {IndexedTag::Date}, NumberRange},
    {"elo", {IndexedTag::WhiteElo, IndexedTag::BlackElo}, NumberRange},
    {"whiteelo", {IndexedTag::WhiteElo}, NumberRange},
    {"blackelo", {IndexedTag::BlackElo}, NumberRange},
};

}  // namespace

GameFilter::GameFilter(const std::string& text) {
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    Words.push_back(Read(word));
  }
}

GameFilter::Word GameFilter::Plain(const std::string& word) {
  Word plain;
  plain.Tests = {Inside(word), Start(word), Whole(word)};
  plain.Fields = {{IndexedTag::White, 0},   {IndexedTag::Black, 0}, {IndexedTag::Event, 0},
                  {IndexedTag::Opening, 0}, {IndexedTag::Date, 1},  {IndexedTag::ECO, 1},
                  {IndexedTag::Result, 2}};
  return plain;
}

GameFilter::Word GameFilter::Read(const std::string& word) {
  const std::size_t colon = word.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == word.size()) {
    return Plain(word);
  }
  const std::string field = Lowered(word.substr(0, colon));
  const std::string value = word.substr(colon + 1);
  if (field == "result" && Lowered(value) == "draw") {
    return Read("result:1/2-1/2");
  }
  for (const FieldName& named : kFieldNames) {
    if (field == named.Name) {
      Word read;
      read.Tests = {named.Test(value)};
      for (const IndexedTag tag : named.Tags) {
        read.Fields.push_back({tag, 0});
      }
      return read;
    }
  }
  if (field == "moves") {
    Word moves;
    moves.Moves = CountRange(value);
    return moves;
  }
  return Plain(word);
}

void GameFilter::Prepare(const NameTable& names) {
  for (Word& word : Words) {
    word.Fits.assign(word.Tests.size(), std::vector<bool>(names.Count()));
    for (std::size_t test = 0; test < word.Tests.size(); ++test) {
      for (NameId id = 0; id < names.Count(); ++id) {
        word.Fits[test][id] = word.Tests[test](names.Text(id));
      }
    }
  }
}

bool GameFilter::Passes(const IndexedGame& game) const {
  for (const Word& word : Words) {
    bool passes = word.Moves && word.Moves(static_cast<long>((game.PlyCount + 1) / 2));
    for (std::size_t k = 0; !passes && k < word.Fields.size(); ++k) {
      const FieldTest& field = word.Fields[k];
      passes = word.Fits[field.Test][game.Tags[static_cast<std::size_t>(field.Field)]];
    }
    if (!passes) {
      return false;
    }
  }
  return true;
}

}  // namespace tarnel
