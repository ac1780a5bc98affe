#include "runner/language/interpreter.h"

#include "runner/language/parser.h"

namespace runner {
namespace {

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

int32_t integerArgument(const Value& v, Position at, const char* role) {
    if (v.kind != Value::Kind::Integer) fail(at, std::string(role) + " must be an integer, not " + literal(v));
    return v.integer;
}

}  // namespace

Interpreter::Nest::Nest(Interpreter& interpreter, Position at) : in(interpreter) {
    if (++in.nesting_ > in.limits_.maxNesting) {
        --in.nesting_;
        throw ScriptError(ScriptError::Kind::Limit, at, "expressions and handlers nested too deeply");
    }
}

Interpreter::Interpreter(Environment& env, Limits limits) : env_(env), limits_(limits) {}

void Interpreter::load(Script script) {
    auto kept = std::make_shared<Script>(std::move(script));
    for (const auto& h : kept->handlers) handlers_[h->name] = h;
    scripts_.push_back(std::move(kept));
}

void Interpreter::step(Position at) {
    if (++steps_ > limits_.maxSteps)
        throw ScriptError(ScriptError::Kind::Limit, at,
                          "stopped after " + std::to_string(limits_.maxSteps) + " steps (--max-steps)");
}

void Interpreter::checkText(const std::string& text, Position at) const {
    if (text.size() > limits_.maxText)
        throw ScriptError(ScriptError::Kind::Limit, at, "a text longer than " + std::to_string(limits_.maxText) + " characters");
}

void Interpreter::checkItems(size_t count, Position at) const {
    if (count > limits_.maxItems)
        throw ScriptError(ScriptError::Kind::Limit, at, "a list longer than " + std::to_string(limits_.maxItems) + " items");
}

void Interpreter::runTopLevel(const Block& block) {
    Frame frame;
    frame.topLevel = true;
    frames_.push_back(std::move(frame));
    struct Pop {
        std::vector<Frame>& frames;
        ~Pop() { frames.pop_back(); }
    } pop{frames_};
    const Flow flow = runBlock(block);
    (void)flow;  // exit and return at the top level end it
}

void Interpreter::runStart() {
    for (size_t i = 0; i < scripts_.size(); ++i) {
        std::shared_ptr<Script> script = scripts_[i];
        runTopLevel(script->topLevel);
    }
    if (hasHandler("startmovie")) callHandler("startmovie", {}, handlers_.at("startmovie")->at);
}

void Interpreter::runText(const std::string& text) {
    Script script = parseScript(text, Position{1, 1, true});
    if (!script.handlers.empty())
        throw ScriptError(ScriptError::Kind::Syntax, script.handlers.front()->at, "a \"do\" text cannot define handlers");
    auto kept = std::make_shared<Script>(std::move(script));
    scripts_.push_back(kept);
    runTopLevel(kept->topLevel);
}

bool Interpreter::hasHandler(const std::string& name) const { return handlers_.count(name) != 0; }

std::vector<std::string> Interpreter::handlerNames() const {
    std::vector<std::string> names;
    for (const auto& [name, h] : handlers_) names.push_back(h->spelled);
    return names;
}

Value Interpreter::callHandler(const std::string& name, const std::vector<Value>& args, Position at,
                               Position* returnedAt) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) fail(at, "unknown handler \"" + name + "\"");
    std::shared_ptr<Handler> keep = it->second;  // a handler redefined meanwhile stays alive
    return invoke(*keep, args, at, returnedAt);
}

Value Interpreter::invoke(const Handler& h, const std::vector<Value>& args, Position at, Position* returnedAt) {
    if (handlerDepth_ >= limits_.maxHandlerDepth)
        throw ScriptError(ScriptError::Kind::Limit, at,
                          "handlers nested deeper than " + std::to_string(limits_.maxHandlerDepth) + " (endless recursion?)");
    Nest nest(*this, at);
    step(at);
    Frame frame;
    for (const std::string& name : h.scriptGlobals) {
        frame.globals.insert(name);
        globals_.emplace(name, Value());
    }
    for (size_t i = 0; i < h.params.size(); ++i) frame.locals[h.params[i]] = i < args.size() ? args[i] : Value();
    frame.returnedAt = h.at;
    frames_.push_back(std::move(frame));
    ++handlerDepth_;
    struct Pop {
        Interpreter& in;
        ~Pop() {
            in.frames_.pop_back();
            --in.handlerDepth_;
        }
    } pop{*this};
    returned_ = Value();
    runBlock(h.body);
    Value result = std::move(returned_);
    returned_ = Value();
    if (returnedAt) *returnedAt = frames_.back().returnedAt;
    return result;
}

