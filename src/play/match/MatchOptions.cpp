/*
 * Turns the words of a match's command line into MatchOptions, or into one sentence that says what
 * is wrong. The words are first gathered into groups, one for each option, and ReadGroup then
 * reads each group by its name, often through a table of key readers. A value that cannot be taken
 * throws std::runtime_error, which ReadMatchCommandLine catches and keeps as the line's error. The
 * engines are made only after the last group, because -each may stand behind the engines it
 * completes.
 */
#include "play/match/MatchOptions.hpp"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem/path.hpp>
#include <functional>
#include <map>
#include <stdexcept>

#include "engine/EngineCommandLine.hpp"

namespace tarnel::play {

namespace {

// An option word ("-games") and the words after it up to the next option.
struct OptionGroup {
  std::string name;
  std::vector<std::string> values;
};

// A word that begins with a dash opens a new group, so a value cannot begin with one: an engine's
// own argument -x has to be written arg=-x. A lone "-" counts as a value. "-games 2 -repeat" gives
// two groups, the first with the value "2", the second with none.
std::vector<OptionGroup> Groups(const std::vector<std::string>& arguments, std::string& error) {
  std::vector<OptionGroup> groups;
  for (const std::string& word : arguments) {
    if (word.size() > 1 && word[0] == '-') {
      groups.push_back(OptionGroup{word, {}});
    } else if (groups.empty()) {
      // The caller must look at the error, not at the groups: an empty command line gives no
      // groups either.
      error = "'" + word + "' is no option";
      return {};
    } else {
      groups.back().values.push_back(word);
    }
  }
  return groups;
}

// Reads "key=value" words, each key told by the caller what it sets; throws the sentence
// for a word it cannot take.
using KeyReaders = std::map<std::string, std::function<void(const std::string&)>>;

// Readers run in the order of the words, so for a key that sets one value the last word wins,
// while a reader that appends collects them all. `other` is asked only about keys without a
// reader, and returns false for a key it does not know.
void ReadKeys(const OptionGroup& group, const KeyReaders& readers,
              const std::function<bool(const std::string&, const std::string&)>& other = {}) {
  for (const std::string& word : group.values) {
    // The split is at the first equals sign, so a value may hold more of them: "option.Path=a=b"
    // gives the key "option.Path" and the value "a=b". An empty value is passed on; an empty key
    // is refused.
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw std::runtime_error(group.name + ": '" + word + "' is not key=value");
    }
    const std::string key = word.substr(0, equals);
    const std::string value = word.substr(equals + 1);
    const auto reader = readers.find(key);
    if (reader != readers.end()) {
      reader->second(value);
    } else if (!other || !other(key, value)) {
      throw std::runtime_error(group.name + ": unknown key '" + key + "'");
    }
  }
}

// The number the whole text spells, by the reader given (std::stoi, std::stod); none for a
// text with anything else in it.
template <class Number, class Reader>
std::optional<Number> WholeText(const std::string& text, Reader read) {
  std::size_t used = 0;
  try {
    const Number number = read(text, &used);
    // std::stoi stops at the first character it cannot use: for "12x" it returns 12 with `used` at
    // 2, short of the size 3, so the text is refused. Text without a number, or with one out of
    // range, makes it throw, which ends as none too.
    if (used != 0 && used == text.size()) {
      return number;
    }
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// `least` is itself allowed: with a least of 1, "1" passes, while "0", "1.5" and "many" are
// refused.
int WholeNumber(const std::string& option, const std::string& text, int least) {
  const auto number = WholeText<int>(
      text, [](const std::string& t, std::size_t* used) { return std::stoi(t, used); });
  if (!number || *number < least) {
    throw std::runtime_error(option + " needs a whole number of at least " + std::to_string(least) +
                             ", not '" + text + "'");
  }
  return *number;
}

double Number(const std::string& option, const std::string& text) {
  const auto number = WholeText<double>(
      text, [](const std::string& t, std::size_t* used) { return std::stod(t, used); });
  if (!number) {
    throw std::runtime_error(option + " needs a number, not '" + text + "'");
  }
  return *number;
}

bool Flag(const std::string& option, const std::string& text) {
  if (text != "true" && text != "false") {
    throw std::runtime_error(option + " is true or false, not '" + text + "'");
  }
  return text == "true";
}

// A value with spaces has to reach the program as one word, or it counts as several and is
// refused. The reference points into the group, which must outlive its use.
const std::string& OneValue(const OptionGroup& group) {
  if (group.values.size() != 1) {
    throw std::runtime_error(group.name + " takes one value");
  }
  return group.values.front();
}

// What an -engine or -each group says of an engine; unset fields are left to -each.
struct EngineWords {
  // An optional tells a key that was not given from one given empty: "name=" sets an empty name,
  // which still goes before the one from -each.
  std::optional<std::string> command;
  std::optional<std::string> name;
  std::optional<std::string> folder;
  // Arguments and option values are lists, which add to those of -each instead of replacing them.
  std::vector<std::string> arguments;
  std::optional<model::SideControl> control;
  engine::OptionValues values;
};

EngineWords ReadEngineWords(const OptionGroup& group) {
  EngineWords words;
  const KeyReaders readers{
      {"cmd", [&](const std::string& v) { words.command = v; }},
      {"name", [&](const std::string& v) { words.name = v; }},
      {"dir", [&](const std::string& v) { words.folder = v; }},
      {"arg", [&](const std::string& v) { words.arguments.push_back(v); }},
      {"tc",
       [&](const std::string& v) {
         const auto control = model::ReadSideControl(v);
         if (!control) {
           throw std::runtime_error(group.name + ": '" + v +
                                    "' is no time control (seconds, moves/seconds, +increment)");
         }
         words.control = *control;
       }},
  };
  ReadKeys(group, readers, [&](const std::string& key, const std::string& value) {
    // "option." is seven characters long: "option.Hash=64" is stored as "Hash" with "64", while a
    // bare "option." names nothing and is refused as an unknown key.
    if (!boost::starts_with(key, "option.") || key.size() == 7) {
      return false;
    }
    words.values.emplace_back(key.substr(7), value);
    return true;
  });
  return words;
}

// For the command, name, folder and time control the engine's own word goes before that of -each,
// which only fills the gaps. The command and the time control must come from one of the two; the
// folder may stay empty and the name has a fallback.
MatchEngine MakeEngine(const EngineWords& own, const EngineWords& each) {
  const auto command = own.command ? own.command : each.command;
  if (!command) {
    throw std::runtime_error("-engine: an engine needs cmd=PROGRAM");
  }
  std::string refusal;
  auto line =
      engine::CommandFromLine(*command, own.folder.value_or(each.folder.value_or("")), refusal);
  if (!line) {
    throw std::runtime_error("-engine: cmd=" + *command + ": " + refusal);
  }
  // The shared arguments go first: arg=-a in -each and arg=-b in -engine add "-a -b" to whatever
  // the command itself already holds.
  for (const auto* words : {&each, &own}) {
    line->arguments.insert(line->arguments.end(), words->arguments.begin(), words->arguments.end());
  }
  MatchEngine engine;
  // Without a name in either group, the program's file name without its folders serves.
  engine.name = own.name.value_or(
      each.name.value_or(boost::filesystem::path(line->program).filename().string()));
  // The same order as for the arguments: when both groups set one option, both pairs are handed
  // on, the engine's own later.
  engine::OptionValues values = each.values;
  values.insert(values.end(), own.values.begin(), own.values.end());
  engine.setup = engine::EngineSetup(*line, values);
  const auto control = own.control ? own.control : each.control;
  if (!control) {
    throw std::runtime_error("engine " + engine.name + " has no time control: give tc=");
  }
  engine.control = *control;
  return engine;
}

OpeningsChoice ReadOpeningsChoice(const OptionGroup& group) {
  OpeningsChoice choice;
  // Kept apart from the choice until all keys are read, since the fallback depends on the file
  // name and "file" may come after "format" or be missing.
  std::optional<OpeningFormat> format;
  const KeyReaders readers{
      {"file", [&](const std::string& v) { choice.file = v; }},
      {"format",
       [&](const std::string& v) {
         if (v != "epd" && v != "pgn") {
           throw std::runtime_error("-openings: format is epd or pgn, not '" + v + "'");
         }
         format = v == "epd" ? OpeningFormat::EPD : OpeningFormat::PGN;
       }},
      {"order",
       [&](const std::string& v) {
         if (v != "random" && v != "sequential") {
           throw std::runtime_error("-openings: order is sequential or random, not '" + v + "'");
         }
         choice.random = v == "random";
       }},
      {"seed",
       [&](const std::string& v) {
         choice.seed = static_cast<unsigned>(WholeNumber("-openings seed", v, 0));
       }},
      {"plies",
       [&](const std::string& v) {
         choice.plies = static_cast<std::size_t>(WholeNumber("-openings plies", v, 1));
       }},
  };
  ReadKeys(group, readers);
  if (choice.file.empty()) {
    throw std::runtime_error("-openings needs file=FILE");
  }
  // A stated format wins over the file's ending. Without one, "games.PGN" is read as PGN, as case
  // does not matter, and any other ending as EPD.
  choice.format = format.value_or(boost::iends_with(choice.file, ".pgn") ? OpeningFormat::PGN
                                                                         : OpeningFormat::EPD);
  return choice;
}

// Only the file is required; a depth or choice that is not given stays as the policy has it by
// default.
MatchBook ReadBook(const OptionGroup& group) {
  MatchBook book;
  const KeyReaders readers{
      {"file", [&](const std::string& v) { book.file = v; }},
      {"depth",
       [&](const std::string& v) { book.policy.MaxPly = WholeNumber("-book depth", v, 1); }},
      {"choice",
       [&](const std::string& v) {
         if (v != "best" && v != "weighted") {
           throw std::runtime_error("-book: choice is best or weighted, not '" + v + "'");
         }
         book.policy.Choice = v == "best" ? model::BookChoice::BEST : model::BookChoice::WEIGHTED;
       }},
  };
  ReadKeys(group, readers);
  if (book.file.empty()) {
    throw std::runtime_error("-book needs file=FILE");
  }
  return book;
}

SprtTest ReadSprt(const OptionGroup& group) {
  SprtTest test;
  const KeyReaders readers{
      {"elo0", [&](const std::string& v) { test.elo0 = Number("-sprt elo0", v); }},
      {"elo1", [&](const std::string& v) { test.elo1 = Number("-sprt elo1", v); }},
      {"alpha", [&](const std::string& v) { test.alpha = Number("-sprt alpha", v); }},
      {"beta", [&](const std::string& v) { test.beta = Number("-sprt beta", v); }},
      {"model",
       [&](const std::string& v) {
         if (v != "normalized" && v != "logistic") {
           throw std::runtime_error("-sprt: model is normalized or logistic, not '" + v + "'");
         }
         test.model = v == "normalized" ? EloModel::NORMALIZED : EloModel::LOGISTIC;
       }},
  };
  ReadKeys(group, readers);
  // The bounds themselves are refused: alpha and beta must lie strictly between 0 and 1, and equal
  // elo0 and elo1 leave nothing to tell apart. The check waits until all keys are read, so it also
  // covers defaults mixed with given values.
  if (!(test.alpha > 0 && test.alpha < 1 && test.beta > 0 && test.beta < 1) ||
      test.elo0 >= test.elo1) {
    throw std::runtime_error("-sprt needs elo0 < elo1 and alpha and beta between 0 and 1");
  }
  return test;
}

// An option given twice is no error. A second -each, -openings, -book or -sprt replaces the first
// as a whole, whereas -tb, -draw and -resign overwrite only the keys they name. Each -engine adds
// one more engine, in the order given.
void ReadGroup(const OptionGroup& group, MatchCommandLine& line, std::vector<EngineWords>& engines,
               EngineWords& each) {
  MatchOptions& o = line.options;
  const std::string& name = group.name;
  if (name == "-engine") {
    engines.push_back(ReadEngineWords(group));
  } else if (name == "-each") {
    each = ReadEngineWords(group);
  } else if (name == "-games") {
    o.games = WholeNumber(name, OneValue(group), 1);
  } else if (name == "-rounds") {
    o.rounds = WholeNumber(name, OneValue(group), 1);
  } else if (name == "-concurrency") {
    o.concurrency = WholeNumber(name, OneValue(group), 1);
  } else if (name == "-ratinginterval") {
    o.ratingInterval = WholeNumber(name, OneValue(group), 0);
  } else if (name == "-tournament") {
    const std::string& kind = OneValue(group);
    if (kind != "gauntlet" && kind != "round-robin") {
      throw std::runtime_error("-tournament is gauntlet or round-robin, not '" + kind + "'");
    }
    o.tournament = kind == "gauntlet" ? Tournament::GAUNTLET : Tournament::ROUND_ROBIN;
  } else if (name == "-openings") {
    o.openings = ReadOpeningsChoice(group);
  } else if (name == "-book") {
    o.book = ReadBook(group);
  } else if (name == "-tb") {
    ReadKeys(group, {{"gaviota", [&](auto& v) { o.tablebases.Gaviota = v; }},
                     {"syzygy", [&](auto& v) { o.tablebases.Syzygy = v; }}});
  } else if (name == "-pgnout") {
    o.pgnOut = OneValue(group);
  } else if (name == "-event") {
    o.event = OneValue(group);
  } else if (name == "-sprt") {
    o.sprt = ReadSprt(group);
  } else if (name == "-draw") {
    // A movecount of 0 is refused here because the rule itself uses 0 to mean that it is off.
    ReadKeys(group, {{"movenumber", [&](auto& v) { o.draw.moveNumber = WholeNumber(name, v, 0); }},
                     {"movecount", [&](auto& v) { o.draw.moveCount = WholeNumber(name, v, 1); }},
                     {"score", [&](auto& v) { o.draw.score = WholeNumber(name, v, 0); }}});
  } else if (name == "-resign") {
    ReadKeys(group, {{"movecount", [&](auto& v) { o.resign.moveCount = WholeNumber(name, v, 1); }},
                     {"score", [&](auto& v) { o.resign.score = WholeNumber(name, v, 0); }},
                     {"twosided", [&](auto& v) { o.resign.twoSided = Flag(name, v); }}});
  } else if (name == "-repeat" || name == "-resume" || name == "-help" || name == "--help" ||
             name == "-h") {
    if (!group.values.empty()) {
      throw std::runtime_error(name + " takes no value");
    }
    // These words share one branch, so each flag keeps what an earlier group set: without the
    // "or", "-resume -repeat" would lose the resume. A name that is neither of those two is one of
    // the help words.
    o.repeat = o.repeat || name == "-repeat";
    o.resume = o.resume || name == "-resume";
    line.help = line.help || (name != "-repeat" && name != "-resume");
  } else {
    throw std::runtime_error("unknown option " + name);
  }
}

}  // namespace

// The number is the engine's place in the list, not a count of namesakes: "A", "B", "A" become
// "A", "B", "A 3". The first engine is never renamed.
void NameApart(std::vector<MatchEngine>& engines) {
  for (std::size_t i = 1; i < engines.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (engines[j].name == engines[i].name) {
        engines[i].name += " " + std::to_string(i + 1);
        // Without the break, the changed name would be compared on with the rest and could get a
        // second number.
        break;
      }
    }
  }
}

MatchCommandLine ReadMatchCommandLine(const std::vector<std::string>& arguments) {
  MatchCommandLine line;
  const std::vector<OptionGroup> groups = Groups(arguments, line.error);
  if (!line.error.empty()) {
    return line;
  }
  try {
    std::vector<EngineWords> engines;
    EngineWords each;
    for (const OptionGroup& group : groups) {
      ReadGroup(group, line, engines, each);
    }
    // Help needs no engines, so it returns before they are checked, but after all groups are read:
    // an unknown option beside -help is still an error.
    if (line.help) {
      return line;
    }
    if (engines.size() < 2) {
      throw std::runtime_error("a match needs two -engine options at least");
    }
    for (const EngineWords& words : engines) {
      line.options.engines.push_back(MakeEngine(words, each));
    }
    // Comes after all engines are made, since names taken from -each or from the program are known
    // only then.
    NameApart(line.options.engines);
    if (line.options.resume && line.options.pgnOut.empty()) {
      throw std::runtime_error("-resume needs -pgnout: the games are resumed from that file");
    }
  } catch (const std::runtime_error& error) {
    // Options read before the failure stay in the line, so a caller must look at the error before
    // it uses them.
    line.error = error.what();
  }
  return line;
}

}  // namespace tarnel::play
