#pragma once

#include <boost/property_tree/ptree.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/EngineSearch.hpp"
#include "engine/FirstValues.hpp"

namespace tarnel {

// An engine as the user keeps it: the name it is listed under, the command line that
// starts it (the program and its arguments, quoted as in a shell), the folder it runs in
// (the program's own when empty) and the values the user gave its options.
struct KeptEngine {
  std::string name;
  std::string commandLine;
  std::string folder;
  engine::OptionValues values;

  bool operator==(const KeptEngine& other) const {
    return name == other.name && commandLine == other.commandLine && folder == other.folder &&
           values == other.values;
  }
};

// The engine a check found, under its own name, with the first values for this machine.
KeptEngine KeptEngineOf(const engine::EngineCheck& check, const engine::Machine& machine);

// How the engine is started; none, with the refusal, for a command line that cannot be read.
std::optional<engine::EngineSetup> SetupOf(const KeptEngine& kept, std::string& refusal);

// The engines the user keeps, each under a name of its own, and the two choices made among
// them: the engine that plays games and the one that analyses (either may be none). It is
// filled once from the engines found on the machine; from then on only the user changes it.
class EngineList {
 public:
  const std::vector<KeptEngine>& Engines() const { return Kept; }
  const KeptEngine* Find(const std::string& name) const;

  // Adds the engine under its name, or the first of "name (2)", "name (3)"... not yet
  // taken; gives the name it got.
  std::string Add(KeptEngine engine);
  // A choice that named the engine becomes none.
  void Remove(const std::string& name);
  // Why the engine cannot take the new name (an empty one, or one taken), or none when it
  // has; the choices follow it.
  std::optional<std::string> Rename(const std::string& name, const std::string& newName);
  void KeepValues(const std::string& name, engine::OptionValues values);

  // An empty name chooses none; a name that is not in the list is ignored.
  void ChooseForGames(const std::string& name);
  void ChooseForAnalysis(const std::string& name);
  const std::string& ForGames() const { return GameEngine; }
  const std::string& ForAnalysis() const { return AnalysisEngine; }

  // Whether the engines of the machine were ever added.
  bool IsFilled() const { return Filled; }
  // Adds every UCI engine found whose command line is not in the list yet, and marks the
  // list filled. When neither choice is made yet, the strongest engine added by its file
  // name (Stockfish before all) plays and analyses.
  void Fill(const std::vector<engine::EngineCheck>& found, const engine::Machine& machine);

  // The list as the configuration keeps it, and back; an entry without a name or a command
  // line, or with a name met before, is logged and left out.
  boost::property_tree::ptree ToTree() const;
  static EngineList FromTree(const boost::property_tree::ptree& tree);

 private:
  std::vector<KeptEngine>::iterator Entry(const std::string& name);
  std::string FreeName(const std::string& name) const;

  std::vector<KeptEngine> Kept;
  std::string GameEngine;
  std::string AnalysisEngine;
  bool Filled = false;
};

}  // namespace tarnel
