/*
 * Stores the main lines of an index's games closely packed: a Line per game, its moves as 16-bit
 * numbers in the shared Moves, and first positions from FEN tags in Starts. Read shares the games
 * out among threads, each filling its own MainLines through a Reader, and Append joins the parts
 * in the games' order. Unless the reading was stopped, line k thus belongs to game k, which needs
 * one line for each game, unreadable ones too. WriteTo and ReadFrom carry the whole to and from a
 * file and must agree field by field.
 */
#include "tools/database/MainLines.hpp"

#include <algorithm>
#include <fstream>
#include <future>
#include <thread>

#include "model/FenWriter.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/PgnReader.hpp"
#include "tools/database/SanMoves.hpp"

namespace tarnel {

namespace {

using model::Position;
using model::PositionMove;
using model::notation::PgnAnswer;

constexpr std::size_t kMostThreads = 8;
constexpr int kWhiteHomeRow = 6;  // rank 2
constexpr int kBlackHomeRow = 1;  // rank 7

const Position& InitialPosition() {
  // A function's static is made once even when several reading threads come here together.
  static const Position initial = model::Fen(model::kStartFen).GetPosition();
  return initial;
}

Outcome OutcomeOfText(std::string_view result) {
  if (result == model::kWhiteWins) {
    return Outcome::WhiteWins;
  }
  if (result == model::kBlackWins) {
    return Outcome::BlackWins;
  }
  return result == model::kDrawn ? Outcome::Draw : Outcome::Unknown;
}

}  // namespace

// White's first row fills bits 0 to 7 and Black's bits 8 to 15, a bit for each pawn standing
// there: the standard position gives 0xFFFF.
std::uint16_t HomePawnsOf(const Position& position) {
  const auto row = [&position](model::COLOR side, int row) {
    return static_cast<std::uint16_t>((position.Pieces(side, model::PAWN) >> (8 * row)) & 0xFF);
  };
  return static_cast<std::uint16_t>(row(model::WHITE, kWhiteHomeRow) |
                                    row(model::BLACK, kBlackHomeRow) << 8);
}

// From takes bits 0 to 5, To bits 6 to 11, Promotion 12 to 14 and Castling 15; a larger value
// would run into its neighbour. From 52 and To 36 give 52 + 36 * 64 = 2356 in the low twelve bits.
std::uint16_t MainLines::Pack(const PositionMove& move) {
  return static_cast<std::uint16_t>(move.From | move.To << 6 | move.Promotion << 12 |
                                    (move.Castling ? 1 << 15 : 0));
}

PositionMove MainLines::Unpack(std::uint16_t packed) {
  return {static_cast<std::uint8_t>(packed & 63), static_cast<std::uint8_t>(packed >> 6 & 63),
          static_cast<model::Kind>(packed >> 12 & 7), (packed >> 15) != 0};
}

// Four bits for each kind below the king, White's in the higher places; a count is capped at 15
// lest it spill into the next. Counts of 8 and then 2 become 0x82.
std::uint64_t MainLines::MaterialOf(const Position& position) {
  std::uint64_t material = 0;
  for (const model::COLOR side : {model::WHITE, model::BLACK}) {
    for (int kind = model::PAWN; kind < model::KING; ++kind) {
      const auto count = static_cast<std::uint64_t>(
          std::min(15, model::CountBits(position.Pieces(side, static_cast<model::Kind>(kind)))));
      material = material << 4 | count;
    }
  }
  return material;
}

const Position& MainLines::Start(std::size_t game) const {
  const std::int32_t number = Lines[game].StartNumber;
  return number < 0 ? InitialPosition() : Starts[static_cast<std::size_t>(number)];
}

// Plays the main line of each game read, packing its moves and noting its signature;
// variations and comments are passed over.
class MainLines::Reader : public model::notation::PgnVisitor {
 public:
  explicit Reader(MainLines& into) : Into(into) {}

  void BeginGame() override {
    Into.Lines.emplace_back();
    Into.Lines.back().First = Into.Moves.size();
    Board = InitialPosition();
    TaggedResult = false;
  }

  PgnAnswer Tag(const std::string& name, const std::string& value) override {
    if (name == "Result") {
      Current().Result = OutcomeOfText(value);
      // The tag outranks the result at the end of the moves, even when its text means Unknown.
      TaggedResult = true;
    } else if (name == "FEN") {
      const model::Fen fen(value);
      if (!fen.GetIsValid() || !fen.GetImpossibility().empty()) {
        Current().Signature.Readable = false;
        return PgnAnswer::SkipGame();
      }
      Board = fen.GetPosition();
      // The number is the place the push below fills, so the first FEN gets 0.
      Current().StartNumber = static_cast<std::int32_t>(Into.Starts.size());
      Current().Signature.FromStart = false;
      Into.Starts.push_back(Board);
    }
    return {};
  }

