// The parser's internals, shared by its two halves: parser_statements.cpp (scripts, handlers,
// blocks, statements) and parser_expressions.cpp (expressions, by precedence). Tokens are read
// as the parser needs them; the helpers for tokens, names and slots live here.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runner/language/lexer.h"
#include "runner/language/syntax.h"

namespace runner::parsing {

using K = Token::Kind;

// Words that are the language's own and name no variable.
inline const std::unordered_set<std::string> kKeywords = {
    "if", "then", "else", "end", "repeat", "with", "while", "in", "to", "down", "of", "case", "otherwise",
    "exit", "next", "return", "put", "into", "set", "global", "on", "and", "or", "not", "mod", "contains",
    "starts", "the", "xtra", "go", "true", "false", "void", "empty",
    "quote", "tab", "space", "backspace", "pi"};
// Statements of the host's language that this subset leaves out: named, so that the error says so.
inline const std::unordered_set<std::string> kUnsupportedStatements = {"property", "tell", "field",
                                                      "instance", "open", "macro"};
constexpr int kMaxNesting = 200;
// A list literal longer than the interpreter's item bound could never be made: refused as
// it is read, before its tree grows.
constexpr size_t kMaxLiteralItems = 1u << 20;

class Parser {
public:
    // The whole text is read once for its lexical errors first, which it reports before any
    // syntax error, whatever their order; then its tokens come as the parser needs them.
    Parser(const std::string& source, Position from, const Handler* scope = nullptr)
        : lexer_(source, from), names_(std::make_shared<NameTable>()) {
        Lexer check(source, from);
        while (check.next().kind != K::End) {
        }
        if (scope) {
            for (size_t k = 0; k < scope->slotNames.size(); ++k)
                slots_.emplace(scope->slotNames[k]->folded, static_cast<int32_t>(k));
            inHandler_ = true;
            frozen_ = true;
        }
    }

    Script script();

    // The text's first expression, what follows it left unread (as value() reads a text).
    Expression lone();

private:
    // --- tokens ---
    // Token k of the text, read when first needed; past the end, End.
    const Token& token(size_t k) const {
        while (base_ + buffer_.size() <= k) {
            if (!buffer_.empty() && buffer_.back().kind == K::End) return buffer_.back();
            buffer_.push_back(lexer_.next());
        }
        return buffer_[k - base_];
    }
    const Token& peek(size_t ahead = 0) const { return token(p_ + ahead); }
    // Between statements nothing refers to the tokens before the current one any more.
    void forgetTaken() {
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
    bool isOp(const char* op, size_t ahead = 0) const {
        const Token& tok = peek(ahead);
        return tok.kind == K::Operator && tok.text[0] == op[0] && tok.text == op;
    }
    bool atLineEnd() const { return at(K::LineEnd) || at(K::End); }
    const Token& take() {
        const Token& tok = peek();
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
        if (!atLineEnd()) {
            // A name with a value after it (field "status", window "x") is a form of the host's
            // this language has not: said so at the name.
            const Token& found = peek();
            if (p_ > base_ && (found.kind == K::String || found.kind == K::Integer || found.kind == K::Float)) {
                const Token& name = token(p_ - 1);
                if (name.kind == K::Name && !kKeywords.count(name.folded))
                    fail(name.at, "\"" + name.text + " ...\" is not supported (" + describe(found) + " after \"" + name.text + "\")");
            }
            fail(found.at, "end of line expected, found " + describe(found));
        }
        if (at(K::LineEnd)) take();
    }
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
        auto it = index_.find(spelled);
        if (it != index_.end()) return it->second;
        names_->push_back(Name{fold(spelled), spelled});
        const Name* name = &names_->back();
        index_.emplace(spelled, name);
        return name;
    }
    // The slot of a variable of the handler being read; none outside handlers (globals).
    int32_t slotOf(const Name* name) {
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
        for (size_t k = 0; k < h.slotNames.size(); ++k)
            if (h.slotNames[k]->folded == name->folded) return static_cast<int32_t>(k);
        h.slotNames.push_back(name);
        return static_cast<int32_t>(h.slotNames.size() - 1);
    }

