/*
 * Builds the tree of a script or a lone expression by recursive descent: statements call
 * expressions, and expressions go down one function per level of precedence. All of them read
 * through a small window of tokens that is filled on demand and trimmed between statements. While
 * a handler is read, each variable name met gets a numbered slot, which the tree stores beside the
 * name. Names live in a table the results share, so the tree stays valid after the parser is gone.
 * Errors throw: Incomplete where more text could still finish the construct, Syntax or Limit
 * otherwise.
 */
#include "runner/language/parser.h"

#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "runner/language/lexer.h"

namespace runner {
namespace {

using K = Token::Kind;

// Words that are the language's own and name no variable.
const std::unordered_set<std::string> kKeywords = {
    "if", "then", "else", "end", "repeat", "with", "while", "in", "to", "down", "of", "case", "otherwise",
    "exit", "next", "return", "put", "into", "set", "global", "on", "and", "or", "not", "mod", "contains",
    "starts", "the", "xtra", "go", "true", "false", "void", "empty",
    "quote", "tab", "space"};
// Statements of the host's language that this subset leaves out: named, so that the error says so.
const std::unordered_set<std::string> kUnsupportedStatements = {"property", "tell", "when", "delete", "field",
                                                      "instance", "do", "halt", "pass", "play", "open"};
// Bounds the recursion, and with it the use of the call stack. Levels are counted by Depth
// objects, not by brackets: a pair of parentheses costs two, one in expression() and one in
// primary().
constexpr int kMaxNesting = 200;
// A list literal longer than the interpreter's item bound could never be made: refused as
// it is read, before its tree grows.
constexpr size_t kMaxLiteralItems = 1u << 20;

// Good for one run of either script() or lone(), since the lexer only moves forward.
class Parser {
public:
    // The whole text is read once for its lexical errors first, which it reports before any
    // syntax error, whatever their order; then its tokens come as the parser needs them.
    Parser(const std::string& source, Position from, const Handler* scope = nullptr)
        : lexer_(source, from), names_(std::make_shared<NameTable>()) {
        // A second lexer over the same text, whose tokens are thrown away at once. It throws from
        // the constructor, before any tree is built.
        Lexer check(source, from);
        while (check.next().kind != K::End) {
        }
        // A scope's variables keep the slots they have in that handler: the name at index 2 gets
        // slot 2. frozen_ then stops slotOf() from adding more, since the handler's layout is
        // already fixed.
        if (scope) {
            for (size_t k = 0; k < scope->slotNames.size(); ++k)
                slots_.emplace(scope->slotNames[k]->folded, static_cast<int32_t>(k));
            inHandler_ = true;
            frozen_ = true;
        }
    }

    // Reads handlers and loose statements in any order, then makes a second pass for the script's
    // globals once all handlers are known.
    Script script() {
        Script s;
        std::map<std::string, Position> defined;
        skipLineEnds();
        while (!at(K::End)) {
            forgetTaken();
            if (isWord("on")) {
                std::shared_ptr<Handler> h = handler();
                // emplace leaves an existing entry alone, so on a duplicate, first is the earlier
                // handler and its place goes into the message. The key is folded: "Foo" and "foo"
                // clash.
                const auto [first, added] = defined.emplace(h->name->folded, h->at);
                if (!added) fail(h->at, "handler \"" + h->name->spelled + "\" is already defined at " + place(first->second));
                s.handlers.push_back(std::move(h));
            } else {
                s.topLevel.push_back(statementLine());
            }
            skipLineEnds();
        }
        // Gathered only after the whole text is read, because a global statement may stand below
        // the handlers it applies to. One nested inside another top-level statement is not looked
        // at.
        std::vector<std::string> globals;
        for (const StmtPtr& st : s.topLevel)
            if (st->kind == Stmt::Kind::Global)
                for (const Name* n : st->rare->names) globals.push_back(n->folded);
        for (auto& h : s.handlers) {
            for (const std::string& g : globals) {
                // Each handler gets a slot for each script global, whether its body mentions the
                // name or not. slotIn() reuses the slot the body already gave that name.
                const Name* name = intern(g);
                h->scriptGlobals.push_back(name);
                h->scriptGlobalSlots.push_back(slotIn(*h, name));
            }
            // The handler holds plain pointers into the table, so it shares ownership and may
            // outlive the Script.
            h->names = names_;
        }
        s.names = names_;
        return s;
    }