  PgnAnswer Move(std::string_view san) override {
    const std::optional<PositionMove> move = MoveOfSan(Board, san);
    if (!move) {
      return PgnAnswer::SkipGame();
    }
    // Comparing the first rows before and after the move finds pawns that moved off and those
    // captured at home alike.
    const std::uint16_t home = HomePawnsOf(Board);
    Board.Play(*move);
    Note(home & ~HomePawnsOf(Board));
    Current().Signature.Promotes |= move->Promotion != model::NO_KIND;
    Into.Moves.push_back(Pack(*move));
    ++Current().Plies;
    return {};
  }

  bool ReadsComments() const override { return false; }
  PgnAnswer BeginVariation() override { return PgnAnswer::SkipVariation(); }

  void Result(std::string_view result) override {
    if (!TaggedResult) {
      Current().Result = OutcomeOfText(result);
    }
  }

  void EndGame(const std::string&) override {
    Current().Signature.FinalMaterial = MaterialOf(Board);
  }

  // A game that cannot be read keeps a line that reaches no position.
  void Unreadable() {
    Into.Lines.emplace_back();
    Into.Lines.back().First = Into.Moves.size();
    Into.Lines.back().Signature.Readable = false;
  }

 private:
  Line& Current() { return Into.Lines.back(); }

  // The pawns that have just left their first squares, in the order of the signature.
  void Note(std::uint16_t left) {
    LineSignature& signature = Current().Signature;
    // Each turn appends the lowest set bit's number as four bits and clears it: 0x1010 on an empty
    // signature appends 4, then 12, giving 0xC4. Sixteen entries fill the 64 bits, so the bound
    // also keeps the shift in range.
    for (; left != 0 && signature.Departed < 16; left &= static_cast<std::uint16_t>(left - 1)) {
      const auto pawn = static_cast<std::uint64_t>(__builtin_ctz(left));
      signature.Departures |= pawn << (4 * signature.Departed++);
    }
  }

