#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/Fen.hpp"
#include "model/Game.hpp"
#include "model/book/BookMove.hpp"
#include "model/notation/San.hpp"
#include "tools/book/PolyglotBook.hpp"

namespace tarnel::play::test {

// Writes at the path a Polyglot book that knows one line from the initial position, each
// move the only one of its position.
inline void WriteLineBook(const std::string& path, std::initializer_list<const char*> line) {
  model::Game game(model::kStartFen);
  std::vector<model::BookEntry> entries;
  for (const char* lan : line) {
    const model::ChessMove move = *model::notation::ReadLan(lan);
    entries.push_back(
        {game.GetPosition().Key(), model::BookMoveCode(game.GetPosition(), move), 10, 0});
    game.Play(move);
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.Key < b.Key; });
  EXPECT_EQ(WriteBook(path, entries), std::nullopt);
}

}  // namespace tarnel::play::test
