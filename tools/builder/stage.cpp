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

// The path of `to` as seen from the folder `from`, both absolute: "../../content/stage/x".
std::string RelativePath(const std::string& from, const std::string& to) {
  auto parts = [](const std::string& p) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < p.size()) {
      size_t j = p.find('/', i);
      if (j == std::string::npos) j = p.size();
      if (j > i) out.push_back(p.substr(i, j - i));
      i = j + 1;
    }
    return out;
  };
  std::vector<std::string> a = parts(from), b = parts(to);
  size_t common = 0;
  while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
  std::string rel;
  for (size_t k = common; k < a.size(); ++k) rel += "../";
  for (size_t k = common; k < b.size(); ++k) rel += b[k] + (k + 1 < b.size() ? "/" : "");
  return rel;
}

std::string SourceLines(const char* file, const std::vector<StageSourceAt>& at, int first) {
  std::string text;
  for (size_t i = 0; i < at.size(); ++i)
    text += std::string(file) + " " + std::to_string(i + first) + " " + std::to_string(at[i].line) +
            " " + std::to_string(at[i].column) + "\n";
  return text;
}

// The source map: "myc N LINE COLUMN", "mys N LINE COLUMN" (built line N, from 1) and
// "bmp Y LINE COLUMN" (map row Y, from 0). Paths that CP932 cannot hold leave it out.
void WriteSourceMap(const BuildContext& ctx, const std::string& src, const std::string& base,
                    const StageSource& source) {
  char real[PATH_MAX];
  if (realpath(src.c_str(), real) == nullptr) return;
  std::string text =
      "; awdn-build: the source line (and column) of every built line and map row of this "
      "stage\nsource " +
      RelativePath(ctx.final_out + "/stage", real) + "\nshown " + ShownPath(src) + "\n";
  text += SourceLines("myc", source.places, 1) + SourceLines("mys", source.settings, 1) +
          SourceLines("bmp", source.rows, 0);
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
