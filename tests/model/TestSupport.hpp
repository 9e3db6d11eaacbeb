#pragma once

#include <boost/log/core.hpp>
#include <boost/log/expressions.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_ostream_backend.hpp>
#include <boost/make_shared.hpp>
#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>
#include <sstream>
#include <string>

#include "model/ChessMove.hpp"
#include "model/Fen.hpp"
#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// How failing expectations show squares and states.
inline std::ostream& operator<<(std::ostream& out, const Coord& c) { return out << c.GetXY(); }

inline std::ostream& operator<<(std::ostream& out, const ChessMove& m) {
  out << m.From << m.To;
  return m.Promotion != 0 ? out << m.Promotion : out;
}

inline void PrintTo(const FenState& s, std::ostream* out) {
  *out << (s.ActiveColor == WHITE ? "w " : "b ") << s.WhiteKingCastling << s.WhiteQueenCastling
       << s.BlackKingCastling << s.BlackQueenCastling << " " << s.EnPassant << " " << s.HalfMove
       << " " << s.FullMove;
}

}  // namespace tarnel::model

namespace tarnel::model::test {

// Collects the messages of the records written while it lives, one line each.
class LogCapture {
 public:
  LogCapture()
      : stream_(boost::make_shared<std::ostringstream>()), sink_(boost::make_shared<Sink>()) {
    sink_->locked_backend()->add_stream(stream_);
    sink_->set_formatter(boost::log::expressions::stream << boost::log::expressions::smessage);
    boost::log::core::get()->add_sink(sink_);
  }
  ~LogCapture() { boost::log::core::get()->remove_sink(sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const {
    sink_->flush();
    return stream_->str();
  }

 private:
  using Sink = boost::log::sinks::synchronous_sink<boost::log::sinks::text_ostream_backend>;
  boost::shared_ptr<std::ostringstream> stream_;
  boost::shared_ptr<Sink> sink_;
};

// "a1 a2 a3": the squares of a ray or a path.
inline std::string SquaresText(const vCoord& squares) {
  std::string text;
  for (const Coord& c : squares) {
    text += (text.empty() ? "" : " ") + c.GetXY();
  }
  return text;
}

// "c5 b6 a7|e5 f6": rays joined by bars.
inline std::string RaysText(const vvCoord& rays) {
  std::string text;
  for (const vCoord& ray : rays) {
    text += (text.empty() ? "" : "|") + SquaresText(ray);
  }
  return text;
}

inline std::string PathText(const boost::optional<vCoord>& path) {
  return path ? SquaresText(*path) : "none";
}

// The condition text of the range check of a square.
constexpr const char* kRangeCondition =
    "\\(\\(\\(i\\)>=0 && \\(i\\)<=7\\) && \\(\\(j\\)>=0 && \\(j\\)<=7\\)\\)";

}  // namespace tarnel::model::test