Interpreter::Flow Interpreter::runBlock(const Block& block) {
    for (const StmtPtr& s : block) {
        const Flow flow = run(*s);
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::run(const Stmt& s) {
    Nest nest(*this, s.at);
    step(s.at);
    if (!limits_.keepGoing) return runStatement(s);
    try {
        return runStatement(s);
    } catch (const ScriptError& e) {
        if (e.kind() != ScriptError::Kind::Library) throw;
        env_.report(e);
        return Flow::Normal;
    }
}

Value* Interpreter::findVariable(const std::string& name) {
    Frame& frame = frames_.back();
    if (frame.topLevel || frame.globals.count(name)) {
        auto it = globals_.find(name);
        return it == globals_.end() ? nullptr : &it->second;
    }
    auto it = frame.locals.find(name);
    return it == frame.locals.end() ? nullptr : &it->second;
}

Value& Interpreter::variable(const std::string& name) {
    Frame& frame = frames_.back();
    if (frame.topLevel || frame.globals.count(name)) return globals_[name];
    return frame.locals[name];
}

Interpreter::Flow Interpreter::runStatement(const Stmt& s) {
    using SK = Stmt::Kind;
    switch (s.kind) {
        case SK::Put: {
            const Value v = evaluate(*s.exprs[0]);
            env_.print("-- " + literal(v));
            return Flow::Normal;
        }
        case SK::PutInto:
        case SK::Assign: {
            Value v = evaluate(*s.exprs[0]);
            variable(s.name) = std::move(v);
            return Flow::Normal;
        }
        case SK::Global:
            for (const std::string& name : s.names) {
                frames_.back().globals.insert(name);
                globals_.emplace(name, Value());
            }
            return Flow::Normal;
        case SK::Expression: evaluate(*s.exprs[0]); return Flow::Normal;
        case SK::Command: {
            std::vector<Value> args;
            for (const ExprPtr& e : s.exprs) args.push_back(evaluate(*e));
            call(s.name, s.spelled, std::move(args), s.at);
            return Flow::Normal;
        }
        case SK::If:
            for (size_t k = 0; k < s.exprs.size(); ++k)
                if (truth(evaluate(*s.exprs[k]), s.exprs[k]->at)) return runBlock(s.blocks[k]);
            if (s.blocks.size() > s.exprs.size()) return runBlock(s.blocks.back());
            return Flow::Normal;
        case SK::Case: {
            const Value subject = evaluate(*s.exprs[0]);
            for (size_t k = 0; k < s.labels.size(); ++k)
                for (const ExprPtr& label : s.labels[k])
                    if (equal(subject, evaluate(*label))) return runBlock(s.blocks[k]);
            if (s.hasOtherwise) return runBlock(s.blocks.back());
            return Flow::Normal;
        }
        case SK::RepeatRange: {
            const int64_t from = integerArgument(evaluate(*s.exprs[0]), s.exprs[0]->at, "a repeat's start");
            const int64_t to = integerArgument(evaluate(*s.exprs[1]), s.exprs[1]->at, "a repeat's end");
            for (int64_t i = from; s.down ? i >= to : i <= to; i += s.down ? -1 : 1) {
                step(s.at);
                variable(s.name) = Value::integerValue(static_cast<int32_t>(i));
                const Flow flow = runBlock(s.blocks[0]);
                if (flow == Flow::ExitRepeat) break;
                if (flow == Flow::Exit) return flow;
            }
            return Flow::Normal;
        }
        case SK::RepeatWhile:
            for (;;) {
                step(s.at);
                if (!truth(evaluate(*s.exprs[0]), s.exprs[0]->at)) break;
                const Flow flow = runBlock(s.blocks[0]);
                if (flow == Flow::ExitRepeat) break;
                if (flow == Flow::Exit) return flow;
            }
            return Flow::Normal;
        case SK::RepeatIn: {
            const Value list = evaluate(*s.exprs[0]);
            if (list.kind != Value::Kind::LinearList && list.kind != Value::Kind::PropertyList)
                fail(s.exprs[0]->at, "\"repeat with ... in\" needs a list, not " + literal(list));
            // The list as it is at each round: a body that changes it sees its change.
            for (size_t i = 0;; ++i) {
                const size_t count = list.list ? list.list->size() : list.props->size();
                if (i >= count) break;
                step(s.at);
                variable(s.name) = list.list ? (*list.list)[i] : (*list.props)[i].second;
                const Flow flow = runBlock(s.blocks[0]);
                if (flow == Flow::ExitRepeat) break;
                if (flow == Flow::Exit) return flow;
            }
            return Flow::Normal;
        }
        case SK::ExitRepeat: return Flow::ExitRepeat;
        case SK::NextRepeat: return Flow::NextRepeat;
        case SK::Exit: return Flow::Exit;
        case SK::Return:
            returned_ = s.exprs.empty() ? Value() : evaluate(*s.exprs[0]);
            frames_.back().returnedAt = s.at;
            return Flow::Exit;
        case SK::GoMovie: {
            const Value name = evaluate(*s.exprs[0]);
            if (name.kind != Value::Kind::String) fail(s.exprs[0]->at, "\"go movie\" needs a movie's name as a string");
            env_.goMovie(name.text, s.at);
            return Flow::Normal;
        }
    }
    return Flow::Normal;
}

Value Interpreter::call(const std::string& name, const std::string& spelled, std::vector<Value> args, Position at) {
    auto it = handlers_.find(name);
    if (it != handlers_.end()) {
        std::shared_ptr<Handler> keep = it->second;
        return invoke(*keep, args, at);
    }
    Value result;
    if (callFunction(*this, name, spelled, args, at, result)) return result;
    if (env_.hasMethod(name)) return env_.callMethod(spelled, args, at);
    if (!args.empty() && args[0].kind == Value::Kind::Object) fail(at, "unknown method \"" + spelled + "\"");
    fail(at, "unknown handler \"" + spelled + "\"");
}

Value Interpreter::evaluate(const Expr& e) {
    using EK = Expr::Kind;
    Nest nest(*this, e.at);
    switch (e.kind) {
        case EK::Literal: return e.value;
        case EK::Variable: {
            Value* v = findVariable(e.name);
            if (v == nullptr) fail(e.at, "variable \"" + e.spelled + "\" has no value");
            return *v;
        }
        case EK::Call: {
            std::vector<Value> args;
            for (const ExprPtr& a : e.args) args.push_back(evaluate(*a));
            return call(e.name, e.spelled, std::move(args), e.at);
        }
        case EK::MethodCall: {
            std::vector<Value> args;
            for (const ExprPtr& a : e.args) args.push_back(evaluate(*a));
            if (args[0].kind != Value::Kind::Object)
                fail(e.at, "'." + e.spelled + "()' needs an Xtra object before the '.', not " + literal(args[0]));
            if (!env_.hasMethod(e.name)) fail(e.at, "unknown method \"" + e.spelled + "\"");
            return env_.callMethod(e.spelled, args, e.at);
        }
        case EK::Unary: {
            const Value v = evaluate(*e.args[0]);
            if (e.op == "not") return Value::integerValue(truth(v, e.args[0]->at) ? 0 : 1);
            if (v.kind == Value::Kind::Integer)
                return Value::integerValue(static_cast<int32_t>(-static_cast<int64_t>(v.integer)));
            if (v.kind == Value::Kind::Float) return Value::floatValue(-v.number);
            fail(e.at, "'-' needs a number, not " + literal(v));
        }
        case EK::Binary: return evalBinary(e);
        case EK::ListLiteral: {
            List items;
            for (const ExprPtr& a : e.args) items.push_back(evaluate(*a));
            return Value::listValue(std::move(items));
        }
        case EK::PropLiteral: {
            PropList items;
            for (size_t i = 0; i + 1 < e.args.size(); i += 2) {
                Value key = evaluate(*e.args[i]);
                items.emplace_back(std::move(key), evaluate(*e.args[i + 1]));
            }
            return Value::propListValue(std::move(items));
        }
        case EK::Chunk: {
            const Value target = evaluate(*e.args[0]);
            if (target.kind != Value::Kind::String && target.kind != Value::Kind::Integer &&
                target.kind != Value::Kind::Float && target.kind != Value::Kind::Symbol)
                fail(e.args[0]->at, "a " + e.chunk + " can only be read from text, not " + literal(target));
            const int32_t from = integerArgument(evaluate(*e.args[1]), e.args[1]->at, "a chunk's position");
            const int32_t to = e.args.size() > 2 ? integerArgument(evaluate(*e.args[2]), e.args[2]->at, "a chunk's end") : 0;
            return Value::stringValue(chunkOf(textOf(target), e.chunk, from, to));
        }
        case EK::ChunkCount: {
            const Value target = evaluate(*e.args[0]);
            return Value::integerValue(chunkCount(textOf(target), e.chunk));
        }
        case EK::Xtra: {
            const Value name = evaluate(*e.args[0]);
            if (name.kind != Value::Kind::String) fail(e.at, "\"xtra\" needs the Xtra's name as a string");
            return Value::xtra(name.text);
        }
    }
    return Value();
}

Value Interpreter::evalBinary(const Expr& e) {
    if (e.op == "and") {
        if (!truth(evaluate(*e.args[0]), e.args[0]->at)) return Value::integerValue(0);
        return Value::integerValue(truth(evaluate(*e.args[1]), e.args[1]->at) ? 1 : 0);
    }
    if (e.op == "or") {
        if (truth(evaluate(*e.args[0]), e.args[0]->at)) return Value::integerValue(1);
        return Value::integerValue(truth(evaluate(*e.args[1]), e.args[1]->at) ? 1 : 0);
    }
    const Value a = evaluate(*e.args[0]);
    const Value b = evaluate(*e.args[1]);
    return applyOperator(*this, e.op, a, b, e.at);
}

}  // namespace runner
