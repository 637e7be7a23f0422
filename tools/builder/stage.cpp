// Stages: each content/stage/W_S.stage (an ASCII map with a legend, placements and settings)
// becomes data/stage/W_S.bmp (red = block cell, green = back cell, blue = placement parameter),
// W_S.myc (one "kind:column:row" line per character) and W_S.mys (settings), both CP932.
#include "builder.h"
#include "stage/stage_text.h"

namespace {

void WriteText(const std::string& path, const std::string& utf8) {
  std::string bytes = ToCp932(utf8, path);
  if (!WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end())))
    Fail(path, "cannot write");
}

// The text is read and turned into the three files by the same code the stage editor uses.
void BuildStage(const std::string& src, const std::string& base) {
  StageText text;
  StageData data;
  StageTextError fault;
  if (!ParseStageText(ReadText(src), &text, &fault) || !CompileStageText(text, &data, &fault))
    Fail(fault.line > 0 ? src + ":" + std::to_string(fault.line) : src, fault.what);
  if (!WriteBytes(base + ".bmp", StageBmpBytes(data))) Fail(base + ".bmp", "cannot write");
  WriteText(base + ".myc", StageMycText(data));
  WriteText(base + ".mys", StageMysText(data));
}

}  // namespace

void BuildStages(BuildContext& ctx) {
  std::string src = ctx.content + "/stage", dst = ctx.out + "/stage";
  for (const char* ext : {".bmp", ".myc", ".mys"}) RemoveGenerated(dst, ext);
  for (const std::string& name : ListFiles(src, ".stage")) {
    std::string stem = name.substr(0, name.size() - 6);
    BuildStage(src + "/" + name, dst + "/" + stem);
  }
}
