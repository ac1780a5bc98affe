// The interpreter's side of chunks: reading one (char 2 to 4 of s, the last word of s), and
// put into, before or after a chunk of a variable or the variable itself, and delete. A
// chunk's path is evaluated from the outermost chunk in; then the variable's text changes
// where it is (chunks.h).
#include "runner/language/chunks.h"
#include "runner/language/interpreter.h"
#include "runner/language/operations.h"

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

// The text a chunk is read from, and the region of it the chunks so far have reached: a
// string's own characters (no copy), or another value's text form.
struct Interpreter::ChunkSource {
    Value held;
    std::string formed;
    const std::string* text = nullptr;
    Text::ChunkPlace* place = nullptr;
    TextRegion region;
};

// Evaluates e (a chunk) as evaluate() would, in the same order (the text, then inner
// chunks' positions before outer ones') and with the same nesting, leaving its region.
void Interpreter::chunkSource(const Expr& e, ChunkSource& source) {
    const Expr& inner = *e.args[0];
    if (inner.kind == Expr::Kind::Chunk) {
        Nest nest(*this, inner.at);
        chunkSource(inner, source);
    } else {
        source.held = evaluate(inner);
        if (!textLike(source.held))
            fail(inner.at, std::string("a ") + chunkName(e.chunk) + " can only be read from text, not " + literal(source.held));
        if (source.held.kind == Value::Kind::String) {
            source.text = &source.held.text().str();
            source.place = source.held.text().chunkPlace();
        } else {
            source.formed = textForm(source.held);
            source.text = &source.formed;
        }
        source.region = TextRegion{0, source.text->size()};
    }
    const char delimiter = env_.itemDelimiter();
    if (e.lastChunk) {
        narrowToLastChunk(*source.text, source.region, e.chunk, delimiter, source.place);
        return;
    }
    const int32_t from = position(evaluate(*e.args[1]), e.args[1]->at, "a chunk's position");
    const int32_t to = e.args.size() > 2 ? position(evaluate(*e.args[2]), e.args[2]->at, "a chunk's end") : 0;
    narrowToChunk(*source.text, source.region, e.chunk, from, to, delimiter, source.place);
}

Value Interpreter::evalChunk(const Expr& e) {
    ChunkSource source;
    chunkSource(e, source);
    const TextRegion r = source.region;
    if (r.begin == 0 && r.end == source.text->size() && source.held.kind == Value::Kind::String) return source.held;
    return Value::stringValue(source.text->substr(r.begin, r.end - r.begin));
}

int32_t Interpreter::evalChunkCount(const Expr& e) {
    const Expr& target = *e.args[0];
    const char delimiter = env_.itemDelimiter();
    if (target.kind == Expr::Kind::Chunk) {
        Nest nest(*this, target.at);
        ChunkSource source;
        chunkSource(target, source);
        return countChunks(*source.text, source.region, e.chunk, delimiter, source.place);
    }
    const Value v = evaluate(target);
    if (v.kind == Value::Kind::String)
        return countChunks(v.text().str(), TextRegion{0, v.text().size()}, e.chunk, delimiter, v.text().chunkPlace());
    return chunkCount(textForm(v), e.chunk, delimiter);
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
    // A field's (or a text member's) text is changed as a variable's, then given back.
    Value member, fieldText;
    if (variableExpr->kind == Expr::Kind::Call) {
        member = containerMember(*variableExpr);
        env_.referenceProperty(member, "text", fieldText, variableExpr->at);
    }
    // Nothing runs from here on: the variable stays where it is.
    if (member.isVoid() && lookup(*variableExpr) == nullptr)
        fail(variableExpr->at, "variable \"" + s.name->spelled + "\" has no value");
    Value& v = member.isVoid() ? variable(s) : fieldText;
    if (v.kind != Value::Kind::String) {
        if (!textLike(v) && !v.isVoid())
            fail(variableExpr->at, chain.empty() ? "only a text can have text put before or after it, not " + literal(v)
                                   : std::string(chain.back()->chunk == ChunkKind::Item ? "an " : "a ") +
                                         chunkName(chain.back()->chunk) + " can only be changed in text, not " + literal(v));
        v = Value::stringValue(textForm(v));
    }
    if (v.text().size() + text.size() > limits_.maxText) checkText(v.text().size() + text.size(), s.at);
    // What the text remembered of its chunks, which mutate() forgets, goes with the edit.
    Text::ChunkPlace place = v.text().chunkPlace() ? *v.text().chunkPlace() : Text::ChunkPlace();
    std::string& chars = v.ownText().mutate();
    const ChunkEdited edited = editChunk(chars, path, s.edit, text, env_.itemDelimiter(), limits_.maxText - text.size(), &place);
    *v.text().chunkPlace() = place;
    switch (edited) {
        case ChunkEdited::Done: break;
        case ChunkEdited::PositionBelowOne: fail(chain.front()->at, "a chunk's position must be 1 or more to be changed");
        case ChunkEdited::TooLong: checkText(limits_.maxText + 1, s.at);
    }
    if (chars.size() > 4096) checkMemory(s.at);
    if (!member.isVoid()) env_.setReferenceProperty(member, "text", v, s.at);
}

Value Interpreter::containerMember(const Expr& call) {
    ArgList args(*this);
    for (const ExprPtr& a : call.args) args.values.push_back(evaluate(*a));
    return callFunction(*this, findFunction(kFieldMember), call.name->spelled, args.values, call.at);
}

}  // namespace runner
