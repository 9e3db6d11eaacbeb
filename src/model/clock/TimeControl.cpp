/*
 * Converts time controls between their compact text, their structure and the labels shown to
 * players. Reading works downwards: ReadSideControl splits the periods, ReadPeriod splits one
 * period into its parts, and ReadSeconds and ReadCount check the numbers; a failure at any level
 * refuses the whole text. Writing goes back up the same way, and the labels have their own
 * functions because they round to whole seconds and are translated.
 */
#include "model/clock/TimeControl.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <sstream>

#include "base/Translation.hpp"

namespace tarnel::model {

namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// Longest number a control text may hold: a week of seconds has six digits.
constexpr std::size_t kMaxDigits = 7;

// Signs, spaces and empty text are refused, and with at most seven digits std::stol can neither
// throw nor overflow.
boost::optional<long> ReadCount(const std::string& text) {
  const bool digits =
      !text.empty() && text.size() <= kMaxDigits &&
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (!digits) {
    return boost::none;
  }
  return std::stol(text);
}

// Seconds with up to three decimals ("10", "0.1"), as engine testers write short controls.
boost::optional<milliseconds> ReadSeconds(const std::string& text) {
  // Without a point this is the text's length, so the whole text is the seconds part. Digits are
  // needed on both sides of a point: "10." and ".5" are refused.
  const std::size_t point = std::min(text.find('.'), text.size());
  const auto whole = ReadCount(text.substr(0, point));
  if (!whole) {
    return boost::none;
  }
  std::string fraction = point < text.size() ? text.substr(point + 1) : "000";
  if (fraction.empty() || fraction.size() > 3 || !ReadCount(fraction)) {
    return boost::none;
  }
  // Padded only after the length check, so that "0.1" reads as 100 ms and not 1 ms.
  fraction.resize(3, '0');
  return seconds(*whole) + milliseconds(*ReadCount(fraction));
}

std::string SecondsText(milliseconds time) {
  std::string text = std::to_string(time.count() / 1000);
  if (const long thousandths = time.count() % 1000; thousandths != 0) {
    // Adding 1000 and dropping the first digit keeps the leading zeros: 50 ms gives "1050", then
    // "050", and "05" once the trailing zero is cut.
    std::string fraction = std::to_string(1000 + thousandths).substr(1);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += "." + fraction;
  }
  return text;
}

std::string PeriodText(const TimePeriod& period) {
  std::string text = period.Moves > 0 ? std::to_string(period.Moves) + "/" : "";
  text += SecondsText(period.Base);
  if (period.Increment.count() > 0) {
    text += "+" + SecondsText(period.Increment);
  }
  return text;
}

// Cuts the moves off the front and the increment off the back, and what remains is the base:
// "40/5400+30" leaves "5400+30", then "5400".
boost::optional<TimePeriod> ReadPeriod(const std::string& text) {
  TimePeriod period;
  std::string rest = text;
  if (const auto slash = rest.find('/'); slash != std::string::npos) {
    const auto moves = ReadCount(rest.substr(0, slash));
    // Zero moves is refused in text because a Moves of 0 stands for a period without a move count.
    if (!moves || *moves == 0) {
      return boost::none;
    }
    period.Moves = static_cast<int>(*moves);
    rest = rest.substr(slash + 1);
  }
  if (const auto plus = rest.find('+'); plus != std::string::npos) {
    const auto increment = ReadSeconds(rest.substr(plus + 1));
    if (!increment) {
      return boost::none;
    }
    period.Increment = *increment;
    rest = rest.substr(0, plus);
  }
  const auto base = ReadSeconds(rest);
  // A period must start with some time, so "0+3" is refused even though it has an increment.
  if (!base || base->count() == 0) {
    return boost::none;
  }
  period.Base = *base;
  return period;
}

// "90 min", "5", "30 s": minutes alone where the control is short, units where it is long.
std::string MinutesText(milliseconds time) {
  const auto whole = std::chrono::duration_cast<seconds>(time);
  // Anything but whole minutes is given in seconds throughout: 300 s is "5 min", but 90 s stays
  // "90 s".
  if (whole.count() % 60 != 0) {
    return std::to_string(whole.count()) + " s";
  }
  return std::to_string(whole.count() / 60) + " min";
}

std::string PeriodLabel(const TimePeriod& period) {
  const auto increment = std::chrono::duration_cast<seconds>(period.Increment).count();
  std::string base = MinutesText(period.Base);
  if (period.Moves > 0) {
    // Numbered placeholders let a translation change the order of the count and the time.
    base = Filled(Translated("%1% moves in %2%"), {std::to_string(period.Moves), base});
  }
  return increment == 0 ? base : base + " + " + std::to_string(increment) + " s";
}

// The short form needs a single period without a move count, in whole minutes and under an hour.
// 90 minutes with 30 seconds therefore reads "90 min + 30 s", since "90 + 30" would not show its
// units.
std::string SideLabel(const SideControl& side) {
  // The usual short form: "5 + 3" for minutes and seconds.
  if (side.size() == 1 && side[0].Moves == 0 && side[0].Base < minutes(60) &&
      side[0].Base % minutes(1) == milliseconds(0)) {
    return std::to_string(std::chrono::duration_cast<minutes>(side[0].Base).count()) + " + " +
           std::to_string(std::chrono::duration_cast<seconds>(side[0].Increment).count());
  }
  std::string label;
  for (const TimePeriod& period : side) {
    // Each round wraps the label so far, so three periods read "A, then B, then C".
    label = label.empty() ? PeriodLabel(period)
                          : Filled(Translated("%1%, then %2%"), {label, PeriodLabel(period)});
  }
  return label;
}

}  // namespace