    // Line ends are allowed around the expression but nothing else is, so "1 2" fails at the 2.
    Expression lone() {
        skipLineEnds();
        ExprPtr e = expression();
        skipLineEnds();
        if (!at(K::End)) fail(peek().at, "unexpected " + describe(peek()) + " after the expression");
        return Expression{std::move(e), names_};
    }

private:
    // --- tokens ---
    // Token k of the text, read when first needed; past the end, End.
    const Token& token(size_t k) const {
        // k counts from the start of the text and base_ is the number of the first buffered token.
        // With base_ 10 and three tokens buffered, k 12 is at hand and k 13 makes the lexer read
        // one more.
        while (base_ + buffer_.size() <= k) {
            // Once End is buffered it answers for any later k, and the lexer is not asked again.
            if (!buffer_.empty() && buffer_.back().kind == K::End) return buffer_.back();
            buffer_.push_back(lexer_.next());
        }
        return buffer_[k - base_];
    }
    // The reference stays good while more tokens are read and even after take(), since a deque
    // does not move its elements when it grows at the end. Only forgetTaken() ends it.
    const Token& peek(size_t ahead = 0) const { return token(p_ + ahead); }
    // Between statements nothing refers to the tokens before the current one any more.
    void forgetTaken() {
        // Call this only where no Token reference will be used again. labelLine() also depends on
        // it not running inside expressions, as it steps back to tokens already taken.
        while (base_ < p_ && buffer_.size() > 1) {
            buffer_.pop_front();
            ++base_;
        }
    }
    bool at(K kind) const { return peek().kind == kind; }
    bool isWord(const char* word, size_t ahead = 0) const {
        const Token& tok = peek(ahead);
        return tok.kind == K::Name && tok.folded == word;
    }
    // The first characters are compared before the full strings, as a quick way out: the
    // expression levels ask this many times for each token.
    bool isOp(const char* op, size_t ahead = 0) const {
        const Token& tok = peek(ahead);
        return tok.kind == K::Operator && tok.text[0] == op[0] && tok.text == op;
    }
    bool atLineEnd() const { return at(K::LineEnd) || at(K::End); }
    const Token& take() {
        const Token& tok = peek();
        // End is never passed, so a loop that runs into it keeps seeing it instead of reading
        // beyond the text.
        if (tok.kind != K::End) ++p_;
        return tok;
    }
    void skipLineEnds() {
        while (at(K::LineEnd)) take();
    }

    [[noreturn]] void fail(Position where, const std::string& message) const {
        throw ScriptError(ScriptError::Kind::Syntax, where, message);
    }
    static std::string place(Position where) { return std::to_string(where.line) + ":" + std::to_string(where.column); }
    // At the end of the text while something is still open: the message window reads on.
    [[noreturn]] void failOpen(const std::string& what) const {
        throw ScriptError(ScriptError::Kind::Incomplete, peek().at, what);
    }
    static std::string describe(const Token& tok) {
        switch (tok.kind) {
            case K::Name: return "\"" + tok.text + "\"";
            case K::Integer:
            case K::Float: return "number " + tok.text;
            case K::String: return "string \"" + tok.text + "\"";
            case K::Symbol: return "symbol #" + tok.text;
            case K::Operator: return "'" + tok.text + "'";
            case K::LineEnd: return "end of line";
            case K::End: return "end of the script";
        }
        return "token";
    }
    // Running out of text is Incomplete, a wrong token is Syntax. expectOp() and variableName()
    // make the same split, and the order matters: End would otherwise be reported as a wrong
    // token.
    void expectWord(const char* word) {
        if (at(K::End)) failOpen(std::string("\"") + word + "\" expected");
        if (!isWord(word)) fail(peek().at, std::string("\"") + word + "\" expected, found " + describe(peek()));
        take();
    }
    void expectOp(const char* op) {
        if (at(K::End)) failOpen(std::string("'") + op + "' expected");
        if (!isOp(op)) fail(peek().at, std::string("'") + op + "' expected, found " + describe(peek()));
        take();
    }
    void expectLineEnd() {
        if (!atLineEnd()) fail(peek().at, "end of line expected, found " + describe(peek()));
        // End counts as a line end but is left in place for the caller's own test.
        if (at(K::LineEnd)) take();
    }
    // Returns a copy, which stays usable after the token is dropped. Words like "item" and "char"
    // are not keywords and pass as names.
    std::string variableName(const char* role) {
        if (at(K::End)) failOpen(std::string(role) + " expected");
        const Token& tok = peek();
        if (tok.kind != K::Name) fail(tok.at, std::string(role) + " expected, found " + describe(tok));
        if (kKeywords.count(tok.folded)) fail(tok.at, "\"" + tok.text + "\" is a keyword, not a name");
        take();
        return tok.text;
    }

    // --- names and slots ---
    const Name* intern(const std::string& spelled) {
        // Keyed by the exact spelling, so "Foo" and "foo" get two entries with one folded form,
        // and messages can show what was written. The pointers handed out require that the table
        // does not move its entries as it grows.
        auto it = index_.find(spelled);
        if (it != index_.end()) return it->second;
        names_->push_back(Name{fold(spelled), spelled});
        const Name* name = &names_->back();
        index_.emplace(spelled, name);
        return name;
    }
    // The slot of a variable of the handler being read; none outside handlers (globals).
    int32_t slotOf(const Name* name) {
        // Slots go by the folded name, so all spellings of a variable share one. A new name takes
        // the next number: after a and b hold 0 and 1, c gets 2.
        if (!inHandler_) return kNoSlot;
        auto it = slots_.find(name->folded);
        if (it != slots_.end()) return it->second;
        if (frozen_) return kNoSlot;
        const int32_t slot = static_cast<int32_t>(slotNames_.size());
        slots_.emplace(name->folded, slot);
        slotNames_.push_back(name);
        return slot;
    }
    // A slot for a script global in a handler already read.
    static int32_t slotIn(Handler& h, const Name* name) {
        // Searches the handler's own list, because the map from names to slots is emptied when a
        // handler ends.
        for (size_t k = 0; k < h.slotNames.size(); ++k)
            if (h.slotNames[k]->folded == name->folded) return static_cast<int32_t>(k);
        h.slotNames.push_back(name);
        return static_cast<int32_t>(h.slotNames.size() - 1);
    }

