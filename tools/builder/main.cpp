// awdn-build: builds the game's data folder from the sources in the content folder.
// Usage: awdn-build --content <content dir> --out <data dir> [--docs <folder for previews>]
//                   [--icons <folder for the desktop icons>]
#include <cstdio>
#include <cstring>

#include "builder.h"

int main(int argc, char** argv) {
  BuildContext ctx;
  std::string docs;
  std::string icons;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--docs") == 0) docs = argv[i + 1];
    if (std::strcmp(argv[i], "--icons") == 0) icons = argv[i + 1];
    if (std::strcmp(argv[i], "--content") == 0) ctx.content = argv[i + 1];
    if (std::strcmp(argv[i], "--out") == 0) ctx.out = argv[i + 1];
  }
  if (ctx.content.empty() || ctx.out.empty()) {
    std::fprintf(stderr, "usage: awdn-build --content <content dir> --out <data dir>\n");
    return 2;
  }
  MakeFolder(ctx.out);
  for (const char* sub : {"img", "sound", "bgm", "back", "stage", "chr", "chrh", "chrg"})
    MakeFolder(ctx.out + "/" + sub);
  // Text conversions first: they are quick and a fault in a stage or script shows at once.
  BuildStages(ctx);
  BuildScripts(ctx);
  // Every file below is generated; old ones of the same kind go first so that renamed sources
  // leave nothing behind. An existing save.dat is never touched.
  RemoveGenerated(ctx.out + "/img", ".png");
  RemoveGenerated(ctx.out + "/back", ".png");
  RemoveGenerated(ctx.out + "/sound", ".wav");
  RemoveGenerated(ctx.out + "/bgm", ".mid");
  LoadPalette(ctx);
  CreateSheets(ctx);
  DrawBackgrounds(ctx);
  DrawTiles(ctx);
  DrawArt(ctx);
  DrawFonts(ctx);
  WriteSheets(ctx);
  BuildSounds(ctx);
  BuildMusic(ctx);
  if (!docs.empty()) WriteDocs(ctx, docs);
  if (!icons.empty()) WriteIcons(ctx, icons);
  return 0;
}
