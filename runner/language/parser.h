// Builds the syntax tree of a script from its tokens. Every error names its place; one that
// ends the text inside an open handler or block is of kind Incomplete, so that the message
// window can ask for the next line.
#pragma once

#include <string>

#include "runner/language/syntax.h"

namespace runner {

// Throws ScriptError (Syntax or Incomplete). Places count from `from`: a message window's
// line, or {1, 1, inText} for a text "do" runs.
Script parseScript(const std::string& source, Position from = {});
// The text's first expression, as value() reads its text (what follows it is left unread);
// in a handler (scope), its names are that handler's variables.
Expression parseExpression(const std::string& source, Position from = {}, const Handler* scope = nullptr);

}  // namespace runner
