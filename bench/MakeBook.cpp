// Makes a Polyglot book from a PGN file, as polyglot make-book does, for the measuring script
// scripts/measure-book:
//   tarnel_make_book GAMES.pgn BOOK.bin [MAX_PLY [MIN_GAMES]]
#include <iostream>
#include <string>

#include "tools/book/BookMaker.hpp"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::cerr << "usage: tarnel_make_book GAMES.pgn BOOK.bin [MAX_PLY [MIN_GAMES]]\n";
    return 2;
  }
  tarnel::BookMaking making;
  if (argc > 3) {
    making.MaxPly = std::stoi(argv[3]);
  }
  if (argc > 4) {
    making.MinGames = std::stoi(argv[4]);
  }
  const tarnel::BookMade made = tarnel::MakeBookFile(argv[1], argv[2], making);
  if (made.Problem) {
    std::cerr << *made.Problem << "\n";
    return 1;
  }
  std::cout << made.Games << " games, " << made.Entries << " entries\n";
  return 0;
}
