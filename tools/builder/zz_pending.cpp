/*
 * Empty definitions of the stage and script builders, which write nothing.
 */
#include "builder.h"

void BuildStages(BuildContext&) {}
void BuildScripts(BuildContext&) {}
