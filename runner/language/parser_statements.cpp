// The parser's statements: a script's handlers and top level, blocks, and each statement.
#include "runner/language/parser.h"
#include "runner/language/parser_internal.h"
#include "runner/language/primary_events.h"

namespace runner {
namespace parsing {

// Reads a script's tokens by recursive descent into handlers and top-level statements, each a tree
// of Stmt and Expr nodes. The first word of a line picks the statement's form; forms with bodies
// gather their blocks line by line and come back to the same statement reader, so nesting follows
// the call stack. Handlers share the slot tables, which are emptied at the start of each and
// handed over at its end. Script-wide globals and properties are joined to the handlers only once
// the whole text is read, so a declaration below a handler still reaches it.
Script Parser::script() {
    Script s;
    std::map<std::string, Position> defined;
    skipLineEnds();
    while (!at(K::End)) {
        forgetTaken();
        if (isWord("on")) {
            std::shared_ptr<Handler> h = handler();
            // The key is the folded name, so two handlers that differ only in case collide.
            // emplace leaves the earlier entry in place when the name is taken, which gives the
            // message the position of the first definition.
            const auto [first, added] = defined.emplace(h->name->folded, h->at);
            if (!added) fail(h->at, "handler \"" + h->name->spelled + "\" is already defined at " + place(first->second));
            s.handlers.push_back(std::move(h));
        } else if (isWord("property") && peek(1).kind == K::Name) {
            propertyDeclaration(s);
        } else {
            s.topLevel.push_back(statementLine());
        }
        skipLineEnds();
    }
    std::vector<std::string> globals;
    // Only global statements that stand directly at the top level count here; one nested in a
    // top-level if or repeat is not looked for.
    for (const StmtPtr& st : s.topLevel)
        if (st->kind == Stmt::Kind::Global)
            for (const Name* n : st->rare->names) globals.push_back(n->folded);
    // By now each handler owns its slot names, since handler() moved them out of the parser. That
    // is why these slots are asked of the handler itself through slotIn and not through slotOf.
    for (auto& h : s.handlers) {
        for (const std::string& g : globals) {
            const Name* name = intern(g);
            h->scriptGlobals.push_back(name);
            h->scriptGlobalSlots.push_back(slotIn(*h, name));
        }
        // A parameter of the same name hides the property, as a handler's own names do.
        for (const Name* p : s.properties) {
            bool isParameter = false;
            for (const Name* param : h->params) isParameter = isParameter || param->folded == p->folded;
            if (isParameter) continue;
            h->scriptProperties.push_back(p);
            h->scriptPropertySlots.push_back(slotIn(*h, p));
            // The position is the property's index in the script's whole list, not in this
            // handler's shorter one. With properties a, b, c and a parameter b, the handler gets a
            // and c with positions 0 and 2. The search must end, because p comes from the same
            // list.
            uint32_t position = 0;
            while (s.properties[position]->folded != p->folded) ++position;
            h->scriptPropertyPositions.push_back(position);
        }
        h->names = names_;
    }
    s.names = names_;
    return s;
}

std::shared_ptr<Handler> Parser::handler() {
    auto h = std::make_shared<Handler>();
    h->at = take().at;  // on
    h->name = intern(variableName("a handler's name"));
    const std::string& spelledName = h->name->spelled;
    inHandler_ = true;
    // Slots belong to one handler, so whatever the top level or an earlier handler left in the
    // tables is dropped before the first parameter asks for one.
    slots_.clear();
    slotNames_.clear();
    const bool paren = isOp("(");
    if (paren) take();
    // Holds folded names, so parameters that differ only in case count as one name given twice.
    std::set<std::string> named;
    auto parameter = [&] {
        const Position where = peek().at;
        const std::string spelled = variableName("a parameter's name");
        if (!named.insert(fold(spelled)).second)
            fail(where, "parameter \"" + spelled + "\" is named twice in handler \"" + spelledName + "\"");
        const Name* param = intern(spelled);
        h->params.push_back(param);
        // Parameters take their slots here, in order and before anything in the body can ask for
        // one.
        slotOf(param);
    };
    if (!atLineEnd() && !(paren && isOp(")"))) {
        parameter();
        while (isOp(",")) {
            take();
            // A comma may end the list: "on f a," and "on f(a,)" both declare just a.
            if (atLineEnd() || (paren && isOp(")"))) break;
            parameter();
        }
    }
    if (paren) expectOp(")");
    expectLineEnd();
    // Nested blocks take their own "end", so the one that stops this block is the handler's.
    // block() also returns at the end of the text, hence the check that follows.
    h->body = block({"end"});
    if (at(K::End)) failOpen("\"end\" of handler \"" + spelledName + "\" expected");
    take();  // end
    // The name after "end" may be left out; if present it must match the handler's, ignoring case.
    if (!atLineEnd()) {
        const Token& name = take();
        if (name.kind != K::Name || fold(name.text) != h->name->folded)
            fail(name.at, "\"end " + spelledName + "\" expected, found \"end " + name.text + "\"");
    }
    expectLineEnd();
    // The names move to the handler, and the tables are cleared again so that top-level statements
    // after it do not share its slots.
    h->slotNames = std::move(slotNames_);
    slotNames_.clear();
    slots_.clear();
    inHandler_ = false;
    return h;
}

// Statements up to a line that begins with one of the words that end the block.
Block Parser::block(std::initializer_list<const char*> enders) {
    // The ender is left untaken for the caller, and it counts only as the first word of a line.
    // Reaching the end of the text also returns normally, so each caller must check for it or
    // leave that to closeBlock.
    Block b;
    for (;;) {
        skipLineEnds();
        forgetTaken();
        if (at(K::End)) return b;
        for (const char* w : enders)
            if (isWord(w)) return b;
        // A handler that lacks its own "end" runs on to the next "on" and is reported there.
        if (isWord("on")) fail(peek().at, "a handler cannot begin inside another handler or block");
        b.push_back(statementLine());
    }
}

// At the end of the text or at the "end" after a block: its "end <word>".
void Parser::closeBlock(const char* word, Position opened) {
    // Must be called at "end" or at the end of the text, since the next token is taken without a
    // look at what it is.
    if (at(K::End)) unclosed(word, opened);
    const Position end = take().at;  // end
    if (isWord(word)) {
        take();
        return;
    }
    // The error is placed at the line that opened the block, and its text tells where the wrong
    // end stands. A repeat closed by "end if" reads: "repeat" without its "end repeat"; found "end
    // if" at that place.
    fail(opened, std::string("\"") + word + "\" without its \"end " + word + "\"; found \"end" +
                     (atLineEnd() ? "" : " " + peek().text) + "\" at " + place(end));
}

// Where only the block's end may follow: the end of the text or "end", left for closeBlock.
void Parser::expectEnd(const char* word, Position opened) const {
    if (!at(K::End) && !isWord("end"))
        fail(opened, std::string("\"") + word + "\" without its \"end " + word + "\"; found " + describe(peek()) +
                         " at " + place(peek().at));
}

// statement() itself stops before the line's end, which lets a one-line if or a case label hold a
// statement; whole lines come through here.
StmtPtr Parser::statementLine() {
    StmtPtr s = statement();
    expectLineEnd();
    return s;
}

// Words with a form of their own are tried first, then words that may not begin a statement are
// refused. What remains begins with an ordinary name, and the token after it decides: "=" assigns,
// "(" , "." or "[" may lead to a target or a call, and anything else makes a command with
// arguments.
StmtPtr Parser::statement() {
    Depth depth(*this, peek().at);
    const Token& first = peek();
    if (first.kind != K::Name) {
        if (first.kind == K::End) failOpen("a statement expected");
        fail(first.at, "a statement cannot begin with " + describe(first));
    }
    const std::string& word = first.folded;
    if (word == "put") return putStatement();
    if (word == "delete") return deleteStatement();
    if (word == "set") return setStatement();
    if (word == "global") return globalStatement();
    if (word == "when") return whenStatement();
    if (word == "property" && inHandler_ && peek(1).kind == K::Name)
        fail(first.at, "\"property\" declares a script's properties outside its handlers");
    if (word == "if") return ifStatement();
    if (word == "case") return caseStatement();
    if (word == "repeat") return repeatStatement();
    if (word == "exit") {
        const Position where = take().at;
        if (isWord("repeat")) {
            take();
            return make(Stmt::Kind::ExitRepeat, where);
        }
        return make(Stmt::Kind::Exit, where);
    }
    if (word == "next") {
        const Position where = take().at;
        expectWord("repeat");
        return make(Stmt::Kind::NextRepeat, where);
    }
    if (word == "return") {
        StmtPtr s = make(Stmt::Kind::Return, take().at);
        // The value is optional. In "if c then return else ..." and "if c then return end if" the
        // words that follow belong to the if and must not be read as the value.
        if (!atLineEnd() && !isWord("else") && !(isWord("end") && isWord("if", 1))) s->exprs.push_back(expression());
        return s;
    }
    if (word == "go") {
        // go [to] movie m; go loop, go next, go previous; go [to] [frame] n or "label".
        const Position where = take().at;
        if (isWord("to")) take();
        if (isWord("movie")) {
            take();
            StmtPtr s = make(Stmt::Kind::GoMovie, where);
            s->exprs.push_back(expression());
            return s;
        }
        static const std::pair<const char*, int32_t> kMarkers[] = {{"loop", 0}, {"next", 1}, {"previous", -1}};
        // A marker word counts only when it ends the line or stands before "else"; otherwise it is
        // left for the frame expression below.
        for (const auto& [marker, offset] : kMarkers)
            if (isWord(marker) && (peek(1).kind == K::LineEnd || peek(1).kind == K::End || isWord("else", 1))) {
                take();
                StmtPtr s = make(Stmt::Kind::GoMarker, where);
                // For this kind, slot carries the marker's offset (0, 1 or -1) and not a
                // variable's slot.
                s->slot = offset;
                return s;
            }
        if (isWord("frame")) take();
        StmtPtr s = make(Stmt::Kind::GoFrame, where);
        s->exprs.push_back(expression());
        return s;
    }
    if (word == "halt") return make(Stmt::Kind::Halt, take().at);
    if (word == "play") {
        // play done; play [frame] n or "label" (play movie is not supported).
        const Position where = take().at;
        if (isWord("done") && (peek(1).kind == K::LineEnd || peek(1).kind == K::End || isWord("else", 1))) {
            take();
            return make(Stmt::Kind::PlayDone, where);
        }
        if (isWord("movie")) fail(peek().at, "\"play movie\" is not supported");
        if (isWord("frame")) take();
        StmtPtr s = make(Stmt::Kind::Play, where);
        s->exprs.push_back(expression());
        return s;
    }
    // Only a bare "pass" is the statement; with anything else after it, the word goes on to the
    // checks below.
    if (word == "pass" && (peek(1).kind == K::LineEnd || peek(1).kind == K::End || isWord("else", 1)))
        return make(Stmt::Kind::Pass, take().at);
    if (word == "the") {
        // the itemDelimiter = ",", the name of x = v
        const Position where = first.at;
        ExprPtr target = theExpression();
        if (!isOp("=") || !assignable(*target)) fail(where, "a statement cannot begin with \"the\" unless it sets a property");
        take();
        return assignment(std::move(target), where);
    }
    if (kUnsupportedStatements.count(word)) fail(first.at, "\"" + first.text + "\" statements are not supported");
    if (word == "end" || word == "else" || word == "otherwise" || word == "then")
        fail(first.at, "\"" + first.text + "\" without the statement it would close");
    if (kKeywords.count(word)) fail(first.at, "a statement cannot begin with \"" + first.text + "\"");
    // This settles a plain "x = v" before any target is parsed, so the "=" is taken as an
    // assignment and never reaches the expression reader as part of the left side.
    if (isOp("=", 1)) {
        StmtPtr s = make(Stmt::Kind::Assign, first.at);
        named(*s, take().text);
        take();  // =
        s->exprs.push_back(expression());
        return s;
    }
    if (isOp("(", 1) || isOp(".", 1)) {
        // A call, a method call, or a property or item to set: sprite(1).loc = v, x.name = v.
        const size_t saved = p_;
        const int savedDepth = depth_;
        // postfix reads only the leading name with its calls, properties and items, and so stops
        // before an "=". In "f(1) + 2" it stops at the "+", which is neither an assignment nor the
        // end, so the position goes back to f and the whole line is read again as one expression.
        ExprPtr target = postfix();
        if (isOp("=") && assignable(*target)) {
            take();
            return assignment(std::move(target), first.at);
        }
        StmtPtr s = make(Stmt::Kind::Expression, first.at);
        if (atLineEnd() || isWord("else")) {
            s->exprs.push_back(std::move(target));
            return s;
        }
        p_ = saved;
        depth_ = savedDepth;
        s->exprs.push_back(expression());
        return s;
    }
    if (isOp("[", 1)) {
        // x[i] = v; without the "=", a command whose first argument is a list: show [1, 2].
        const size_t saved = p_;
        const int savedDepth = depth_;
        ExprPtr target;
        // "show [1, 2]" looks like an item of show until the comma, so an error here only means
        // that the text is not an item to set. "show [1]" may parse as an item, but without "=" it
        // too is read again as a command.
        try {
            target = postfix();
        } catch (const ScriptError&) {
            target.reset();
        }
        if (target && isOp("=") && assignable(*target)) {
            take();
            return assignment(std::move(target), first.at);
        }
        // Position and depth go back together, so the command below starts from the name as if
        // nothing had been tried.
        p_ = saved;
        depth_ = savedDepth;
    }
    // A command: a handler called as a statement, its arguments after it, separated by
    // commas; it runs as the call it is.
    StmtPtr s = make(Stmt::Kind::Expression, first.at);
    ExprPtr call = node(Expr::Kind::Call, first.at);
    call->name = intern(take().text);
    // As with return, "else" and "end if" close the surrounding one-line if and leave the command
    // without arguments.
    if (!atLineEnd() && !isWord("else") && !(isWord("end") && isWord("if", 1))) {
        call->args.push_back(expression());
        while (isOp(",")) {
            take();
            call->args.push_back(expression());
        }
    }
    s->exprs.push_back(std::move(call));
    return s;
}

// put x | put x into v | put x into|before|after v or a chunk of v
StmtPtr Parser::putStatement() {
    // The value is exprs[0] in each form. "put 1 into x" becomes PutInto with the variable in name
    // and slot and no target expression; "put 1 after x" becomes PutChunk with the target as
    // exprs[1]. Without into, before or after, it stays a plain Put.
    StmtPtr s = make(Stmt::Kind::Put, take().at);
    s->exprs.push_back(expression());
    const bool into = isWord("into");
    if (!into && !isWord("before") && !isWord("after")) return s;
    s->edit = into ? ChunkEdit::Into : isWord("before") ? ChunkEdit::Before : ChunkEdit::After;
    take();
    ExprPtr target = chunkTarget(*s, false);
    if (into && target->kind == Expr::Kind::Variable) {
        s->kind = Stmt::Kind::PutInto;
        return s;
    }
    s->kind = Stmt::Kind::PutChunk;
    s->exprs.push_back(std::move(target));
    return s;
}

// delete word 3 of s
StmtPtr Parser::deleteStatement() {
    StmtPtr s = make(Stmt::Kind::DeleteChunk, take().at);
    s->edit = ChunkEdit::Delete;
    // There is no value to store, so the chunk is exprs[0] here, where put keeps it in exprs[1].
    s->exprs.push_back(chunkTarget(*s, true));
    return s;
}

// Returns the target and also writes into s the variable whose text will change. When the text
// lies in a field or member, s gets no name or slot, and the target expression alone tells where
// it is. chunkOnly, used by delete, refuses a whole variable or container.
ExprPtr Parser::chunkTarget(Stmt& s, bool chunkOnly) {
    const Position where = peek().at;
    const Token& first = peek();
    const bool chunkWord = first.kind == K::Name && (first.folded == "char" || first.folded == "word" ||
                                                     first.folded == "item" || first.folded == "line");
    ExprPtr target;
    // The word alone does not settle it; chunkAhead decides whether a chunk really follows, so a
    // name such as "line" can still fall through to the later cases.
    if (chunkWord && chunkAhead()) target = chunk();
    else if (isWord("the") && isWord("last", 1)) target = theExpression();
    else if (!chunkOnly && (isWord("field") || isWord("member") || isWord("cast")) && movieReferenceAhead())
        return movieReference();  // the member's text, changed where it is
    else if (first.kind == K::Name && isOp(".", 1) && !kKeywords.count(first.folded)) {
        // s.word[2], s.item[1].char[1]
        target = postfix();
        // postfix may also come back with a property or a call, as for "s.name"; only a chunk goes
        // on.
        if (target->kind != Expr::Kind::Chunk)
            fail(where, "only a variable or a chunk of one can be changed by put or delete");
    }
    else if (chunkOnly) {
        if (at(K::End)) failOpen("a chunk expected");
        fail(where, "a chunk of a variable expected (char, word, item or line ... of), found " + describe(first));
    } else {
        // put x into field "status", into sprite 1: containers of other kinds.
        const Token& after = peek(1);
        if (first.kind == K::Name && after.kind != K::LineEnd && after.kind != K::End &&
            !(after.kind == K::Name && after.folded == "else"))
            fail(where, "\"" + first.text + " ...\" as a container of put is not supported: only a variable, a field or a chunk of either");
        // The variable goes both into the statement and into a node of its own. putStatement looks
        // at the node's kind to choose PutInto, and keeps the node as the target for before and
        // after.
        ExprPtr v = node(Expr::Kind::Variable, where);
        named(s, variableName("a variable or a chunk of one"));
        v->name = s.name;
        v->slot = s.slot;
        return v;
    }
    // Chunks nest through args[0]. For "char 1 of word 2 of s" the walk goes from the char chunk
    // to the word chunk to the variable s, which is the one recorded.
    const Expr* inner = target.get();
    while (inner->kind == Expr::Kind::Chunk) inner = inner->args[0].get();
    if (isContainer(*inner)) return target;
    if (inner->kind != Expr::Kind::Variable) fail(inner->at, "only a chunk of a variable can be changed");
    s.name = inner->name;
    s.slot = inner->slot;
    return target;
}

// set x to v, set x = v, set the name of x to v, set the name to v, set x.name to v, set x[i] to v
StmtPtr Parser::setStatement() {
    const Position where = take().at;
    ExprPtr target;
    if (isWord("the")) {
        target = theExpression();
    } else {
        const Position named = peek().at;
        // Its errors: no name, or a keyword.
        if (peek().kind != K::Name || kKeywords.count(peek().folded)) variableName("a variable after \"set\"");
        // postfix and not expression, because an expression could take the "=" of "set x = v" as a
        // comparison.
        target = postfix();
        if (!assignable(*target)) fail(named, "a variable, a property or an item to set expected after \"set\"");
    }
    if (isOp("=") || isWord("to")) take();
    else fail(peek().at, "\"=\" or \"to\" expected after \"set ...\"");
    return assignment(std::move(target), where);
}

bool Parser::assignable(const Expr& target) {
    using EK = Expr::Kind;
    // These kinds must agree with the switch in assignment(), whose default branch builds a global
    // property; a kind added here needs a case there.
    return target.kind == EK::Variable || target.kind == EK::Index || target.kind == EK::Property ||
           target.kind == EK::GlobalProperty;
}

// The statement that sets target to the expression ahead.
StmtPtr Parser::assignment(ExprPtr target, Position where) {
    using EK = Expr::Kind;
    // The target node is taken apart: its name or its arguments move into the statement, and the
    // new value is always appended last. "the name of x = v" gives SetProperty with the name
    // "name" and exprs x, v.
    StmtPtr s;
    switch (target->kind) {
        case EK::Variable:
            s = make(Stmt::Kind::Assign, where);
            s->name = target->name;
            s->slot = target->slot;
            break;
        case EK::Index:
            s = make(Stmt::Kind::SetIndex, where);
            s->exprs = std::move(target->args);
            break;
        case EK::Property:
            s = make(Stmt::Kind::SetProperty, where);
            s->name = target->name;
            s->exprs = std::move(target->args);
            break;
        default:
            s = make(Stmt::Kind::SetGlobalProperty, where);
            s->name = target->name;
            break;
    }
    s->exprs.push_back(expression());
    return s;
}

// property a, b: outside handlers, what each instance of the script holds.
void Parser::propertyDeclaration(Script& s) {
    const Position where = take().at;
    // Each declaration adds at least one name, or finds it already there, so the list is empty
    // only at the first one and propertiesAt keeps that position.
    if (s.properties.empty()) s.propertiesAt = where;
    for (;;) {
        const Name* name = intern(variableName("a property's name"));
        bool known = false;
        for (const Name* p : s.properties) known = known || p->folded == name->folded;
        // A repeated name is dropped without an error. This keeps the list free of duplicates
        // ignoring case, which script() relies on when it looks up positions: "property a, b, A"
        // leaves a at 0 and b at 1.
        if (!known) s.properties.push_back(name);
        if (!isOp(",")) break;
        take();
    }
    expectLineEnd();
}

StmtPtr Parser::globalStatement() {
    StmtPtr s = make(Stmt::Kind::Global, take().at);
    auto global = [&] {
        // Globals are interned in folded form, whereas properties and parameters keep the spelling
        // of the script.
        const Name* name = intern(fold(variableName("a global's name")));
        // names and slots run in parallel. At least one name is required, so a finished global
        // statement always has its rare part, which script() reads without a check.
        s->more().names.push_back(name);
        s->more().slots.push_back(slotOf(name));
    };
    global();
    while (isOp(",")) {
        take();
        global();
    }
    return s;
}

namespace {

// A token as the script wrote it.
std::string written(const Token& tok) {
    // The token's text lacks the quotes and the "#", so they are put back for the text to be
    // parsed again as the same kind.
    if (tok.kind == K::String) return "\"" + tok.text + "\"";
    if (tok.kind == K::Symbol) return "#" + tok.text;
    return tok.text;
}

// These two decide the spacing in whenStatement: no space after a token that opens, none before
// one that closes. The dot is in both, so "x.name" stays together.
bool opens(const Token& tok) { return tok.kind == K::Operator && (tok.text == "(" || tok.text == "[" || tok.text == "."); }
bool closes(const Token& tok) {
    return tok.kind == K::Operator && (tok.text == ")" || tok.text == "]" || tok.text == "," || tok.text == "." || tok.text == ":");
}

}  // namespace

// Becomes an assignment of a text to the event's global property. The statements after "then" are
// not parsed here; their tokens are only joined into a string, so a mistake in them does not fail
// at this point.
StmtPtr Parser::whenStatement() {
    const Position where = take().at;
    if (at(K::End)) failOpen("an event's name expected after \"when\"");
    const Token& event = peek();
    const char* property = event.kind == K::Name ? primaryEventProperty(event.folded) : nullptr;
    if (property == nullptr)
        fail(event.at, "\"when " + event.text + "\" is not supported: when takes mouseDown, mouseUp, keyDown, keyUp or timeOut");
    take();
    expectWord("then");
    // The statements' text, its tokens spaced as the script would write them.
    std::string text;
    Token last;
    // Takes all that is left of the line, so an "else" on it becomes part of the text and not of a
    // surrounding if.
    while (!atLineEnd()) {
        const Token& tok = take();
        // A bracket right after a name or a closing bracket gets no space. For "put f(1, 2)" the
        // space before f is added, none before "(" as a call, none after it, none before the
        // comma, and one before 2.
        const bool call = tok.kind == K::Operator && (tok.text == "(" || tok.text == "[") &&
                          (last.kind == K::Name || (last.kind == K::Operator && (last.text == ")" || last.text == "]")));
        if (!text.empty() && !opens(last) && !closes(tok) && !call) text += ' ';
        text += written(tok);
        last = tok;
    }
    StmtPtr s = make(Stmt::Kind::SetGlobalProperty, where);
    s->name = intern(property);
    s->exprs.push_back(literal(Value::stringValue(text), where));
    return s;
}

// if c then s | if c then s else s | the block forms, "else if" chained.
StmtPtr Parser::ifStatement() {
    // exprs[i] is the condition of blocks[i], and an else adds one block more. "if a ... else if b
    // ... else ..." ends with two conditions and three blocks.
    StmtPtr s = make(Stmt::Kind::If, take().at);
    const Position opened = s->at;
    for (;;) {
        s->exprs.push_back(expression());
        expectWord("then");
        bool oneLine = !atLineEnd();
        if (oneLine) {
            Block b;
            // A nested one-line if is read whole in this call, so in "if a then if b then x else
            // y" the else goes to the inner if.
            b.push_back(statement());
            s->blocks.push_back(std::move(b));
        } else {
            s->blocks.push_back(block({"else", "end"}));
            if (at(K::End)) unclosed("if", opened);
        }
        // After a one-line branch, an "else" may follow on the same line or begin the next;
        // "end if" may close it on the same line.
        if (oneLine && !isWord("else")) {
            // The line's end is taken only when "else" comes right after it; otherwise it stays
            // for the caller, who expects it after the statement.
            if (at(K::LineEnd) && isWord("else", 1)) take();
            else return closedOnLine(s);
        }
        if (isWord("end")) {
            closeBlock("if", opened);
            return s;
        }
        take();  // else
        if (isWord("if")) {
            take();
            // "else if" adds to the same statement instead of nesting a new one, so a chain in
            // block form needs a single "end if", and errors point to the first if.
            continue;
        }
        if (!atLineEnd()) {
            Block b;
            b.push_back(statement());
            s->blocks.push_back(std::move(b));
            if (oneLine) return closedOnLine(s);
            // One-line else inside a block if: "end if" closes it on a later line.
            expectLineEnd();
            skipLineEnds();
            expectEnd("if", opened);
            closeBlock("if", opened);
            return s;
        }
        // Only "end" stops this block, so a second "else" is read as a statement and refused
        // there.
        s->blocks.push_back(block({"end"}));
        closeBlock("if", opened);
        return s;
    }
}

// if c then s end if, on one line.
StmtPtr Parser::closedOnLine(StmtPtr& s) {
    // The "end if" is optional here. The statement is moved out through the reference, which
    // leaves the caller's pointer empty.
    if (isWord("end") && isWord("if", 1)) {
        take();
        take();
    }
    return std::move(s);
}

// case x of / labels: statements / otherwise: statements / end case
StmtPtr Parser::caseStatement() {
    // labels[i] lists the values that lead to blocks[i]. An otherwise adds a last block with no
    // labels, so "1, 2: a" and "otherwise: b" give one label list and two blocks.
    StmtPtr s = make(Stmt::Kind::Case, take().at);
    s->more();  // its labels
    const Position opened = s->at;
    s->exprs.push_back(expression());
    expectWord("of");
    expectLineEnd();
    for (;;) {
        skipLineEnds();
        if (at(K::End) || isWord("end")) {
            closeBlock("case", opened);
            return s;
        }
        if (isWord("otherwise")) {
            take();
            if (isOp(":")) take();
            s->hasOtherwise = true;
            s->blocks.push_back(caseBranch());
            skipLineEnds();
            // The otherwise branch must be the last: its lines stop at a further label too, and
            // that label is then reported here as a case without its end.
            expectEnd("case", opened);
            closeBlock("case", opened);
            return s;
        }
        std::vector<ExprPtr> labels;
        labels.push_back(expression());
        while (isOp(",")) {
            take();
            labels.push_back(expression());
        }
        expectOp(":");
        s->more().labels.push_back(std::move(labels));
        s->blocks.push_back(caseBranch());
    }
}

// A branch: a statement on the label's line, then lines up to the next label, otherwise or end.
Block Parser::caseBranch() {
    Block b;
    if (!atLineEnd()) b.push_back(statement());
    expectLineEnd();
    for (;;) {
        skipLineEnds();
        // The cheap tests come first, as labelLine has to parse ahead. Nothing is taken, so
        // caseStatement sees the label, "otherwise" or "end" itself.
        if (at(K::End) || isWord("end") || isWord("otherwise") || labelLine()) return b;
        b.push_back(statementLine());
    }
}

// Whether the line ahead is "expr, expr:", tried and undone.
bool Parser::labelLine() {
    const size_t saved = p_;
    const int savedDepth = depth_;
    bool label = false;
    try {
        // For "1, 2:" this reads 1, the comma and 2, then finds the colon and answers true. A line
        // that is no expression throws, which simply means no label; either way the position goes
        // back and the line is read again for real.
        expression();
        while (isOp(",")) {
            take();
            expression();
        }
        label = isOp(":");
    } catch (const ScriptError&) {
        label = false;
    }
    p_ = saved;
    depth_ = savedDepth;
    return label;
}

StmtPtr Parser::repeatStatement() {
    const Position where = take().at;
    StmtPtr s;
    if (isWord("while")) {
        take();
        s = make(Stmt::Kind::RepeatWhile, where);
        s->exprs.push_back(expression());
    } else if (isWord("with")) {
        take();
        // The name is read before the form is known, so it is kept as text until the statement
        // exists and named() can set it.
        const std::string spelled = variableName("a loop variable");
        if (isWord("in")) {
            take();
            s = make(Stmt::Kind::RepeatIn, where);
            s->exprs.push_back(expression());
        } else {
            s = make(Stmt::Kind::RepeatRange, where);
            expectOp("=");
            // For a range, exprs holds the start and then the limit, with down set for "down to";
            // the in and while forms have a single expression.
            s->exprs.push_back(expression());
            if (isWord("down")) {
                take();
                s->down = true;
            }
            expectWord("to");
            s->exprs.push_back(expression());
        }
        named(*s, spelled);
    } else {
        if (at(K::End)) failOpen("\"while\" or \"with\" expected");
        fail(peek().at, "\"repeat while\" or \"repeat with\" expected; other repeat forms are not supported");
    }
    expectLineEnd();
    s->blocks.push_back(block({"end"}));
    closeBlock("repeat", where);
    return s;
}

}  // namespace parsing

// Each call builds its own Parser, so slots and the mark of being inside a handler do not carry
// over from one text to the next.
Script parseScript(const std::string& source, Position from) { return parsing::Parser(source, from).script(); }

Expression parseExpression(const std::string& source, Position from, const Handler* scope) {
    return parsing::Parser(source, from, scope).lone();
}

}  // namespace runner
