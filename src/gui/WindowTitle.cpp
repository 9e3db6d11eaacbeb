/*
 * Joins the players, the file's name and the program's name into the window's title, each part
 * bringing its own dash so that any of them can be left out.
 */
#include "gui/WindowTitle.hpp"

#include <boost/filesystem/path.hpp>

#include "base/DisplayText.hpp"
#include "base/Translation.hpp"

namespace tarnel::gui {

namespace {

bool Known(const std::string& player) { return !player.empty() && player != "?"; }

}  // namespace

std::string WindowTitle(const ShownGame& game) {
  std::string title;
  // One known player is enough; the other then shows as "?".
  if (Known(game.White) || Known(game.Black)) {
    title = (Known(game.White) ? game.White : "?") + " \u2013 " +
            (Known(game.Black) ? game.Black : "?") + " \u2014 ";
  }
  if (!game.Path.empty()) {
    title += boost::filesystem::path(game.Path).filename().string() + " \u2014 ";
  }
  if (title.empty()) {
    title = Translated("New game") + " \u2014 ";
  }
  return PrintableText((game.Modified ? "*" : "") + title + "Tarnel");
}

}  // namespace tarnel::gui