    // Counts one level of nesting for as long as it lives, so each return path and exception gives
    // the level back.
    struct Depth {
        Parser& p;
        explicit Depth(Parser& parser, Position where) : p(parser) {
            // When this throws, the destructor does not run and the count stays one too high.
            // labelLine(), which catches such errors, therefore restores the count itself.
            if (++p.depth_ > kMaxNesting) p.fail(where, "nesting deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        ~Depth() { --p.depth_; }
    };

    // --- handlers and blocks ---
    std::shared_ptr<Handler> handler() {
        // Reads from "on" to the line end after "end". The handler's name is kept through its
        // interned copy, since the tokens of the first line are dropped once the body is read.
        auto h = std::make_shared<Handler>();
        h->at = take().at;  // on
        h->name = intern(variableName("a handler's name"));
        const std::string& spelledName = h->name->spelled;
        // Switched on before the parameters, which take the first slots in order: the first
        // parameter is slot 0, the next slot 1.
        inHandler_ = true;
        slots_.clear();
        slotNames_.clear();
        const bool paren = isOp("(");
        if (paren) take();
        std::set<std::string> named;
        auto parameter = [&] {
            const Position where = peek().at;
            const std::string spelled = variableName("a parameter's name");
            // Compared folded, as slots are: "a" and "A" would otherwise be two parameters in one
            // slot.
            if (!named.insert(fold(spelled)).second)
                fail(where, "parameter \"" + spelled + "\" is named twice in handler \"" + spelledName + "\"");
            const Name* param = intern(spelled);
            h->params.push_back(param);
            slotOf(param);
        };
        // Parentheses are optional: "on f a, b" and "on f(a, b)" read alike, and "on f()" has no
        // parameters.
        if (!atLineEnd() && !(paren && isOp(")"))) {
            parameter();
            while (isOp(",")) {
                take();
                parameter();
            }
        }
        if (paren) expectOp(")");
        expectLineEnd();
        // Stops in front of "end" or at the end of the text, so after the next test the word taken
        // must be "end".
        h->body = block({"end"});
        if (at(K::End)) failOpen("\"end\" of handler \"" + spelledName + "\" expected");
        take();  // end
        // The name after "end" may be left out, but when given it has to match the handler's,
        // whatever its case.
        if (!atLineEnd()) {
            const Token& name = take();
            if (name.kind != K::Name || fold(name.text) != h->name->folded)
                fail(name.at, "\"end " + spelledName + "\" expected, found \"end " + name.text + "\"");
        }
        expectLineEnd();
        h->slotNames = std::move(slotNames_);
        // A moved-from vector has no promised content, so it is cleared before the next handler
        // uses it.
        slotNames_.clear();
        slots_.clear();
        inHandler_ = false;
        return h;
    }

    // Statements up to a line that begins with one of the words that end the block.
    Block block(std::initializer_list<const char*> enders) {
        // Returns in front of the ending word without taking it, and also at the end of the text
        // without an error. The caller must tell the two apart and report an unclosed block.
        Block b;
        for (;;) {
            skipLineEnds();
            forgetTaken();
            if (at(K::End)) return b;
            for (const char* w : enders)
                if (isWord(w)) return b;
            if (isWord("on")) fail(peek().at, "a handler cannot begin inside another handler or block");
            b.push_back(statementLine());
        }
    }

    // A block the text ends inside is reported where it was opened, as is one closed by the
    // "end" of something else (the enclosing handler's, another block's).
    [[noreturn]] void unclosed(const char* word, Position opened) const {
        throw ScriptError(ScriptError::Kind::Incomplete, opened, std::string("\"") + word + "\" without its \"end " + word + "\"");
    }
    // At the end of the text or at the "end" after a block: its "end <word>".
    void closeBlock(const char* word, Position opened) {
        if (at(K::End)) unclosed(word, opened);
        // Takes the current token unchecked. Callers must have stopped at "end", through block()
        // or expectEnd().
        const Position end = take().at;  // end
        if (isWord(word)) {
            take();
            return;
        }
        // The error stands at the opening word and names the place of the wrong end, as in: "if"
        // without its "end if"; found "end repeat" at 7:1.
        fail(opened, std::string("\"") + word + "\" without its \"end " + word + "\"; found \"end" +
                         (atLineEnd() ? "" : " " + peek().text) + "\" at " + place(end));
    }

    // Where only the block's end may follow: the end of the text or "end", left for closeBlock.
    void expectEnd(const char* word, Position opened) const {
        // The end of the text passes, because closeBlock() reports it as Incomplete rather than
        // Syntax.
        if (!at(K::End) && !isWord("end"))
            fail(opened, std::string("\"") + word + "\" without its \"end " + word + "\"; found " + describe(peek()) +
                             " at " + place(peek().at));
    }

    StmtPtr statementLine() {
        StmtPtr s = statement();
        expectLineEnd();
        return s;
    }

    // --- statements ---
    // The variable a statement sets.
    void named(Stmt& s, const std::string& spelled) {
        s.name = intern(spelled);
        s.slot = slotOf(s.name);
    }
    StmtPtr make(Stmt::Kind kind, Position where) {
        auto s = std::make_unique<Stmt>();
        s->kind = kind;
        s->at = where;
        return s;
    }

    StmtPtr statement() {
        // Statements nest through blocks and one-line branches, so they count toward the limit as
        // expressions do.
        Depth depth(*this, peek().at);
        const Token& first = peek();
        if (first.kind != K::Name) {
            if (first.kind == K::End) failOpen("a statement expected");
            fail(first.at, "a statement cannot begin with " + describe(first));
        }
        // Refers into the token window. Each branch that reads a nested block returns at once, so
        // the word is not used after the block has trimmed the window.
        const std::string& word = first.folded;
        if (word == "put") return putStatement();
        if (word == "set") return setStatement();
        if (word == "global") return globalStatement();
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
            // The test for "else" lets "if c then return else put 1" read as a return without a
            // value.
            if (!atLineEnd() && !isWord("else")) s->exprs.push_back(expression());
            return s;
        }
        if (word == "go") {
            StmtPtr s = make(Stmt::Kind::GoMovie, take().at);
            if (isWord("to")) take();
            if (!isWord("movie")) fail(peek().at, "only \"go movie\" is supported; \"go\" to a frame is not");
            take();
            s->exprs.push_back(expression());
            return s;
        }
        // Checked before assignment and calls, so "play = 1" and "open(x)" are refused here too.
        if (kUnsupportedStatements.count(word)) fail(first.at, "\"" + first.text + "\" statements are not supported");
        // These four are keywords as well; asking first gives them the more telling message.
        if (word == "end" || word == "else" || word == "otherwise" || word == "then")
            fail(first.at, "\"" + first.text + "\" without the statement it would close");
        if (kKeywords.count(word)) fail(first.at, "a statement cannot begin with \"" + first.text + "\"");
        // A name followed by "=" at the start of a statement is an assignment, never a comparison,
        // and one token of lookahead decides it.
        if (isOp("=", 1)) {
            StmtPtr s = make(Stmt::Kind::Assign, first.at);
            named(*s, take().text);
            take();  // =
            s->exprs.push_back(expression());
            return s;
        }
        // The whole line is read as an expression, so "f(1).g()" keeps its chain of calls.
        if (isOp("(", 1) || isOp(".", 1)) {
            StmtPtr s = make(Stmt::Kind::Expression, first.at);
            s->exprs.push_back(expression());
            return s;
        }
        // A command: a handler called as a statement, its arguments after it, separated by
        // commas; it runs as the call it is.
        StmtPtr s = make(Stmt::Kind::Expression, first.at);
        // Builds the same node as a call with parentheses, so "show 1, 2" equals "show(1, 2)". As
        // no "=", "(" or "." follows the name, "show -1" passes -1 and does not subtract.
        ExprPtr call = node(Expr::Kind::Call, first.at);
        call->name = intern(take().text);
        if (!atLineEnd() && !isWord("else")) {
            call->args.push_back(expression());
            while (isOp(",")) {
                take();
                call->args.push_back(expression());
            }
        }
        s->exprs.push_back(std::move(call));
        return s;
    }

