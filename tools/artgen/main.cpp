// Draws tarnel's sprite sheets: the piece sheets from the chess glyphs of free fonts and the
// square sheets, into assets/pieces and assets/boards. The drawing goes through the toolkit's
// graphics context, which needs an X display; run it under a virtual one from the repository
// root:
//
//   cmake --build build --target tarnel_artgen
//   xvfb-run -a build/tools/artgen/tarnel_artgen assets
//
// With "--preview assets DIR" it writes test boards of every piece sheet instead, at 30 and
// 120 pixels a square, to look at the pieces as the board shows them. With "--icon DIR" it
// writes the program's icon (packaging/icons).

#include <wx/app.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <iostream>
#include <string>
#include <vector>

#include "Icon.hpp"
#include "Preview.hpp"
#include "Themes.hpp"

namespace tarnel::artgen {

namespace {

bool Save(const wxImage& image, const std::string& path) {
  if (image.SaveFile(path, wxBITMAP_TYPE_PNG)) return true;
  std::cerr << "Cannot write " << path << "\n";
  return false;
}

int WriteSheets(const std::string& assets) {
  for (const std::string& folder : {assets + "/pieces", assets + "/boards"}) {
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
      std::cerr << "Cannot create the directory " << folder << "\n";
      return 1;
    }
  }
  for (const PieceTheme& theme : PieceThemes()) {
    if (!LoadFont(theme.look)) {
      std::cerr << "Cannot load the font " << theme.look.fontFile
                << " (fonts-dejavu-core and fonts-freefont-ttf provide the fonts)\n";
      return 1;
    }
    if (!Save(DrawPieceSheet(theme.look), assets + "/pieces/" + theme.file)) return 1;
  }
  for (const SquareTheme& theme : SquareThemes()) {
    if (!Save(DrawSquareSheet(theme.look), assets + "/boards/" + theme.file)) return 1;
  }
  return 0;
}

bool Load(wxImage& image, const std::string& path) {
  if (image.LoadFile(path, wxBITMAP_TYPE_PNG)) return true;
  std::cerr << "Cannot read " << path << "\n";
  return false;
}

int WritePreviews(const std::string& assets, const std::string& out) {
  std::vector<wxImage> squares(SquareThemes().size());
  for (size_t i = 0; i < squares.size(); ++i) {
    if (!Load(squares[i], assets + "/boards/" + SquareThemes()[i].file)) return 1;
  }
  for (const PieceTheme& theme : PieceThemes()) {
    wxImage pieces;
    if (!Load(pieces, assets + "/pieces/" + theme.file)) return 1;
    for (int size : {30, 120}) {
      const std::string name = out + "/" + wxFileName(theme.file).GetName().ToStdString() + "_" +
                               std::to_string(size) + ".png";
      if (!Save(DrawPreview(pieces, squares, size), name)) return 1;
    }
  }
  return 0;
}

// The program's icon, as an SVG and as PNG pictures of 48, 128 and 256 pixels.
int WriteIcon(const std::string& out) {
  if (!wxFileName::Mkdir(out, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
    std::cerr << "Cannot create the directory " << out << "\n";
    return 1;
  }
  const std::vector<IconShape> shapes = IconShapes();
  const std::string svgPath = out + "/tarnel.svg";
  wxFile svg;
  if (!svg.Create(svgPath, true) || !svg.Write(IconSvg(shapes))) {
    std::cerr << "Cannot write " << svgPath << "\n";
    return 1;
  }
  for (int side : {48, 128, 256}) {
    if (!Save(IconImage(shapes, side), out + "/tarnel-" + std::to_string(side) + ".png")) return 1;
  }
  return 0;
}

class ArtApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    return true;
  }

  int OnRun() override {
    std::vector<std::string> args(argv.GetArguments().begin(), argv.GetArguments().end());
    if (args.size() == 2) return WriteSheets(args[1]);
    if (args.size() == 4 && args[1] == "--preview") return WritePreviews(args[2], args[3]);
    if (args.size() == 3 && args[1] == "--icon") return WriteIcon(args[2]);
    std::cerr << "Usage: tarnel_artgen ASSETS_DIR\n"
                 "       tarnel_artgen --preview ASSETS_DIR OUT_DIR\n"
                 "       tarnel_artgen --icon OUT_DIR\n";
    return 2;
  }
};

}  // namespace

}  // namespace tarnel::artgen

wxIMPLEMENT_APP(tarnel::artgen::ArtApp);