  MainLines& Into;
  Position Board;
  bool TaggedResult = false;
};

void MainLines::Append(MainLines part) {
  // Both sizes are taken before the inserts, as the part's numbers shift by what stood here
  // already: with 500 moves held, a line starting at 40 starts at 540.
  const auto moves = static_cast<std::uint64_t>(Moves.size());
  const auto starts = static_cast<std::int32_t>(Starts.size());
  for (Line& line : part.Lines) {
    line.First += moves;
    line.StartNumber = line.StartNumber < 0 ? -1 : line.StartNumber + starts;
    Lines.push_back(line);
  }
  Moves.insert(Moves.end(), part.Moves.begin(), part.Moves.end());
  Starts.insert(Starts.end(), part.Starts.begin(), part.Starts.end());
  Stopped = Stopped || part.Stopped;
}

namespace {

// How many moves are read between two words to the reader of the bytes.
constexpr std::uint64_t kMovesTold = 1 << 20;
constexpr std::uint8_t kReadable = 1;
constexpr std::uint8_t kFromStart = 2;
constexpr std::uint8_t kPromotes = 4;

std::uint8_t FlagsOf(const LineSignature& signature) {
  return static_cast<std::uint8_t>((signature.Readable ? kReadable : 0) |
                                   (signature.FromStart ? kFromStart : 0) |
                                   (signature.Promotes ? kPromotes : 0));
}

}  // namespace

void MainLines::WriteTo(ByteWriter& out) const {
  out.Put(static_cast<std::uint32_t>(Starts.size()));
  for (const Position& start : Starts) {
    out.PutText(model::FenText(start));
  }
  out.Put(static_cast<std::uint64_t>(Lines.size()));
  for (const Line& line : Lines) {
    out.Put(line.Plies);
    out.Put(line.StartNumber);
    out.Put(line.Signature.Departures);
    out.Put(line.Signature.Departed);
    out.Put(FlagsOf(line.Signature));
    out.Put(line.Signature.FinalMaterial);
    out.Put(static_cast<std::uint8_t>(line.Result));
  }
  out.Put(static_cast<std::uint64_t>(Moves.size()));
  out.PutAll(Moves.data(), Moves.size());
}

std::optional<MainLines> MainLines::ReadFrom(ByteReader& in,
                                             const std::function<void(std::size_t)>& read) {
  const auto tell = [&in, &read] {
    if (read) {
      read(in.Read());
    }
  };
  MainLines lines;
  const auto starts = in.Get<std::uint32_t>();
  for (std::uint32_t k = 0; k < starts && in.Ok(); ++k) {
    const model::Fen fen{std::string(in.GetText())};
    if (!fen.GetIsValid()) {
      return std::nullopt;
    }
    lines.Starts.push_back(fen.GetPosition());
  }
  // The 27 bytes WriteTo puts for a line. They hold count against the bytes left, so that one too
  // large is refused before the resize.
  constexpr std::size_t kLineBytes = 4 + 4 + 8 + 1 + 1 + 8 + 1;
  const auto count = in.Get<std::uint64_t>();
  if (!in.Ok() || count > in.Left() / kLineBytes) {
    return std::nullopt;
  }
  lines.Lines.resize(count);
  std::uint64_t first = 0;
  for (Line& line : lines.Lines) {
    // First is not in the file but summed from the plies before it: lines of 80, 60 and 95 plies
    // start at 0, 80 and 140.
    line.First = first;
    line.Plies = in.Get<std::uint32_t>();
    line.StartNumber = in.Get<std::int32_t>();
    line.Signature.Departures = in.Get<std::uint64_t>();
    line.Signature.Departed = in.Get<std::uint8_t>();
    const auto flags = in.Get<std::uint8_t>();
    line.Signature.Readable = (flags & kReadable) != 0;
    line.Signature.FromStart = (flags & kFromStart) != 0;
    line.Signature.Promotes = (flags & kPromotes) != 0;
    line.Signature.FinalMaterial = in.Get<std::uint64_t>();
    const auto result = in.Get<std::uint8_t>();
    // StartNumber must be -1 or a place in Starts, or Start would look past their end.
    if (result > static_cast<std::uint8_t>(Outcome::BlackWins) || line.Signature.Departed > 16 ||
        line.StartNumber < -1 || line.StartNumber >= static_cast<std::int32_t>(starts) ||
        line.Signature.FromStart != (line.StartNumber < 0)) {
      return std::nullopt;
    }
    line.Result = static_cast<Outcome>(result);
    first += line.Plies;
    // The remainder drops when a multiple of 1,048,576 is passed: from 1,048,500 a line of 100
    // plies leads to a remainder of 24, and read is told.
    if (line.First % kMovesTold > first % kMovesTold) {
      tell();
    }
  }
  const auto moves = in.Get<std::uint64_t>();
  if (!in.Ok() || moves != first || moves > in.Left() / 2) {
    return std::nullopt;
  }
  lines.Moves.resize(moves);
  for (std::uint64_t at = 0; at < moves; at += kMovesTold) {
    if (!in.GetAll(lines.Moves.data() + at, std::min(moves - at, kMovesTold))) {
      return std::nullopt;
    }
    tell();
  }
  return lines;
}

MainLines MainLines::Read(const PgnIndex& index, std::atomic<std::uint64_t>& done,
                          const std::atomic<bool>& cancel) {
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  const std::size_t games = index.Games.size();
  const auto readShare = [&index, &done, &cancel](std::size_t begin, std::size_t end) {
    MainLines part;
    part.Lines.reserve(end - begin);
    std::ifstream in(index.Path, std::ios::binary);
    Reader reader(part);
    for (std::size_t game = begin; game < end; ++game) {
      if (cancel) {
        part.Stopped = true;
        break;
      }
      ++done;
      // A game read up to the end of the file can leave flags set that would make the seek fail.
      in.clear();
      in.seekg(static_cast<std::streamoff>(index.Games[game].Offset));
      model::notation::PgnReader pgn(in, index.Games[game].Start());
      const std::size_t before = part.Lines.size();
      if (index.Games[game].Error != 0 || !pgn.ReadGame(reader) ||
          part.Lines.size() != before + 1) {
        part.Lines.resize(before);
        reader.Unreadable();
      }
    }
    return part;
  };
  std::vector<std::future<MainLines>> shares;
  for (std::size_t k = 0; k < threads; ++k) {
    // Ten games on four threads go as 0-2, 2-5, 5-7 and 7-10, ends excluded, so each game falls to
    // exactly one share.
    shares.push_back(
        std::async(std::launch::async, readShare, games * k / threads, games * (k + 1) / threads));
  }
  MainLines lines;
  lines.Lines.reserve(games);
  // Joined in the order of the shares, not in that of their finishing, which keeps the lines in
  // the games' order.
  for (auto& share : shares) {
    lines.Append(share.get());
  }
  return lines;
}

}  // namespace tarnel