TimeControl FischerControl(milliseconds base, milliseconds increment) {
  TimeControl control;
  control.White = {TimePeriod{0, base, increment}};
  control.Black = control.White;
  return control;
}

// Leaves White and Black at their defaults, so code that gets a control has to test FixedMoveTime
// before reading them, as the tag and label functions below do.
TimeControl MoveTimeControl(milliseconds moveTime) {
  TimeControl control;
  control.FixedMoveTime = true;
  control.MoveTime = moveTime;
  return control;
}

const std::vector<NamedTimeControl>& StandardTimeControls() {
  static const std::vector<NamedTimeControl> controls = [] {
    std::vector<NamedTimeControl> list;
    // The first pair is spelt out because it fixes the element type that the other braces are
    // converted to.
    for (const auto& [base, increment] : {std::pair{minutes(1), seconds(0)},
                                          {minutes(3), seconds(2)},
                                          {minutes(5), seconds(0)},
                                          {minutes(5), seconds(3)},
                                          {minutes(10), seconds(5)},
                                          {minutes(15), seconds(10)},
                                          {minutes(30), seconds(0)},
                                          {minutes(90), seconds(30)}}) {
      const TimeControl control = FischerControl(base, increment);
      list.push_back({TimeControlLabel(control), control});
    }
    return list;
  }();
  return controls;
}

std::string SideControlText(const SideControl& side) {
  std::string text;
  for (const TimePeriod& period : side) {
    text += (text.empty() ? "" : ":") + PeriodText(period);
  }
  return text;
}

boost::optional<SideControl> ReadSideControl(const std::string& text) {
  SideControl side;
  std::size_t start = 0;
  // The equality matters: after a trailing colon, start equals the length and an empty period is
  // read and refused, as is an empty text. After the last real period, start is one past the
  // length and the loop ends.
  while (start <= text.size()) {
    const std::size_t colon = std::min(text.find(':', start), text.size());
    const auto period = ReadPeriod(text.substr(start, colon - start));
    if (!period) {
      return boost::none;
    }
    side.push_back(*period);
    start = colon + 1;
  }
  return side;
}

std::string TimeControlTagText(const TimeControl& control) {
  if (control.FixedMoveTime) {
    return "-";
  }
  // The tag has room for one control, so sides that differ give "?". ReadSideControl refuses both
  // "?" and "-", so neither can be read back as a control.
  return control.White == control.Black ? SideControlText(control.White) : "?";
}

std::string TimeControlLabel(const TimeControl& control) {
  if (control.FixedMoveTime) {
    std::ostringstream seconds;
    // A stream drops needless zeros, 1500 ms giving "1.5" and 2000 ms "2", where std::to_string
    // would print six decimals.
    seconds << control.MoveTime.count() / 1000.0;
    return Filled(Translated("%1% s per move"), {seconds.str()});
  }
  const std::string white = SideLabel(control.White);
  const std::string black = SideLabel(control.Black);
  return white == black ? white : Filled(Translated("White %1%, Black %2%"), {white, black});
}

}  // namespace tarnel::model
