#include "builder.h"
void BuildMusic(BuildContext&) {}
void BuildStages(BuildContext&) {}
void BuildScripts(BuildContext&) {}
