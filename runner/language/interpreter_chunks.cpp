// The interpreter's side of chunks: reading one (char 2 to 4 of s, the last word of s), and
// put into, before or after a chunk of a variable or the variable itself, and delete. A
// chunk's path is evaluated from the outermost chunk in; then the variable's text changes
// where it is (chunks.h).
#include "runner/language/chunks.h"
#include "runner/language/interpreter.h"

namespace runner {
namespace {

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

int32_t position(const Value& v, Position at, const char* role) {
    if (v.kind != Value::Kind::Integer) fail(at, std::string(role) + " must be an integer, not " + literal(v));
    return v.integer;
}

bool textLike(const Value& v) {
    return v.kind == Value::Kind::String || v.kind == Value::Kind::Integer || v.kind == Value::Kind::Float ||
           v.kind == Value::Kind::Symbol;
}

}  // namespace

Value Interpreter::evalChunk(const Expr& e) {
    const Value target = evaluate(*e.args[0]);
    if (!textLike(target))
        fail(e.args[0]->at, std::string("a ") + chunkName(e.chunk) + " can only be read from text, not " + literal(target));
    const std::string text = textForm(target);
    const char delimiter = env_.itemDelimiter();
    if (e.lastChunk) {
        const int32_t count = chunkCount(text, e.chunk, delimiter);
        return Value::stringValue(chunkOf(text, e.chunk, count, 0, delimiter));
    }
    const int32_t from = position(evaluate(*e.args[1]), e.args[1]->at, "a chunk's position");
    const int32_t to = e.args.size() > 2 ? position(evaluate(*e.args[2]), e.args[2]->at, "a chunk's end") : 0;
    return Value::stringValue(chunkOf(text, e.chunk, from, to, delimiter));
}

void Interpreter::changeChunk(const Stmt& s) {
    const bool deleting = s.kind == Stmt::Kind::DeleteChunk;
    const Expr& target = *s.exprs[deleting ? 0 : 1];
    const Value piece = deleting ? Value() : evaluate(*s.exprs[0]);
    // Innermost first, as the tree holds them: char 1 of (word 2 of s).
    std::vector<const Expr*> chain;
    const Expr* variableExpr = &target;
    while (variableExpr->kind == Expr::Kind::Chunk) {
        chain.push_back(variableExpr);
        variableExpr = variableExpr->args[0].get();
    }
    std::vector<ChunkRef> path(chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        const Expr& c = *chain[chain.size() - 1 - i];
        ChunkRef& ref = path[i];
        ref.kind = c.chunk;
        ref.last = c.lastChunk;
        if (ref.last) continue;
        ref.from = position(evaluate(*c.args[1]), c.args[1]->at, "a chunk's position");
        if (c.args.size() > 2) ref.to = position(evaluate(*c.args[2]), c.args[2]->at, "a chunk's end");
    }
    // A chunk at 0 or below is not there: deleting it changes nothing, as the host's delete.
    if (deleting)
        for (const ChunkRef& ref : path)
            if (!ref.last && ref.from < 1) return;
    const std::string text = deleting ? std::string() : textForm(piece);
    // Nothing runs from here on: the variable stays where it is.
    if (lookup(*variableExpr) == nullptr) fail(variableExpr->at, "variable \"" + s.name->spelled + "\" has no value");
    Value& v = variable(s);
    if (v.kind != Value::Kind::String) {
        if (!textLike(v) && !v.isVoid())
            fail(variableExpr->at, chain.empty() ? "only a text can have text put before or after it, not " + literal(v)
                                   : std::string(chain.back()->chunk == ChunkKind::Item ? "an " : "a ") +
                                         chunkName(chain.back()->chunk) + " can only be changed in text, not " + literal(v));
        v = Value::stringValue(textForm(v));
    }
    if (v.text.size() + text.size() > limits_.maxText) checkText(v.text.size() + text.size(), s.at);
    std::string& chars = v.text.mutate();
    switch (editChunk(chars, path, s.edit, text, env_.itemDelimiter(), limits_.maxText - text.size())) {
        case ChunkEdited::Done: break;
        case ChunkEdited::PositionBelowOne: fail(chain.front()->at, "a chunk's position must be 1 or more to be changed");
        case ChunkEdited::TooLong: checkText(limits_.maxText + 1, s.at);
    }
    if (chars.size() > 4096) checkMemory(s.at);
}

}  // namespace runner
