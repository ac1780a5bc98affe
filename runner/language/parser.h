// Builds the syntax tree of a script from its tokens. Every error names its place; one that
// ends the text inside an open handler or block is of kind Incomplete, so that the message
// window can ask for the next line.
#pragma once

#include <string>

#include "runner/language/syntax.h"

namespace runner {

// Throws ScriptError (Syntax or Incomplete).
Script parseScript(const std::string& source);
// One expression and nothing after it, as value() reads its text.
ExprPtr parseExpression(const std::string& source);

}  // namespace runner
