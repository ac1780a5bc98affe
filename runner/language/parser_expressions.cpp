// The parser's expressions, by precedence from "or" down to a primary and what follows it.
#include "runner/language/parser_internal.h"

namespace runner::parsing {

// What follows the text's first expression is left unread, as the host's value() reads
// "[1, 2],3]" as [1, 2].
Expression Parser::lone() {
    // Makes postfix() stop before a '[' that follows a number, so "3[34]" is read as 3.
    leading_ = true;
    skipLineEnds();
    ExprPtr e = expression();
    // The nodes hold plain pointers to names in this table, so the table travels with the tree.
    return Expression{std::move(e), names_};
}

// Parentheses, indexes and arguments all come back here, so the depth count stops endless nesting
// before the stack runs out. A pair of parentheses costs two levels, one here and one in
// primary().
ExprPtr Parser::expression() {
    Depth depth(*this, peek().at);
    return orExpr();
}

// The loop groups from the left: a or b or c becomes (a or b) or c. The node keeps the operator's
// own position, as in the levels below, so an error can point at it.
ExprPtr Parser::orExpr() {
    ExprPtr e = andExpr();
    while (isWord("or")) {
        const Position where = take().at;
        e = binary(Op::Or, std::move(e), andExpr(), where);
    }
    return e;
}

// Being called from orExpr() makes "and" bind tighter: a or b and c is a or (b and c).
ExprPtr Parser::andExpr() {
    ExprPtr e = notExpr();
    while (isWord("and")) {
        const Position where = take().at;
        e = binary(Op::And, std::move(e), notExpr(), where);
    }
    return e;
}

// Takes a whole comparison as its operand, so not a = b means not (a = b). It calls itself without
// passing through expression(), hence its own depth count.
ExprPtr Parser::notExpr() {
    if (isWord("not")) {
        Depth depth(*this, peek().at);
        ExprPtr e = node(Expr::Kind::Unary, take().at);
        e->op = Op::Not;
        e->args.push_back(notExpr());
        return e;
    }
    return comparison();
}

ExprPtr Parser::comparison() {
    ExprPtr e = concat();
    static const std::pair<const char*, Op> kComparisons[] = {
        {"=", Op::Equal}, {"<>", Op::NotEqual}, {"<", Op::Less}, {">", Op::Greater}, {"<=", Op::LessEqual},
        {">=", Op::GreaterEqual}};
    // A chain groups from the left and compares the earlier result: 3 > 2 > 1 is (3 > 2) > 1,
    // which is 1 > 1 and so 0.
    for (;;) {
        Op op = Op::None;
        // isOp() compares the whole token, so "<" does not match the token "<=", and at most one
        // entry fits.
        for (const auto& [text, o] : kComparisons)
            if (isOp(text)) op = o;
        if (isWord("contains")) op = Op::Contains;
        else if (isWord("starts")) op = Op::Starts;
        if (op == Op::None) return e;
        const Position where = take().at;
        e = binary(op, std::move(e), concat(), where);
    }
}

// Sits between comparison and addition: "n" & 1 + 2 joins "n" with 3, and a & b = c compares the
// joined text.
ExprPtr Parser::concat() {
    ExprPtr e = additive();
    while (isOp("&") || isOp("&&")) {
        const Op op = isOp("&") ? Op::Join : Op::JoinSpace;
        const Position where = take().at;
        e = binary(op, std::move(e), additive(), where);
    }
    return e;
}

// Grouping from the left matters here: 10 - 3 - 2 is (10 - 3) - 2, which is 5, not 9.
ExprPtr Parser::additive() {
    ExprPtr e = multiplicative();
    while (isOp("+") || isOp("-")) {
        const Op op = isOp("+") ? Op::Add : Op::Subtract;
        const Position where = take().at;
        e = binary(op, std::move(e), multiplicative(), where);
    }
    return e;
}

// Its operands come from unary(), so -a * b is (-a) * b, and a * -b needs no parentheses.
ExprPtr Parser::multiplicative() {
    ExprPtr e = unary();
    while (isOp("*") || isOp("/") || isWord("mod")) {
        const Op op = isOp("*") ? Op::Multiply : isOp("/") ? Op::Divide : Op::Mod;
        const Position where = take().at;
        e = binary(op, std::move(e), unary(), where);
    }
    return e;
}

ExprPtr Parser::unary() {
    if (isOp("-")) {
        Depth depth(*this, peek().at);
        ExprPtr e = node(Expr::Kind::Unary, take().at);
        e->op = Op::Negate;
        // A minus before a literal is kept as a Negate node over the positive number. The
        // recursion lets signs pile up: --x is two nodes.
        e->args.push_back(unary());
        return e;
    }
    if (isOp("+")) {
        Depth depth(*this, peek().at);
        // A plus leaves no node behind, so +x is the same tree as x.
        take();
        return unary();
    }
    // "not" after an operator (1 && not 0) binds as the unary minus does.
    if (isWord("not")) {
        Depth depth(*this, peek().at);
        ExprPtr e = node(Expr::Kind::Unary, take().at);
        e->op = Op::Not;
        // Takes a tighter operand than the "not" in notExpr(): in 1 && not a = b, the "not" covers
        // a alone.
        e->args.push_back(unary());
        return e;
    }
    return postfix();
}

namespace {

// A number has no items: in value()'s text `3[34]` is the number, then what follows it.
bool numberLiteral(const Expr& e) {
    // literal() keeps an integer in the node itself and leaves `value` null, so both places are
    // looked at.
    return e.kind == Expr::Kind::Literal && (e.integerLiteral || (e.value && e.value->isNumber()));
}

}  // namespace

// x.name(args) a method call; x.name a property; x[i] an item.
ExprPtr Parser::postfix() {
    ExprPtr e = primary();
    // Each round wraps what has been read so far as the first child of a new node, so a.b[1].c
    // applies from left to right.
    for (;;) {
        if (isOp(".")) {
            const Position where = take().at;
            // Stays valid after take(): the buffer grows at its back, which leaves references into
            // a deque intact, and forgetTaken() is meant for the gaps between statements.
            const Token& name = peek();
            if (name.kind != K::Name) fail(name.at, "a method's or a property's name expected after '.'");
            // Tried before the name is taken, because dottedChunk() looks ahead from the name. On
            // null nothing was moved, and `e` is still whole.
            if (ExprPtr chunked = dottedChunk(e, where)) {
                e = std::move(chunked);
                continue;
            }
            take();
            const bool call = isOp("(");
            ExprPtr next = node(call ? Expr::Kind::MethodCall : Expr::Kind::Property, where);
            next->name = intern(name.text);
            // The receiver goes in first, so a method's own arguments start at the second place.
            next->args.push_back(std::move(e));
            if (call) callArguments(next->args);
            e = std::move(next);
        } else if (isOp("[") && !(leading_ && numberLiteral(*e))) {
            Depth depth(*this, peek().at);
            ExprPtr index = node(Expr::Kind::Index, take().at);
            index->args.push_back(std::move(e));
            index->args.push_back(expression());
            expectOp("]");
            e = std::move(index);
        } else {
            return e;
        }
    }
}

// s.char[2], s.word[2..3], s.line.count: chunks written with dots (the name after the dot
// is the current token); null, with nothing taken, when the name is no chunk's or neither
// '[' nor ".count" follows it.
ExprPtr Parser::dottedChunk(ExprPtr& of, Position where) {
    static const std::pair<const char*, ChunkKind> kinds[] = {
        {"char", ChunkKind::Char}, {"word", ChunkKind::Word}, {"item", ChunkKind::Item}, {"line", ChunkKind::Line}};
    for (const auto& [word, kind] : kinds) {
        if (!isWord(word)) continue;
        if (isOp("[", 1)) {
            take();
            take();
            Depth depth(*this, where);
            ExprPtr e = node(Expr::Kind::Chunk, where);
            e->chunk = kind;
            // `of` is moved once the form is certain; the null returns leave it with the caller.
            // The order is text, first index, then the last index if there is one, as in chunk().
            e->args.push_back(std::move(of));
            e->args.push_back(expression());
            if (isOp("..")) {
                take();
                e->args.push_back(expression());
            }
            expectOp("]");
            return e;
        }
        // With a parenthesis after it, count is left to postfix() as a method call on the
        // property.
        if (isOp(".", 1) && isWord("count", 2) && !isOp("(", 3)) {
            for (int i = 0; i < 3; ++i) take();
            ExprPtr e = node(Expr::Kind::ChunkCount, where);
            e->chunk = kind;
            e->args.push_back(std::move(of));
            return e;
        }
        // The name is a chunk word in neither form, and no other entry can match it, so it is read
        // as a plain property.
        return nullptr;
    }
    return nullptr;
}

// Appends to `into` without clearing it, which keeps a receiver already there in front.
void Parser::callArguments(std::vector<ExprPtr>& into) {
    expectOp("(");
    if (isOp(")")) {
        take();
        return;
    }
    into.push_back(expression());
    while (isOp(",")) {
        take();
        // A comma before the closing parenthesis is accepted: f(1, 2,) has two arguments.
        if (isOp(")")) break;
        into.push_back(expression());
    }
    expectOp(")");
}

ExprPtr Parser::primary() {
    Depth depth(*this, peek().at);
    const Token& tok = peek();
    switch (tok.kind) {
        case K::Integer: take(); return literal(Value::integerValue(tok.integer), tok.at);
        case K::Float: take(); return literal(Value::floatValue(tok.number), tok.at);
        case K::String: take(); return literal(Value::stringValue(tok.text), tok.at);
        case K::Symbol: take(); return literal(Value::symbolValue(tok.text), tok.at);
        case K::Operator:
            if (tok.text == "(") {
                take();
                ExprPtr e = expression();
                expectOp(")");
                return e;
            }
            if (tok.text == "[") return listLiteral();
            fail(tok.at, "an expression cannot begin with " + describe(tok));
        case K::LineEnd:
        case K::End:
            // The end of the text is reported as Incomplete, so more lines may be asked for; the
            // end of a line is a plain syntax error.
            if (tok.kind == K::End) failOpen("an expression expected");
            fail(tok.at, "an expression expected, found the end of the line");
        case K::Name: break;
    }
    const std::string& word = tok.folded;
    // The comma operator takes the token first and then builds the literal; `tok` can still be
    // read after that. The constants become ordinary literals, TRUE the integer 1.
    if (word == "true") return take(), literal(Value::integerValue(1), tok.at);
    if (word == "false") return take(), literal(Value::integerValue(0), tok.at);
    if (word == "void") return take(), literal(Value(), tok.at);
    if (word == "empty") return take(), literal(Value::stringValue(""), tok.at);
    if (word == "quote") return take(), literal(Value::stringValue("\""), tok.at);
    if (word == "return") return take(), literal(Value::stringValue("\r"), tok.at);
    if (word == "tab") return take(), literal(Value::stringValue("\t"), tok.at);
    if (word == "space") return take(), literal(Value::stringValue(" "), tok.at);
    if (word == "backspace") return take(), literal(Value::stringValue("\b"), tok.at);
    // PI, the constant; pi() calls the function, which answers the same.
    if (word == "pi" && !isOp("(", 1)) return take(), literal(Value::floatValue(3.14159265358979323846), tok.at);
    // script "name": the parent or behaviour script of that name, as script("name") gives it.
    if (word == "script" && peek(1).kind == K::String) {
        ExprPtr e = node(Expr::Kind::Call, tok.at);
        e->name = intern(take().text);
        // Reads just the string, so in script "x".new() the method applies to the script call, not
        // to the string.
        e->args.push_back(primary());
        return e;
    }
    if (word == "xtra") {
        ExprPtr e = node(Expr::Kind::Xtra, take().at);
        e->args.push_back(primary());
        return e;
    }
    if ((word == "char" || word == "word" || word == "item" || word == "line") && chunkAhead()) return chunk();
    if (word == "the") return theExpression();
    if (movieReferenceAhead()) return movieReference();
    // Comes after the forms that begin with a keyword, which would otherwise be refused. "pi" is
    // let through because pi( must reach the call below.
    if (kKeywords.count(word) && word != "pi") fail(tok.at, "\"" + tok.text + "\" cannot stand in an expression here");
    take();
    if (isOp("(")) {
        ExprPtr e = node(Expr::Kind::Call, tok.at);
        e->name = intern(tok.text);
        callArguments(e->args);
        return e;
    }
    ExprPtr e = node(Expr::Kind::Variable, tok.at);
    e->name = intern(tok.text);
    // Inside a handler a new name gets a slot here on first sight. Outside handlers, or for a name
    // that value()'s text does not share with its handler, it is kNoSlot.
    e->slot = slotOf(e->name);
    return e;
}

// An item of a list literal: a lone number, string or symbol (most items of a long list)
// read at once, as expression() would read it; anything else by expression().
ExprPtr Parser::item() {
    const Token& tok = peek();
    const Token& next = peek(1);
    // [energy: 10]: a bare name before ':' is the property's symbol, as the host reads it.
    if (tok.kind == K::Name && next.kind == K::Operator && next.text == ":") {
        take();
        return literal(Value::symbolValue(tok.text), tok.at);
    }
    const bool plain = tok.kind == K::Integer || tok.kind == K::Float || tok.kind == K::String || tok.kind == K::Symbol;
    // The token after it must end the item, so the 1 of [1 + 2] is not taken alone but goes to
    // expression().
    const bool ends = next.kind == K::Operator && (next.text == "," || next.text == "]" || next.text == ":");
    // expression() and primary() would count one level each. Adding 2 keeps the nesting limit the
    // same on both paths: at depth 199 the slow path is chosen, and it fails there.
    if (!plain || !ends || depth_ + 2 > kMaxNesting) return expression();
    take();
    switch (tok.kind) {
        case K::Integer: return literal(Value::integerValue(tok.integer), tok.at);
        case K::Float: return literal(Value::floatValue(tok.number), tok.at);
        case K::String: return literal(Value::stringValue(tok.text), tok.at);
        default: return literal(Value::symbolValue(tok.text), tok.at);
    }
}

// [] [1, 2] [:] [#a: 1, #b: 2]
ExprPtr Parser::listLiteral() {
    const Position where = take().at;
    if (isOp("]")) {
        take();
        return node(Expr::Kind::ListLiteral, where);
    }
    // Looks two tokens ahead, since a ':' alone does not yet make the empty property list.
    if (isOp(":") && isOp("]", 1)) {
        take();
        take();
        return node(Expr::Kind::PropLiteral, where);
    }
    // Read before the kind of list is known; the ':' after it, or its absence, decides.
    ExprPtr first = item();
    if (isOp(":")) {
        ExprPtr e = node(Expr::Kind::PropLiteral, where);
        take();
        // Keys and values lie in turn in one flat vector: [#a: 1, #b: 2] gives four entries, so
        // half the size is the number of pairs.
        e->args.push_back(std::move(first));
        e->args.push_back(item());
        while (isOp(",")) {
            const Position comma = take().at;
            // A comma before the closing bracket is accepted, here and in the plain list below.
            if (isOp("]")) break;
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
        if (isOp("]")) break;
        // Checked after the comma and before the next item is read: 1048576 items pass, and one
        // more is refused at its comma.
        if (e->args.size() >= kMaxLiteralItems) tooManyItems(comma);
        e->args.push_back(item());
    }
    expectOp("]");
    return e;
}

// "item" names a variable too (repeat with item in list): a chunk when a number, a name
// or a parenthesis follows.
bool Parser::chunkAhead() const {
    const Token& next = peek(1);
    if (next.kind == K::Integer || next.kind == K::Float) return true;
    if (next.kind == K::Operator) return next.text == "(";
    // A keyword after the word means a variable: in "item in list" the "in" rules out a chunk,
    // while "item n of s" is one.
    return next.kind == K::Name && !kKeywords.count(fold(next.text));
}

// char 3 of s, word 2 to 3 of s
ExprPtr Parser::chunk() {
    const Token& kind = take();
    ExprPtr e = node(Expr::Kind::Chunk, kind.at);
    const std::string word = fold(kind.text);
    e->chunk = word == "char" ? ChunkKind::Char : word == "word" ? ChunkKind::Word : word == "item" ? ChunkKind::Item : ChunkKind::Line;
    ExprPtr from = additive();
    ExprPtr to;
    if (isWord("to")) {
        take();
        to = additive();
    }
    expectWord("of");
    // The text is read after the indexes but stored before them. unary() keeps it tight, so char 1
    // of s & "x" joins afterwards, and char 1 of word 2 of s nests.
    e->args.push_back(unary());
    e->args.push_back(std::move(from));
    // Two entries mean a single chunk, three a range.
    if (to) e->args.push_back(std::move(to));
    return e;
}

// the number of words in s; other "the" forms are the host's properties, not supported.
// the number of words in s; the name of x (a property of a value); the name (a global property).
ExprPtr Parser::theExpression() {
    const Position where = take().at;
    if (at(K::End)) failOpen("a property's name expected after \"the\"");
    const Token& name = peek();
    if (name.kind != K::Name) fail(name.at, "a property's name expected after \"the\", found " + describe(name));
    // Tried first because its forms begin with "the number of" as well; null means that none of
    // them matched.
    if (ExprPtr counted = movieCount(where)) return counted;
    if (name.folded == "number" && isWord("of", 1)) {
        static const std::pair<const char*, ChunkKind> kinds[] = {
            {"chars", ChunkKind::Char}, {"words", ChunkKind::Word}, {"items", ChunkKind::Item}, {"lines", ChunkKind::Line}};
        // When no plural fits, control falls through and "number" is read as a property of what
        // follows "of".
        for (const auto& [plural, kind] : kinds)
            if (isWord(plural, 2)) {
                take();
                take();
                take();
                ExprPtr e = node(Expr::Kind::ChunkCount, where);
                e->chunk = kind;
                if (isWord("in") || isWord("of")) take();
                else fail(peek().at, "\"in\" expected");
                e->args.push_back(unary());
                return e;
            }
    }
    // the last char of s, the last word of s ...
    if (name.folded == "last" && isWord("of", 2)) {
        static const std::pair<const char*, ChunkKind> kinds[] = {
            {"char", ChunkKind::Char}, {"word", ChunkKind::Word}, {"item", ChunkKind::Item}, {"line", ChunkKind::Line}};
        for (const auto& [singular, kind] : kinds)
            if (isWord(singular, 1)) {
                take();
                take();
                take();
                ExprPtr e = node(Expr::Kind::Chunk, where);
                e->chunk = kind;
                // The flag stands in for the index, so this node holds the text alone.
                e->lastChunk = true;
                e->args.push_back(unary());
                return e;
            }
    }
    // the long date, the short time, the abbr date (also abbrev, abbreviated).
    static const std::pair<const char*, const char*> kForms[] = {
        {"long", "long"}, {"short", "short"}, {"abbr", "abbr"}, {"abbrev", "abbr"}, {"abbreviated", "abbr"}};
    for (const auto& [word, form] : kForms)
        if (name.folded == word && (isWord("date", 1) || isWord("time", 1))) {
            take();
            ExprPtr e = node(Expr::Kind::GlobalProperty, where);
            // Builds one name out of two words: "the abbreviated date" becomes the global property
            // "abbr date".
            e->name = intern(std::string(form) + " " + take().folded);
            return e;
        }
    take();
    if (isWord("of")) {
        take();
        ExprPtr e = node(Expr::Kind::Property, where);
        e->name = intern(name.text);
        // unary() ends the operand early: the name of x & "a" joins the name with "a".
        e->args.push_back(fieldAsMember(unary()));
        return e;
    }
    ExprPtr e = node(Expr::Kind::GlobalProperty, where);
    e->name = intern(name.text);
    return e;
}

}  // namespace runner::parsing
