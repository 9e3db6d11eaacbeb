#include "model/clock/GameEnding.hpp"

#include <cstdlib>
#include <memory>

namespace tarnel::model {

namespace {

// The pieces a side has besides its king, by kind.
struct Material {
  int Queens = 0;
  int Rooks = 0;
  int Knights = 0;
  int Pawns = 0;
  int LightBishops = 0;
  int DarkBishops = 0;

  int Bishops() const { return LightBishops + DarkBishops; }
  int Count() const { return Queens + Rooks + Knights + Pawns + Bishops(); }
};

Material MaterialOf(const Game& game, COLOR side) {
  Material material;
  for (short i = 0; i < 8; ++i) {
    for (short j = 0; j < 8; ++j) {
      const auto piece = game.GetPiece(Coord(i, j));
      if (!piece || ColorOfLetter(*piece) != side) {
        continue;
      }
      switch (LowerLetter(*piece)) {
        case 'q':
          ++material.Queens;
          break;
        case 'r':
          ++material.Rooks;
          break;
        case 'n':
          ++material.Knights;
          break;
        case 'p':
          ++material.Pawns;
          break;
        case 'b':
          ++((i + j) % 2 == 0 ? material.LightBishops : material.DarkBishops);
          break;
        default:
          break;
      }
    }
  }
  return material;
}

std::string WinFor(COLOR winner) { return winner == WHITE ? "1-0" : "0-1"; }

// The claimant's game replayed from its first position to the current one, so that the
// claimed move can be tried without touching the recorded history.
std::unique_ptr<Game> Replay(const Game& game) {
  std::vector<ChessMove> moves;
  for (const GameState* node = &game.Current(); node->Move; node = node->ParentState) {
    moves.insert(moves.begin(), *node->Move);
  }
  auto replay = std::make_unique<Game>(game.Root().Reached);
  for (const ChessMove& move : moves) {
    replay->Play(move);
  }
  return replay;
}

}  // namespace

// A lone king never mates. A knight alone mates only with the help of a piece of the other
// side that blocks its king's flight and cannot take the knight: any piece but a queen,
// which from every blocking square attacks the knight or the mating king. Bishops on one
// colour of square need a piece of the other side that can stand on the other colour or
// block without taking: a knight, a pawn, or a bishop of the other colour.
bool CanCheckmate(const Game& game, COLOR side) {
  const Material own = MaterialOf(game, side);
  const Material other = MaterialOf(game, Opposite(side));
  if (own.Count() == 0) {
    return false;
  }
  if (own.Count() == 1 && own.Knights == 1) {
    return other.Count() > other.Queens;
  }
  if (own.Count() == own.Bishops() && (own.LightBishops == 0 || own.DarkBishops == 0)) {
    const bool otherColourBishop =
        own.LightBishops == 0 ? other.LightBishops > 0 : other.DarkBishops > 0;
    return other.Knights > 0 || other.Pawns > 0 || otherColourBishop;
  }
  return true;
}

GameEnding FlagFall(const Game& game, COLOR flagged) {
  const COLOR opponent = Opposite(flagged);
  if (!CanCheckmate(game, opponent)) {
    return {"1/2-1/2",
            "Draw: " + ColorName(flagged) + "'s time ran out but " + ColorName(opponent) +
                " cannot checkmate",
            "time forfeit"};
  }
  return {WinFor(opponent), ColorName(flagged) + " lost on time", "time forfeit"};
}

GameEnding Resignation(COLOR resigning) {
  return {WinFor(Opposite(resigning)), ColorName(resigning) + " resigned", "normal"};
}

GameEnding DrawAgreed() { return {"1/2-1/2", "Draw by agreement", "normal"}; }

bool AcceptsDrawOffer(int centipawns, int fullMove) {
  constexpr int kLevelCentipawns = 25;
  constexpr int kOpeningMoves = 30;
  return fullMove > kOpeningMoves && std::abs(centipawns) <= kLevelCentipawns;
}

boost::optional<GameEnding> DrawClaim(const Game& game, const ChessMove& move) {
  const auto replay = Replay(game);
  if (!replay->Play(move)) {
    return boost::none;
  }
  if (replay->IsDrawByThreefold()) {
    return GameEnding{"1/2-1/2", "Draw claimed: threefold repetition", "normal"};
  }
  constexpr int kFiftyMovesInPlies = 100;
  if (replay->GetState().HalfMove >= kFiftyMovesInPlies) {
    return GameEnding{"1/2-1/2", "Draw claimed: fifty-move rule", "normal"};
  }
  return boost::none;
}

std::vector<ChessMove> DrawClaimingMoves(Game& game) {
  std::vector<ChessMove> claiming;
  for (const ChessMove& move : game.LegalMoves()) {
    if (DrawClaim(game, move)) {
      claiming.push_back(move);
    }
  }
  return claiming;
}

}  // namespace tarnel::model
