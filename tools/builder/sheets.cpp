// The images of data/img: their sizes and cell grids, the palette they share, and writing them.
#include <cerrno>
#include <cstring>

#include "builder.h"

namespace {

// One image of data/img: its pixel size, the cell size its art is addressed by, and the opaque
// flag that sets its starting fill and is handed to WritePng.
struct SheetSpec {
  const char* name;
  int width, height, cell_w, cell_h;
  bool opaque;
};

// Every file of data/img with its size and the cell grid its art is addressed by.
constexpr SheetSpec kSheetSpecs[] = {
    {"player.png", 512, 512, 64, 64, false},      {"block.png", 512, 512, 32, 32, false},
    {"backblock.png", 512, 512, 32, 32, false},   {"shot.png", 512, 512, 32, 32, false},
    {"sys.png", 512, 512, 512, 128, false},       {"chr_64_0.png", 512, 512, 64, 64, false},
    {"chr_64_1.png", 512, 512, 64, 64, false},    {"chr_64_2.png", 512, 512, 64, 64, false},
    {"chr_64_3.png", 512, 512, 64, 64, false},    {"chr_64_4.png", 512, 512, 64, 64, false},
    {"chr_128_0.png", 512, 512, 128, 128, false}, {"chr_128_1.png", 512, 512, 128, 128, false},
    {"title.png", 960, 540, 960, 540, true},      {"titlelogo.png", 960, 540, 960, 540, false},
    {"gameover.png", 960, 540, 960, 540, true},   {"font.png", 512, 512, 32, 32, false},
    {"fontb.png", 384, 384, 24, 24, false},       {"sysb.png", 1088, 448, 64, 64, false},
};

}  // namespace

// Each non-blank line of palette.txt maps a one-character key to a colour; a later line with the
// same key replaces an earlier one.
void LoadPalette(BuildContext& ctx) {
  std::string path = ctx.content + "/art/palette.txt";
  std::vector<std::string> lines = SplitLines(ReadText(path));
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<Token> t = Tokens(lines[i]);
    if (t.empty()) continue;
    std::string where = path + ":" + std::to_string(i + 1);
    // Only the six-digit form is accepted here, so a palette line with #rrggbbaa fails even though
    // ParseColour takes that form directly.
    if (t.size() < 2 || t[0].size() != 1 || t[1].size() != 7 || t[1][0] != '#')
      Fail(At(where, t[0]), "expected: <key> #rrggbb [name] (a one-character key and a colour)");
    ctx.palette[t[0]] = HexColour(t[1].substr(1));
  }
  // Set after the loop, so "." is always fully transparent, even when the file gives it a colour.
  ctx.palette["."] = Rgba{0, 0, 0, 0};
}

// Every spec gets a blank sheet keyed by its file name: opaque ones start black with full alpha,
// the others fully transparent, e.g. title.png is 960x540 black.
void CreateSheets(BuildContext& ctx) {
  for (const SheetSpec& s : kSheetSpecs) {
    Sheet& sheet = ctx.sheets[s.name];
    sheet.image = MakeImage(s.width, s.height, Rgba{0, 0, 0, s.opaque ? uint8_t(255) : uint8_t(0)});
    sheet.cell_w = s.cell_w;
    sheet.cell_h = s.cell_h;
    sheet.opaque = s.opaque;
  }
}

// Every sheet in ctx.sheets is written into img/ of the output folder (the scratch folder set up
// by StartOutput); the reason given is errno as the failed write left it.
void WriteSheets(BuildContext& ctx) {
  for (const auto& [name, sheet] : ctx.sheets) {
    std::string path = ctx.out + "/img/" + name;
    if (!WritePng(path, sheet.image, sheet.opaque))
      Fail(path, "cannot write: " + std::string(std::strerror(errno)));
  }
}
