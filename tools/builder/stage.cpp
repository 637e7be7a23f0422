// Stages: each content/stage/W_S.stage (an ASCII map with a legend, placements and settings)
// becomes data/stage/W_S.bmp (red = block cell, green = back cell, blue = placement parameter),
// W_S.myc (one "kind:column:row" line per character) and W_S.mys (settings), both CP932, and
// W_S.source, which names the source line every built line and map row came from.
#include <climits>
#include <cstdlib>

#include "builder.h"
#include "stage/stage_text.h"

namespace {

void WriteText(const std::string& path, const std::string& utf8) {
  std::string bytes = ToCp932(utf8, path);
  WriteOrFail(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// The source map beside the stage's files. Paths that CP932 cannot hold leave it out.
void WriteSourceMap(const BuildContext& ctx, const std::string& src, const std::string& base,
                    const StageSource& source) {
  char real[PATH_MAX];
  if (realpath(src.c_str(), real) == nullptr) return;
  const std::string text =
      StageSourceMapText(StageRelativePath(ctx.final_out + "/stage", real), ShownPath(src), source);
  try {
    WriteText(base + ".source", text);
  } catch (const BuildError&) {
    // a path CP932 cannot hold: the stage works without its source map
  }
}

// The text is read and turned into the three files by the same code the stage editor uses.
void BuildStage(const BuildContext& ctx, const std::string& src, const std::string& base) {
  StageText text;
  StageData data;
  StageSource source;
  StageTextError fault;
  if (!ParseStageText(ReadText(src), &text, &fault) ||
      !CompileStageText(text, &data, &fault, &source))
    Fail(fault.line > 0
             ? src + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column)
             : src,
         fault.what);
  WriteOrFail(base + ".bmp", StageBmpBytes(data));
  WriteText(base + ".myc", StageMycText(data));
  WriteText(base + ".mys", StageMysText(data));
  WriteSourceMap(ctx, src, base, source);
}

}  // namespace

void BuildStages(BuildContext& ctx) {
  std::string src = ctx.content + "/stage", dst = ctx.out + "/stage";
  for (const std::string& name : ListFiles(src, ".stage")) {
    std::string stem = name.substr(0, name.size() - 6);
    BuildStage(ctx, src + "/" + name, dst + "/" + stem);
  }
}
