#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "model/Fen.hpp"
#include "play/EngineSession.hpp"

namespace tarnel::play {
namespace {

const std::string kEngine = TARNEL_SCRIPTED_ENGINE;

// An engine that answers each "go" with the info lines given.
std::string Script(const std::string& name, const std::vector<std::string>& infos) {
  std::string script = "uci: id name " + name +
                       "\n"
                       "uci: option name MultiPV type spin default 1 min 1 max 500\n"
                       "uci: uciok\n"
                       "isready: readyok\n";
  for (const std::string& info : infos) {
    script += "go: " + info + "\n";
  }
  return script + "stop: bestmove e2e4\n";
}

std::unique_ptr<EngineSession> Started(const std::string& script) {
  ::setenv("TARNEL_ENGINE_SCRIPT", script.c_str(), 1);
  EngineSession::Started started = EngineSession::Start(kEngine, engine::EngineLimits());
  ::unsetenv("TARNEL_ENGINE_SCRIPT");
  EXPECT_TRUE(started.Session) << started.Failure;
  return std::move(started.Session);
}

// A line of the knights going out and back, `moves` long.
std::string KnightsLine(std::size_t moves) {
  static const char* const kRound[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::string line = "info depth 30 multipv 1 score cp 12 pv";
  for (std::size_t n = 0; n < moves; ++n) {
    line += std::string(" ") + kRound[n % 4];
  }
  return line;
}

// Analyses the game with every session and reads them as a window does, waiting on their
// descriptors, until each has told `count` lines, for at most half a minute.
std::vector<std::vector<engine::SearchInfo>> Analyse(const std::vector<EngineSession*>& sessions,
                                                     std::size_t count) {
  const model::Game game(model::kStartFen);
  std::vector<std::vector<engine::SearchInfo>> told(sessions.size());
  std::vector<bool> searching(sessions.size(), false);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  auto done = [&] {
    for (const auto& infos : told) {
      if (infos.size() < count) {
        return false;
      }
    }
    return true;
  };
  while (!done() && std::chrono::steady_clock::now() < end) {
    std::vector<pollfd> fds;
    for (EngineSession* session : sessions) {
      for (const int fd : session->GetOutputFds()) {
        fds.push_back({fd, POLLIN, 0});
      }
    }
    ::poll(fds.data(), fds.size(), 100);
    for (std::size_t n = 0; n < sessions.size(); ++n) {
      if (sessions[n]->Poll() == engine::SEARCH_STATE::LOST) {
        ADD_FAILURE() << sessions[n]->Label() << " " << sessions[n]->LossSentence();
        return told;
      }
      if (!searching[n] && sessions[n]->HasStarted()) {
        sessions[n]->StartAnalysis(game, 1);
        searching[n] = true;
      }
      for (engine::SearchInfo& info : sessions[n]->TakeSearchInfos()) {
        told[n].push_back(std::move(info));
      }
    }
  }
  return told;
}

// Two engines analyse one position at once, each read on its own descriptors: each tells
// its own lines, none of the other's.
TEST(EngineSessionAnalysis, TwoEnginesAnalyseSideBySideEachWithItsOwnLines) {
  auto first = Started(Script("First", {"info depth 5 score cp 30 pv e2e4 e7e5"}));
  auto second = Started(Script("Second", {"info depth 7 score cp 20 pv d2d4 d7d5 c2c4"}));
  ASSERT_TRUE(first && second);
  const auto told = Analyse({first.get(), second.get()}, 1);
  ASSERT_EQ(told[0].size(), 1u);
  ASSERT_EQ(told[1].size(), 1u);
  EXPECT_EQ(told[0][0].pv, (std::vector<std::string>{"e2e4", "e7e5"}));
  EXPECT_EQ(told[1][0].pv, (std::vector<std::string>{"d2d4", "d7d5", "c2c4"}));
  EXPECT_EQ(first->Name(), "First");
  EXPECT_EQ(second->Name(), "Second");
}

// Lines of 150 and of 2,000 moves (far past a read's buffer and the trace's share of a
// line) come whole, and in order.
TEST(EngineSessionAnalysis, LongLinesComeWhole) {
  auto session = Started(Script("Long", {KnightsLine(150), KnightsLine(2000)}));
  ASSERT_TRUE(session);
  const auto told = Analyse({session.get()}, 2);
  ASSERT_EQ(told[0].size(), 2u);
  EXPECT_EQ(told[0][0].pv.size(), 150u);
  EXPECT_EQ(told[0][1].pv.size(), 2000u);
  EXPECT_EQ(told[0][1].pv.back(), "f6g8");
}

}  // namespace
}  // namespace tarnel::play
