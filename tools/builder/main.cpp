// awdn-build: builds the game's data folder from the sources in the content folder.
// Usage: awdn-build --content <content dir> --out <data dir> [--docs <folder for previews>]
//                   [--icons <folder for the desktop icons>] [--only PART,PART... | --fast]
// The data folder is replaced only when the whole build succeeded (output.cpp); a failure
// leaves it as it was, names the source line and ends with status 1.
#include <cstdio>
#include <cstring>
#include <exception>

#include "builder.h"

namespace {

struct Options {
  std::string content, out, docs, icons;
  bool only = false;
  bool parts[kPartCount] = {};
};

bool ParseParts(const std::string& list, bool* parts) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string name = list.substr(start, end - start);
    bool known = false;
    for (int p = 0; p < kPartCount; ++p) {
      if (name != kPartNames[p]) continue;
      parts[p] = true;
      known = true;
    }
    if (!known) {
      std::fprintf(stderr,
                   "awdn-build: --only: unknown part \"%s\" (the parts are scripts, stages, "
                   "images, sounds and music)\n",
                   name.c_str());
      return false;
    }
    start = end + 1;
  }
  return true;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fast") {
      o.only = o.parts[kPartScripts] = o.parts[kPartStages] = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "awdn-build: %s needs a value\n", arg.c_str());
      return false;
    }
    const std::string value = argv[++i];
    if (arg == "--docs") {
      o.docs = value;
    } else if (arg == "--icons") {
      o.icons = value;
    } else if (arg == "--content") {
      o.content = value;
    } else if (arg == "--out") {
      o.out = value;
    } else if (arg == "--only") {
      o.only = true;
      if (!ParseParts(value, o.parts)) return false;
    } else {
      std::fprintf(stderr, "awdn-build: unknown option %s\n", arg.c_str());
      return false;
    }
  }
  return true;
}

// Every generator of the chosen parts, text conversions first: they are quick and a fault in a
// stage or script shows at once.
void Generate(BuildContext& ctx, const Options& o) {
  for (const char* sub : {"img", "sound", "bgm", "back", "stage", "chr", "chrh", "chrg"})
    MakeFolder(ctx.out + "/" + sub);
  if (ctx.parts[kPartStages]) BuildStages(ctx);
  if (ctx.parts[kPartScripts]) BuildScripts(ctx);
  if (ctx.parts[kPartImages]) {
    LoadPalette(ctx);
    CreateSheets(ctx);
    DrawBackgrounds(ctx);
    DrawTiles(ctx);
    DrawArt(ctx);
    DrawFonts(ctx);
    WriteSheets(ctx);
  }
  if (ctx.parts[kPartSounds]) BuildSounds(ctx);
  if (ctx.parts[kPartMusic]) BuildMusic(ctx);
  if (!o.docs.empty()) WriteDocs(ctx, o.docs);
  if (!o.icons.empty()) WriteIcons(ctx, o.icons);
}

// The name messages give the content folder: its own last name ("content").
std::string ShownContentName(const std::string& content) {
  std::string path = content;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int Build(const Options& o) {
  BuildContext ctx;
  ctx.content = o.content;
  ShowContentAs(o.content, ShownContentName(o.content));
  for (int p = 0; p < kPartCount; ++p) ctx.parts[p] = !o.only || o.parts[p];
  if (o.only && !HasCompleteBuild(o.out)) {
    std::fprintf(stderr, "awdn-build: %s has no complete earlier build; building everything\n",
                 o.out.c_str());
    for (bool& part : ctx.parts) part = true;
  }
  try {
    StartOutput(ctx, o.out);
    Generate(ctx, o);
    FinishOutput(ctx);
    SwapOutput(ctx);
    return 0;
  } catch (const BuildError& e) {
    std::fprintf(stderr, "%s: %s\n", e.where.c_str(), e.what.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "awdn-build: %s\n", e.what());
  }
  AbandonOutput(ctx);
  std::fprintf(stderr, "awdn-build: the build failed; %s was left as it was\n", o.out.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;
  if (o.content.empty() || o.out.empty()) {
    std::fprintf(stderr,
                 "usage: awdn-build --content <content dir> --out <data dir> [--docs <dir>] "
                 "[--icons <dir>] [--only scripts,stages,images,sounds,music | --fast]\n");
    return 2;
  }
  if ((!o.docs.empty() || !o.icons.empty()) && o.only && !o.parts[kPartImages]) {
    std::fprintf(stderr,
                 "awdn-build: --docs and --icons draw from the images: add images to --only\n");
    return 2;
  }
  return Build(o);
}
