// Character scripts: content/chr, chrh and chrg hold UTF-8 .rsc files; the game reads CP932, so
// each is converted byte for byte into the same folder of the data folder.
#include "builder.h"

void BuildScripts(BuildContext& ctx) {
  for (const char* folder : {"chr", "chrh", "chrg"}) {
    std::string src = ctx.content + "/" + folder, dst = ctx.out + "/" + folder;
    for (const std::string& name : ListFiles(src, ".rsc")) {
      std::string text = ToCp932(ReadText(src + "/" + name), src + "/" + name);
      WriteOrFail(dst + "/" + name, std::vector<uint8_t>(text.begin(), text.end()));
    }
  }
}
