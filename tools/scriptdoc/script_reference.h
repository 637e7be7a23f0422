// The script reference (docs/scripts.md) made from the vocabulary list: every directive, command
// with its arguments, value, constant, parameter number and attribute flag, in Markdown.
#pragma once

#include <string>

// The whole reference as it belongs in docs/scripts.md.
std::string ScriptReference();