    StmtPtr putStatement() {
        // Starts as a plain Put and becomes PutInto only once "into" turns up after the
        // expression.
        StmtPtr s = make(Stmt::Kind::Put, take().at);
        s->exprs.push_back(expression());
        if (isWord("into")) {
            take();
            s->kind = Stmt::Kind::PutInto;
            named(*s, variableName("a variable after \"into\""));
        } else if (isWord("after") || isWord("before")) {
            fail(peek().at, "\"put ... " + peek().text + "\" is not supported; use \"&\"");
        }
        return s;
    }

    StmtPtr setStatement() {
        StmtPtr s = make(Stmt::Kind::Assign, take().at);
        if (isWord("the")) fail(peek().at, "setting \"the\" properties is not supported");
        named(*s, variableName("a variable after \"set\""));
        // "set x = 1" and "set x to 1" give the same Assign as "x = 1". The variable is read by
        // name and not as an expression, which would swallow the "=" as a comparison.
        if (isOp("=") || isWord("to")) take();
        else fail(peek().at, "\"=\" or \"to\" expected after \"set " + s->name->spelled + "\"");
        s->exprs.push_back(expression());
        return s;
    }

    StmtPtr globalStatement() {
        StmtPtr s = make(Stmt::Kind::Global, take().at);
        auto global = [&] {
            // Interned in folded form, unlike other variables. names and slots grow together, so
            // equal indexes belong together; outside handlers the slot is kNoSlot.
            const Name* name = intern(fold(variableName("a global's name")));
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

    // if c then s | if c then s else s | the block forms, "else if" chained.
    StmtPtr ifStatement() {
        // Each condition in exprs matches the block of the same index, and a final else adds one
        // block without a condition. "if a … else if b … else …" gives two conditions and three
        // blocks.
        StmtPtr s = make(Stmt::Kind::If, take().at);
        const Position opened = s->at;
        for (;;) {
            s->exprs.push_back(expression());
            expectWord("then");
            // Decided anew for each branch of a chain. A one-line branch needs no "end if", a
            // block does.
            bool oneLine = !atLineEnd();
            if (oneLine) {
                Block b;
                b.push_back(statement());
                s->blocks.push_back(std::move(b));
            } else {
                s->blocks.push_back(block({"else", "end"}));
                if (at(K::End)) unclosed("if", opened);
            }
            // After a one-line branch, an "else" may follow on the same line or begin the next.
            if (oneLine && !isWord("else")) {
                // The line end is taken only when "else" really follows. Otherwise it stays,
                // because the caller expects to end the statement with it.
                if (at(K::LineEnd) && isWord("else", 1)) take();
                else return s;
            }
            // Reached only from the block form: after a one-line branch the current word is
            // "else".
            if (isWord("end")) {
                closeBlock("if", opened);
                return s;
            }
            take();  // else
            if (isWord("if")) {
                take();
                continue;
            }
            if (!atLineEnd()) {
                Block b;
                b.push_back(statement());
                s->blocks.push_back(std::move(b));
                // With both branches on their lines the statement is complete, and the line end is
                // left to the caller.
                if (oneLine) return s;
                // One-line else inside a block if: "end if" closes it on a later line.
                expectLineEnd();
                skipLineEnds();
                expectEnd("if", opened);
                closeBlock("if", opened);
                return s;
            }
            // An else block can only be closed by "end"; a second "else" inside it fails as a
            // statement of its own.
            s->blocks.push_back(block({"end"}));
            closeBlock("if", opened);
            return s;
        }
    }

    // case x of / labels: statements / otherwise: statements / end case
    StmtPtr caseStatement() {
        // The label list at index k goes with the block at index k. An otherwise branch comes last
        // and leaves one block more than there are label lists, which hasOtherwise marks.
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
                expectEnd("case", opened);
                closeBlock("case", opened);
                return s;
            }
            std::vector<ExprPtr> labels;
            // A label is a full expression and several may share a branch, as in "1, 2: put x".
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
    Block caseBranch() {
        // Nothing closes a branch explicitly, so each further line is first tried as a label. A
        // line that is not one is then read again as a statement.
        Block b;
        if (!atLineEnd()) b.push_back(statement());
        expectLineEnd();
        for (;;) {
            skipLineEnds();
            if (at(K::End) || isWord("end") || isWord("otherwise") || labelLine()) return b;
            b.push_back(statementLine());
        }
    }

    // Whether the line ahead is "expr, expr:", tried and undone.
    bool labelLine() {
        // Reads ahead for real and then steps back, which works because expressions do not trim
        // the token window. A line such as "put x" throws at its keyword and counts as no label.
        // Names and slots entered during the trial stay.
        const size_t saved = p_;
        const int savedDepth = depth_;
        bool label = false;
        try {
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
        // Needed after a caught nesting error, whose failed Depth has raised the count without
        // lowering it.
        depth_ = savedDepth;
        return label;
    }

    // Three loops share one ending: a header, a line end, then one block up to "end repeat".
    StmtPtr repeatStatement() {
        const Position where = take().at;
        StmtPtr s;
        if (isWord("while")) {
            take();
            s = make(Stmt::Kind::RepeatWhile, where);
            s->exprs.push_back(expression());
        } else if (isWord("with")) {
            take();
            const std::string spelled = variableName("a loop variable");
            if (isWord("in")) {
                take();
                s = make(Stmt::Kind::RepeatIn, where);
                s->exprs.push_back(expression());
            } else {
                s = make(Stmt::Kind::RepeatRange, where);
                // "repeat with i = 10 down to 1" stores 10 and 1 as the two expressions and sets
                // down; without "down" the order is the same.
                expectOp("=");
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

    // --- expressions ---
    ExprPtr node(Expr::Kind kind, Position where) {
        ExprPtr e = newExpr();
        e->kind = kind;
        e->at = where;
        return e;
    }
    ExprPtr binary(Op op, ExprPtr left, ExprPtr right, Position where) {
        ExprPtr e = node(Expr::Kind::Binary, where);
        e->op = op;
        e->args.push_back(std::move(left));
        e->args.push_back(std::move(right));
        return e;
    }

    ExprPtr expression() {
        Depth depth(*this, peek().at);
        return orExpr();
    }
    // The loosest level. Each level loops over its own operators with operands from the next
    // tighter one, so "a or b and c" groups as a or (b and c), and equal operators group from the
    // left.
    ExprPtr orExpr() {
        ExprPtr e = andExpr();
        while (isWord("or")) {
            const Position where = take().at;
            e = binary(Op::Or, std::move(e), andExpr(), where);
        }
        return e;
    }
    ExprPtr andExpr() {
        ExprPtr e = notExpr();
        while (isWord("and")) {
            const Position where = take().at;
            e = binary(Op::And, std::move(e), notExpr(), where);
        }
        return e;
    }
    ExprPtr notExpr() {
        // Looser than the comparisons: "not a = b" means not (a = b). It calls itself for "not not
        // a", hence the extra Depth.
        if (isWord("not")) {
            Depth depth(*this, peek().at);
            ExprPtr e = node(Expr::Kind::Unary, take().at);
            e->op = Op::Not;
            e->args.push_back(notExpr());
            return e;
        }
        return comparison();
    }
    ExprPtr comparison() {
        // Comparisons chain from the left instead of being refused: "1 < 2 = 1" compares the
        // result of 1 < 2 with 1.
        ExprPtr e = concat();
        static const std::pair<const char*, Op> kComparisons[] = {
            {"=", Op::Equal}, {"<>", Op::NotEqual}, {"<", Op::Less}, {">", Op::Greater}, {"<=", Op::LessEqual},
            {">=", Op::GreaterEqual}};
        for (;;) {
            Op op = Op::None;
            // isOp() matches whole tokens, so "<" does not match "<=" and the order of the table
            // is free.
            for (const auto& [text, o] : kComparisons)
                if (isOp(text)) op = o;
            if (isWord("contains")) op = Op::Contains;
            else if (isWord("starts")) op = Op::Starts;
            if (op == Op::None) return e;
            const Position where = take().at;
            e = binary(op, std::move(e), concat(), where);
        }
    }
    // Looser than plus and minus: "n" & 1 + 2 joins "n" with 3.
    ExprPtr concat() {
        ExprPtr e = additive();
        while (isOp("&") || isOp("&&")) {
            const Op op = isOp("&") ? Op::Join : Op::JoinSpace;
            const Position where = take().at;
            e = binary(op, std::move(e), additive(), where);
        }
        return e;
    }
    // The loop makes it group from the left: 10 - 4 - 3 is (10 - 4) - 3, which gives 3.
    ExprPtr additive() {
        ExprPtr e = multiplicative();
        while (isOp("+") || isOp("-")) {
            const Op op = isOp("+") ? Op::Add : Op::Subtract;
            const Position where = take().at;
            e = binary(op, std::move(e), multiplicative(), where);
        }
        return e;
    }
    // "mod" ranks with "*" and "/": 20 / 3 mod 4 is (20 / 3) mod 4, so 6 mod 4, which gives 2.
    ExprPtr multiplicative() {
        ExprPtr e = unary();
        while (isOp("*") || isOp("/") || isWord("mod")) {
            const Op op = isOp("*") ? Op::Multiply : isOp("/") ? Op::Divide : Op::Mod;
            const Position where = take().at;
            e = binary(op, std::move(e), unary(), where);
        }
        return e;
    }
    // Tighter than "*" and looser than a method call: "-l.count()" negates the count. The sign
    // stays a node of its own, even in front of a literal number.
    ExprPtr unary() {
        if (isOp("-")) {
            Depth depth(*this, peek().at);
            ExprPtr e = node(Expr::Kind::Unary, take().at);
            e->op = Op::Negate;
            e->args.push_back(unary());
            return e;
        }
        // A plus sign leaves no node, so it does not check that its operand is a number.
        if (isOp("+")) {
            Depth depth(*this, peek().at);
            take();
            return unary();
        }
        return postfix();
    }
    ExprPtr postfix() {
        ExprPtr e = primary();
        for (;;) {
            if (isOp(".")) {
                const Position where = take().at;
                const Token& name = peek();
                if (name.kind != K::Name) fail(name.at, "a method's name expected after '.'");
                take();
                if (!isOp("(")) fail(name.at, "reading properties with '.' is not supported; call a method: ." + name.text + "()");
                ExprPtr call = node(Expr::Kind::MethodCall, where);
                call->name = intern(name.text);
                // The value before the dot becomes the first argument, which evaluation relies on.
                // In "l.getAt(2).count()" the inner call is the first argument of the outer one.
                call->args.push_back(std::move(e));
                callArguments(call->args);
                e = std::move(call);
            } else if (isOp("[")) {
                fail(peek().at, "indexing with [] is not supported; use getAt()");
            } else {
                return e;
            }
        }
    }
    // Appends, so a method call's receiver stays in front of its arguments.
    void callArguments(std::vector<ExprPtr>& into) {
        expectOp("(");
        if (isOp(")")) {
            take();
            return;
        }
        into.push_back(expression());
        while (isOp(",")) {
            take();
            into.push_back(expression());
        }
        expectOp(")");
    }

    ExprPtr literal(Value v, Position where) {
        ExprPtr e = node(Expr::Kind::Literal, where);
        // An integer is stored in the node itself and spares an allocation; other values get a
        // Value of their own.
        if (v.kind == Value::Kind::Integer) {
            e->integerLiteral = true;
            e->integer = v.integer;
        } else {
            e->value = std::make_unique<Value>(std::move(v));
        }
        return e;
    }

    ExprPtr primary() {
        Depth depth(*this, peek().at);
        // Still valid after the take() calls below, because taken tokens stay in the window until
        // the statement is over.
        const Token& tok = peek();
        switch (tok.kind) {
            case K::Integer: take(); return literal(Value::integerValue(tok.integer), tok.at);
            case K::Float: take(); return literal(Value::floatValue(tok.number), tok.at);
            case K::String: take(); return literal(Value::stringValue(tok.text), tok.at);
            case K::Symbol: take(); return literal(Value::symbolValue(tok.text), tok.at);
            case K::Operator:
                if (tok.text == "(") {
                    take();
                    // Parentheses leave no node; the grouping survives only as the shape of the
                    // tree.
                    ExprPtr e = expression();
                    expectOp(")");
                    return e;
                }
                if (tok.text == "[") return listLiteral();
                fail(tok.at, "an expression cannot begin with " + describe(tok));
            case K::LineEnd:
            case K::End:
                if (tok.kind == K::End) failOpen("an expression expected");
                fail(tok.at, "an expression expected, found the end of the line");
            case K::Name: break;
        }
        // These constants are keywords too, so they must come before the keyword test. "return"
        // has two roles: a statement at the start of a line, a carriage return here.
        const std::string& word = tok.folded;
        if (word == "true") return take(), literal(Value::integerValue(1), tok.at);
        if (word == "false") return take(), literal(Value::integerValue(0), tok.at);
        if (word == "void") return take(), literal(Value(), tok.at);
        if (word == "empty") return take(), literal(Value::stringValue(""), tok.at);
        if (word == "quote") return take(), literal(Value::stringValue("\""), tok.at);
        if (word == "return") return take(), literal(Value::stringValue("\r"), tok.at);
        if (word == "tab") return take(), literal(Value::stringValue("\t"), tok.at);
        if (word == "space") return take(), literal(Value::stringValue(" "), tok.at);
        if (word == "xtra") {
            ExprPtr e = node(Expr::Kind::Xtra, take().at);
            // Takes only the next primary, so in xtra "a".b() the method applies to the Xtra and
            // not to the string.
            e->args.push_back(primary());
            return e;
        }
        if ((word == "char" || word == "word" || word == "item" || word == "line") && chunkAhead()) return chunk();
        if (word == "the") return theExpression();
        if (kKeywords.count(word)) fail(tok.at, "\"" + tok.text + "\" cannot stand in an expression here");
        take();
        // A name in front of "(" is a call and gets no slot. Otherwise it is a variable, and
        // reading it is enough to give it a slot in a handler.
        if (isOp("(")) {
            ExprPtr e = node(Expr::Kind::Call, tok.at);
            e->name = intern(tok.text);
            callArguments(e->args);
            return e;
        }
        ExprPtr e = node(Expr::Kind::Variable, tok.at);
        e->name = intern(tok.text);
        e->slot = slotOf(e->name);
        return e;
    }

    [[noreturn]] void tooManyItems(Position where) const {
        throw ScriptError(ScriptError::Kind::Limit, where,
                          "a list longer than " + std::to_string(kMaxLiteralItems) + " items");
    }

    // [] [1, 2] [:] [#a: 1, #b: 2]
    // An item of a list literal: a lone number, string or symbol (most items of a long
    // list) read at once, as expression() would read it; anything else by expression().
    ExprPtr item() {
        const Token& tok = peek();
        const Token& next = peek(1);
        const bool plain = tok.kind == K::Integer || tok.kind == K::Float || tok.kind == K::String || tok.kind == K::Symbol;
        // The token after the literal proves it is the whole item: in "[1 + 2]" a "+" follows, and
        // expression() takes over.
        const bool ends = next.kind == K::Operator && (next.text == "," || next.text == "]" || next.text == ":");
        // expression() and primary() would add two levels, so near the limit the slow path runs
        // and raises the usual nesting error.
        if (!plain || !ends || depth_ + 2 > kMaxNesting) return expression();
        take();
        switch (tok.kind) {
            case K::Integer: return literal(Value::integerValue(tok.integer), tok.at);
            case K::Float: return literal(Value::floatValue(tok.number), tok.at);
            case K::String: return literal(Value::stringValue(tok.text), tok.at);
            default: return literal(Value::symbolValue(tok.text), tok.at);
        }
    }

    ExprPtr listLiteral() {
        const Position where = take().at;
        if (isOp("]")) {
            take();
            return node(Expr::Kind::ListLiteral, where);
        }
        if (isOp(":") && isOp("]", 1)) {
            take();
            take();
            return node(Expr::Kind::PropLiteral, where);
        }
        // The first item decides the kind of list: a ":" after it makes a property list, whose
        // later items then each need one.
        ExprPtr first = item();
        if (isOp(":")) {
            ExprPtr e = node(Expr::Kind::PropLiteral, where);
            take();
            e->args.push_back(std::move(first));
            e->args.push_back(item());
            while (isOp(",")) {
                const Position comma = take().at;
                // Keys and values alternate in args, so half its size is the number of pairs. The
                // test comes before the next pair is read.
                if (e->args.size() / 2 >= kMaxLiteralItems) tooManyItems(comma);
                e->args.push_back(item());
                expectOp(":");
                e->args.push_back(item());
            }
            expectOp("]");
            return e;
        }
        ExprPtr e = node(Expr::Kind::ListLiteral, where);
        e->args.push_back(std::move(first));
        while (isOp(",")) {
            const Position comma = take().at;
            if (e->args.size() >= kMaxLiteralItems) tooManyItems(comma);
            e->args.push_back(item());
        }
        expectOp("]");
        return e;
    }

    // "item" names a variable too (repeat with item in list): a chunk when a number, a name
    // or a parenthesis follows.
    bool chunkAhead() const {
        // "item 3 of s", "item n of s" and "item (n + 1) of s" are chunks. In "item = 3" or "item
        // mod 2" the word is a variable, since an operator or a keyword follows.
        const Token& next = peek(1);
        if (next.kind == K::Integer || next.kind == K::Float) return true;
        if (next.kind == K::Operator) return next.text == "(";
        return next.kind == K::Name && !kKeywords.count(fold(next.text));
    }

    // char 3 of s, word 2 to 3 of s
    ExprPtr chunk() {
        const Token& kind = take();
        ExprPtr e = node(Expr::Kind::Chunk, kind.at);
        const std::string word = fold(kind.text);
        e->chunk = word == "char" ? ChunkKind::Char : word == "word" ? ChunkKind::Word : word == "item" ? ChunkKind::Item : ChunkKind::Line;
        // The bounds are read at the level of plus and minus, so "char n + 1 to n + 3 of s" needs
        // no parentheses.
        ExprPtr from = additive();
        ExprPtr to;
        if (isWord("to")) {
            take();
            to = additive();
        }
        expectWord("of");
        // The text goes first, then the start, then the end if one is given. Reading it with
        // unary() keeps "char 1 of s & t" as the chunk joined with t, and lets "char 1 of word 2
        // of s" nest.
        e->args.push_back(unary());
        e->args.push_back(std::move(from));
        if (to) e->args.push_back(std::move(to));
        return e;
    }

    // the number of words in s; other "the" forms are the host's properties, not supported.
    ExprPtr theExpression() {
        const Position where = take().at;
        if (!isWord("number")) fail(where, "\"the " + (peek().kind == K::Name ? peek().text : std::string("...")) +
                                               "\" is not supported; only \"the number of chars/words/items/lines in\"");
        take();
        expectWord("of");
        static const std::pair<const char*, ChunkKind> kinds[] = {
            {"chars", ChunkKind::Char}, {"words", ChunkKind::Word}, {"items", ChunkKind::Item}, {"lines", ChunkKind::Line}};
        ExprPtr e = node(Expr::Kind::ChunkCount, where);
        // No plural is taken inside the loop, so the token compared stays the same for each entry
        // and is taken once afterwards.
        bool known = false;
        for (const auto& [plural, kind] : kinds)
            if (isWord(plural)) {
                e->chunk = kind;
                known = true;
            }
        if (!known) fail(peek().at, "\"chars\", \"words\", \"items\" or \"lines\" expected");
        take();
        if (isWord("in") || isWord("of")) take();
        else fail(peek().at, "\"in\" expected");
        // Read with unary(), so "the number of words in s + 1" adds 1 to the count.
        e->args.push_back(unary());
        return e;
    }

    // The lexer and the buffer are mutable because looking at a token may have to read it, and the
    // tests that look are const.
    mutable Lexer lexer_;
    mutable std::deque<Token> buffer_;
    size_t base_ = 0;
    // Number of the current token, counted from the start of the text like base_, so trimming the
    // buffer does not change it.
    size_t p_ = 0;
    int depth_ = 0;
    std::shared_ptr<NameTable> names_;
    // By exact spelling, while slots_ below goes by the folded name.
    std::unordered_map<std::string, const Name*> index_;
    // The handler being read: its variables' slots.
    bool inHandler_ = false;
    // value()'s text in a handler: the handler's slots, no new ones.
    bool frozen_ = false;
    std::unordered_map<std::string, int32_t> slots_;
    // The name at index k owns slot k. The list moves into the handler when its "end" has been
    // read.
    std::vector<const Name*> slotNames_;
};

}  // namespace

// The parser is gone when this returns; the result keeps the name table alive by sharing it.
Script parseScript(const std::string& source, Position from) { return Parser(source, from).script(); }

// scope may be null, and is read only while the parser is constructed. With a scope, a name the
// handler does not have gets kNoSlot.
Expression parseExpression(const std::string& source, Position from, const Handler* scope) {
    return Parser(source, from, scope).lone();
}

}  // namespace runner