    struct Depth {
        Parser& p;
        explicit Depth(Parser& parser, Position where) : p(parser) {
            if (++p.depth_ > kMaxNesting) p.fail(where, "nesting deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        ~Depth() { --p.depth_; }
    };

    // --- handlers and blocks ---
    std::shared_ptr<Handler> handler();

    // Statements up to a line that begins with one of the words that end the block.
    Block block(std::initializer_list<const char*> enders);

    // A block the text ends inside is reported where it was opened, as is one closed by the
    // "end" of something else (the enclosing handler's, another block's).
    [[noreturn]] void unclosed(const char* word, Position opened) const {
        throw ScriptError(ScriptError::Kind::Incomplete, opened, std::string("\"") + word + "\" without its \"end " + word + "\"");
    }
    // At the end of the text or at the "end" after a block: its "end <word>".
    void closeBlock(const char* word, Position opened);

    // Where only the block's end may follow: the end of the text or "end", left for closeBlock.
    void expectEnd(const char* word, Position opened) const;

    StmtPtr statementLine();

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

    StmtPtr statement();

    StmtPtr putStatement();
    StmtPtr deleteStatement();
    // What put and delete change: a variable, or a chunk of one (char 1 of word 2 of s); s
    // gets the variable's name and slot.
    ExprPtr chunkTarget(Stmt& s, bool chunkOnly);

    StmtPtr setStatement();
    static bool assignable(const Expr& target);
    StmtPtr assignment(ExprPtr target, Position where);

    StmtPtr globalStatement();
    // when mouseDown then statements: set the mouseDownScript to the statements' text.
    StmtPtr whenStatement();
    void propertyDeclaration(Script& s);

    // if c then s | if c then s else s | the block forms, "else if" chained.
    StmtPtr ifStatement();
    StmtPtr closedOnLine(StmtPtr& s);

    // case x of / labels: statements / otherwise: statements / end case
    StmtPtr caseStatement();

    // A branch: a statement on the label's line, then lines up to the next label, otherwise or end.
    Block caseBranch();

    // Whether the line ahead is "expr, expr:", tried and undone.
    bool labelLine();

    StmtPtr repeatStatement();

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

    ExprPtr expression();
    ExprPtr orExpr();
    ExprPtr andExpr();
    ExprPtr notExpr();
    ExprPtr comparison();
    ExprPtr concat();
    ExprPtr additive();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr postfix();
    ExprPtr dottedChunk(ExprPtr& of, Position where);
    void callArguments(std::vector<ExprPtr>& into);

    ExprPtr literal(Value v, Position where) {
        ExprPtr e = node(Expr::Kind::Literal, where);
        if (v.kind == Value::Kind::Integer) {
            e->integerLiteral = true;
            e->integer = v.integer;
        } else {
            e->value = std::make_unique<Value>(std::move(v));
        }
        return e;
    }

    ExprPtr primary();

    [[noreturn]] void tooManyItems(Position where) const {
        throw ScriptError(ScriptError::Kind::Limit, where,
                          "a list longer than " + std::to_string(kMaxLiteralItems) + " items");
    }

    // [] [1, 2] [:] [#a: 1, #b: 2]
    ExprPtr item();
    ExprPtr listLiteral();

    // "item" names a variable too (repeat with item in list): a chunk when a number, a name
    // or a parenthesis follows.
    bool chunkAhead() const;

    // char 3 of s, word 2 to 3 of s
    ExprPtr chunk();

    // the number of words in s; other "the" forms are the host's properties, not supported.
    ExprPtr theExpression();

    // The movie's references without parentheses (parser_movie.cpp): sprite 1, castLib "x",
    // member 3, member "x" of castLib "y"; and the number of castLibs, the number of members
    // of castLib n (null when the tokens ahead are none of these).
    bool movieReferenceAhead() const;
    ExprPtr movieReference();
    ExprPtr movieCount(Position where);
    // field "x" as the member it names, where its property is asked (the text of field "x").
    ExprPtr fieldAsMember(ExprPtr e);

    mutable Lexer lexer_;
    mutable std::deque<Token> buffer_;
    size_t base_ = 0;
    size_t p_ = 0;
    int depth_ = 0;
    std::shared_ptr<NameTable> names_;
    std::unordered_map<std::string, const Name*> index_;
    // The handler being read: its variables' slots.
    bool inHandler_ = false;
    // value()'s text in a handler: the handler's slots, no new ones.
    bool frozen_ = false;
    // value()'s text: its first expression is read, what follows left.
    bool leading_ = false;
    std::unordered_map<std::string, int32_t> slots_;
    std::vector<const Name*> slotNames_;
};

// A field or member named as a container (put "x" into field 1, a chunk of member "y"): its
// text is what changes.
bool isContainer(const Expr& e);

}  // namespace runner::parsing
