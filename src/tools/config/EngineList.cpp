/*
 * Builds kept engines from checked ones, edits the list of them and carries it to and from a
 * property tree. Entries are found by name, so Add, Rename and FromTree keep names distinct. The
 * two choices are stored as names too, each empty or the name of an entry, which is why Remove and
 * Rename update them. Fill turns the results of a search into entries; FromTree reads back what
 * ToTree writes.
 */
#include "tools/config/EngineList.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "engine/EngineCommandLine.hpp"
#include "engine/EngineSearch.hpp"

namespace tarnel {

namespace pt = boost::property_tree;

namespace {

// The child at the key, or an empty tree: get_child's default would be a temporary.
pt::ptree ChildOf(const pt::ptree& tree, const std::string& key) {
  const auto child = tree.get_child_optional(key);
  return child ? *child : pt::ptree();
}

// Option names hold blanks and dots, so each value is an object of its own in an array.
pt::ptree ValuesTree(const engine::OptionValues& values) {
  pt::ptree tree;
  for (const auto& [name, value] : values) {
    pt::ptree pair;
    pair.put("Name", name);
    pair.put("Value", value);
    // The JSON writer puts out children with empty keys as an array.
    tree.push_back({"", pair});
  }
  return tree;
}

engine::OptionValues ValuesFrom(const pt::ptree& tree) {
  engine::OptionValues values;
  for (const auto& [key, pair] : tree) {
    const auto name = pair.get_optional<std::string>("Name");
    // A pair without a name is dropped; one without a value is kept with an empty value.
    if (name && !name->empty()) {
      values.emplace_back(*name, pair.get<std::string>("Value", ""));
    }
  }
  return values;
}

}  // namespace

KeptEngine KeptEngineOf(const engine::EngineCheck& check, const engine::Machine& machine) {
  KeptEngine kept;
  // An engine that gave no name is listed under its file name: /usr/games/abc becomes abc.
  kept.name = check.name.empty() ? check.command.program.filename().string() : check.name;
  engine::EngineCommand command = check.command;
  // The folder has a field of its own, so the command line is made from a copy without it;
  // check.command still holds it for the field below.
  command.folder.clear();
  kept.commandLine = engine::LineOfCommand(command);
  kept.folder = check.command.folder.string();
  kept.values = engine::FirstValues(check.options, machine);
  return kept;
}

std::optional<engine::EngineSetup> SetupOf(const KeptEngine& kept, std::string& refusal) {
  auto command = engine::CommandFromLine(kept.commandLine, kept.folder, refusal);
  if (!command) {
    refusal = "The engine \"" + kept.name + "\" cannot be started: " + refusal;
    return std::nullopt;
  }
  engine::EngineSetup setup(std::move(*command), kept.values);
  setup.name = kept.name;
  return setup;
}

const KeptEngine* EngineList::Find(const std::string& name) const {
  const auto found = std::find_if(Kept.begin(), Kept.end(),
                                  [&](const KeptEngine& kept) { return kept.name == name; });
  // Points into Kept, so adding or removing an engine can leave it dangling.
  return found == Kept.end() ? nullptr : &*found;
}

std::vector<KeptEngine>::iterator EngineList::Entry(const std::string& name) {
  return std::find_if(Kept.begin(), Kept.end(),
                      [&](const KeptEngine& kept) { return kept.name == name; });
}

std::string EngineList::FreeName(const std::string& name) const {
  std::string free = name;
  // The number is appended to the whole given name: with "A (2)" taken, a second "A (2)" becomes
  // "A (2) (2)".
  for (int n = 2; Find(free) != nullptr; ++n) {
    free = name + " (" + std::to_string(n) + ")";
  }
  return free;
}

std::string EngineList::Add(KeptEngine engine) {
  engine.name = FreeName(engine.name.empty() ? "Engine" : engine.name);
  Kept.push_back(std::move(engine));
  return Kept.back().name;
}

void EngineList::Remove(const std::string& name) {
  const auto entry = Entry(name);
  if (entry != Kept.end()) {
    Kept.erase(entry);
  }
  for (std::string* choice : {&GameEngine, &AnalysisEngine}) {
    if (*choice == name) {
      choice->clear();
    }
  }
}

std::optional<std::string> EngineList::Rename(const std::string& name, const std::string& newName) {
  const auto entry = Entry(name);
  // Keeping the same name ends here, because the search below would find the engine itself and
  // call the name taken. An unknown engine changes nothing.
  if (entry == Kept.end() || newName == name) {
    return std::nullopt;
  }
  // Blanks and tabs alone count as no name; any other name is kept as given, outer blanks
  // included.
  if (newName.find_first_not_of(" \t") == std::string::npos) {
    return std::string("An engine needs a name.");
  }
  if (Find(newName) != nullptr) {
    return "Another engine is called \"" + newName + "\" already.";
  }
  entry->name = newName;
  for (std::string* choice : {&GameEngine, &AnalysisEngine}) {
    if (*choice == name) {
      *choice = newName;
    }
  }
  return std::nullopt;
}

void EngineList::KeepValues(const std::string& name, engine::OptionValues values) {
  const auto entry = Entry(name);
  if (entry != Kept.end()) {
    entry->values = std::move(values);
  }
}

void EngineList::ChooseForGames(const std::string& name) {
  if (name.empty() || Find(name) != nullptr) {
    GameEngine = name;
  }
}

void EngineList::ChooseForAnalysis(const std::string& name) {
  if (name.empty() || Find(name) != nullptr) {
    AnalysisEngine = name;
  }
}

void EngineList::Fill(const std::vector<engine::EngineCheck>& found,
                      const engine::Machine& machine) {
  std::optional<std::size_t> bestRank;
  std::string best;
  for (const engine::EngineCheck& check : found) {
    if (!check.refusal.empty()) {
      continue;
    }
    KeptEngine kept = KeptEngineOf(check, machine);
    // Only command lines are compared, so an engine the user renamed is still known and keeps its
    // values. Entries added earlier in this loop count as well.
    const bool known = std::any_of(Kept.begin(), Kept.end(), [&](const KeptEngine& k) {
      return k.commandLine == kept.commandLine;
    });
    const std::string name = known ? std::string() : Add(std::move(kept));
    const auto rank = engine::KnownEngineRank(check.command.program.filename().string());
    // A lower rank wins and the first of equals stays: ranks 3, 1, 1 pick the second engine. An
    // engine already listed has an empty name here and is passed over.
    if (!name.empty() && rank && (!bestRank || *rank < *bestRank)) {
      bestRank = rank;
      best = name;
    }
  }
  // With one choice made, the other stays as it is. If no added engine has a rank, best is empty
  // and both stay none.
  if (GameEngine.empty() && AnalysisEngine.empty()) {
    GameEngine = AnalysisEngine = best;
  }
  // Set even when nothing was found, so an empty result counts as filled.
  Filled = true;
}

pt::ptree EngineList::ToTree() const {
  pt::ptree tree;
  tree.put("Filled", Filled ? "yes" : "no");
  tree.put("Games", GameEngine);
  tree.put("Analysis", AnalysisEngine);
  pt::ptree list;
  for (const KeptEngine& kept : Kept) {
    pt::ptree entry;
    entry.put("Name", kept.name);
    entry.put("Command", kept.commandLine);
    entry.put("Folder", kept.folder);
    entry.add_child("Options", ValuesTree(kept.values));
    list.push_back({"", entry});
  }
  tree.add_child("List", list);
  return tree;
}

EngineList EngineList::FromTree(const pt::ptree& tree) {
  EngineList engines;
  engines.Filled = tree.get<std::string>("Filled", "no") == "yes";
  for (const auto& [key, entry] : ChildOf(tree, "List")) {
    KeptEngine kept;
    kept.name = entry.get<std::string>("Name", "");
    kept.commandLine = entry.get<std::string>("Command", "");
    kept.folder = entry.get<std::string>("Folder", "");
    kept.values = ValuesFrom(ChildOf(entry, "Options"));
    // Of entries sharing a name the first stays, and the choices below refer to it.
    if (kept.name.empty() || kept.commandLine.empty() || engines.Find(kept.name) != nullptr) {
      BOOST_LOG_TRIVIAL(warning) << "Leaving out an engine of the configuration's \"Engines\": "
                                 << (kept.name.empty() ? std::string("it has no name")
                                     : kept.commandLine.empty()
                                         ? "\"" + kept.name + "\" has no command line"
                                         : "the name \"" + kept.name + "\" is taken already")
                                 << ".";
      continue;
    }
    engines.Kept.push_back(std::move(kept));
  }
  // The choices come after the entries because a name not yet in the list would be ignored.
  engines.ChooseForGames(tree.get<std::string>("Games", ""));
  engines.ChooseForAnalysis(tree.get<std::string>("Analysis", ""));
  return engines;
}

}  // namespace tarnel
