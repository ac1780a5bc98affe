// The movie's forms of the host's older syntax: references written without parentheses, as
// in `the loc of sprite 1` and `member "icon" of castLib "Extras"`, and the counts of casts
// and members. Each becomes what its function form is: a call of sprite(), member(),
// castLib(), or a property of the castLib.
#include "runner/language/parser_internal.h"

namespace runner::parsing {

// sprite, member, cast (the older name of a member), field or castLib, then what names one:
// a number, a text or a variable.
bool Parser::movieReferenceAhead() const {
    if (!isWord("sprite") && !isWord("member") && !isWord("castlib") && !isWord("cast") && !isWord("field")) return false;
    const Token& next = peek(1);
    if (next.kind == K::Integer || next.kind == K::String) return true;
    return next.kind == K::Name && !kKeywords.count(next.folded);
}

ExprPtr Parser::movieReference() {
    const Token& word = take();
    ExprPtr e = node(Expr::Kind::Call, word.at);
    e->name = intern(word.folded == "cast" ? "member" : word.text);
    const bool member = word.folded == "member" || word.folded == "cast" || word.folded == "field";
    e->args.push_back(primary());
    if (member && isWord("of") && isWord("castlib", 1)) {
        take();
        take();
        e->args.push_back(primary());
    }
    return e;
}

// After "the": number of castLibs; number of members of <castLib>.
ExprPtr Parser::movieCount(Position where) {
    if (!isWord("number") || !isWord("of", 1)) return nullptr;
    if (isWord("castlibs", 2)) {
        for (int i = 0; i < 3; ++i) take();
        ExprPtr e = node(Expr::Kind::GlobalProperty, where);
        e->name = intern("number of castLibs");
        return e;
    }
    if (isWord("members", 2) && isWord("of", 3)) {
        for (int i = 0; i < 4; ++i) take();
        ExprPtr e = node(Expr::Kind::Property, where);
        e->name = intern("number of members");
        e->args.push_back(unary());
        return e;
    }
    return nullptr;
}

}  // namespace runner::parsing

namespace runner::parsing {

// `the text of field "x"`: a property of the field is the member's, not its text's.
ExprPtr Parser::fieldAsMember(ExprPtr e) {
    if (e->kind == Expr::Kind::Call && e->name->folded == "field") e->name = intern(kFieldMember);
    return e;
}

bool isContainer(const Expr& e) {
    return e.kind == Expr::Kind::Call && (e.name->folded == "field" || e.name->folded == "member");
}

}  // namespace runner::parsing
