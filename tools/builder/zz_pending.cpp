#include "builder.h"
void BuildSounds(BuildContext&) {}
void BuildMusic(BuildContext&) {}
void BuildStages(BuildContext&) {}
void BuildScripts(BuildContext&) {}
