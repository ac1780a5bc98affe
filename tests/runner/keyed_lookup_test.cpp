// Property lists found by key through their index, and chunks read where they are with the
// place a text remembers: each checked against the plain way (a scan by '=', a split of the
// whole text) over many changes, so that the index and the places stay right.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "runner/language/chunks.h"
#include "runner/language/interpreter.h"
#include "runner/library/run_script.h"

namespace {

using runner::ChunkKind;
using runner::PropList;
using runner::Value;

// The reference answer for find and findSymbol: the lowest position whose key equals the one asked
// for, or p.size() when there is none. A NaN key equals nothing, not even itself, so it ends at
// p.size() even when the list holds one.
size_t scanFor(const PropList& p, const Value& key) {
    for (size_t i = 0; i < p.size(); ++i)
        if (runner::equal(p[i].first, key)) return i;
    return p.size();
}

// Keys that '=' finds equal in pairs and apart in others: case, a string against a
// symbol, an integer against a float, 0 against -0, NaN (equal to nothing), void,
// points, instances by identity, lists by their items.
std::vector<Value> keyPool() {
    std::vector<Value> keys = {Value::symbolValue("a"),   Value::symbolValue("A"),   Value::stringValue("a"),
                               Value::symbolValue("bb"),  Value::stringValue("BB"),  Value::integerValue(1),
                               Value::floatValue(1.0),    Value::integerValue(0),    Value::floatValue(-0.0),
                               Value::floatValue(NAN),    Value(),                   Value::point(1, 2),
                               Value::point(2, 1),        Value::rect(1, 2, 0, 0),   Value::sprite(1),
                               Value::listValue({Value::integerValue(1)}),           Value::listValue({Value::integerValue(1)})};
    runner::PropList none;
    keys.push_back(Value::instance("s", 1, none));
    // The names run from k0 to k39, so the test's lookups of "k7" and "k39" can hit, while its
    // "zz" is in no key and has to miss.
    for (int i = 0; i < 40; ++i) keys.push_back(Value::symbolValue("k" + std::to_string(i)));
    for (int i = 0; i < 10; ++i) keys.push_back(Value::integerValue(100 + i));
    return keys;
}

// Each round takes an empty list through 400 random steps and compares every lookup with scanFor
// after each of them. The fixed seed gives the same sequence on every run, so a failing round and
// step can be reached again. Adding or reordering a random draw changes all the steps after it.
TEST(RunnerKeyedLookup, PropertyListsFindTheFirstEqualKeyThroughEveryChange) {
    const std::vector<Value> keys = keyPool();
    std::mt19937 random(29);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    for (int round = 0; round < 8; ++round) {
        PropList p;
        for (int step = 0; step < 400; ++step) {
            const Value& key = keys[pick(keys.size())];
            // Four draws in ten put an entry in and two take one out, so a list grows by about one
            // entry in five steps, to some 80 by the end of a round. Draws 7 to 9 change nothing,
            // and the lookups are then repeated on an unchanged list.
            switch (pick(10)) {
                case 0:
                case 1:
                case 2: p.add(key, Value::integerValue(step)); break;
                // The + 1 lets the position be one past the last entry, and keeps pick from
                // dividing by zero on an empty list. An insert in front of an equal key makes the
                // new entry the first one, and moves all the entries behind it.
                case 3: p.insert(pick(p.size() + 1), key, Value::integerValue(step)); break;
                case 4:
                    // The check for an empty list is needed twice over: pick(0) would be a
                    // remainder by zero, and in the next case size() - 1 would wrap around.
                    if (!p.empty()) p.erase(pick(p.size()));
                    break;
                case 5:
                    if (!p.empty()) p.erase(p.size() - 1);
                    break;
                case 6:
                    if (step % 50 == 0) {
                        // The round goes on with a list assigned from a copy, so the lookups and
                        // changes that follow must work on it as they did on the list it came
                        // from.
                        PropList copy = p;
                        p = copy;
                    }
                    break;
                default: break;
            }
            for (const Value& k : keys) ASSERT_EQ(p.find(k), scanFor(p, k)) << "round " << round << " step " << step;
            // findSymbol takes a bare name and its length instead of a Value, and must still give
            // the position that a scan for the symbol of that name gives.
            for (const char* name : {"a", "bb", "k7", "k39", "zz"}) {
                const Value symbol = Value::symbolValue(name);
                ASSERT_EQ(p.findSymbol(name, std::strlen(name)), scanFor(p, symbol)) << name;
            }
        }
    }
}

TEST(RunnerKeyedLookup, PropertyFunctionsKeepTheHostsOrderAndDuplicates) {
    // Past the few entries searched without an index: the first entry of a key wins, a
    // deleted first gives way to the next, a sorted list keeps its order as it grows.
    const runner::ScriptRun run = runner::runScriptText(R"(
p = [:]
repeat with i = 1 to 50
  addProp(p, symbol("k" & i), i)
end repeat
addProp(p, #K3, "second")
put getProp(p, #k3) && findPos(p, #k3) && count(p)
deleteProp(p, #k3)
put getProp(p, #k3) && findPos(p, #k3) && count(p)
setaProp(p, #k3, "set")
deleteAt(p, 1)
put getaProp(p, #k3) && findPos(p, #k3) && getaProp(p, #k1) && getLast(p)
put p.k40 && p[#K41] && getaProp(p, "k40")
p[1.0] = "one"
put p[1] && p[#k2] && getaProp(p, 1) && getaProp(p, 1.0) && findPos(p, 1)
addProp(p, "K2", "text")
deleteOne(p, 2)
put findPos(p, #k2) && findPos(p, "k2") && getProp(p, "k2")
sort(p)
addProp(p, #k25a, 0)
put findPos(p, #k25a) && getPropAt(p, findPos(p, #k25a) - 1) && getPropAt(p, findPos(p, #k25a) + 1)
put getaProp(p, #k3) && findPos(p, #k3) && count(p)
)");
    EXPECT_EQ(run.error, "");
    // Joining a VOID with && leaves nothing between the spaces, hence the gap in "set 49  set",
    // where #k1 is already deleted. In "2 2 one one 50", p[1] reads the first entry by position,
    // while getaProp(p, 1) finds the key 1.0 at 50. After the sort the names stand in text order:
    // k25a goes in at 19 between k25 and k26, and k3 comes after k29, at 24.
    const std::vector<std::string> expected = {
        "-- \"3 3 51\"",      "-- \"second 50 50\"", "-- \"set 49  set\"", "-- \"40 41 \"",
        "-- \"2 2 one one 50\"", "-- \" 50 text\"",    "-- \"19 k25 k26\"",  "-- \"set 24 51\"",
    };
    EXPECT_EQ(run.output, expected);
}

// Where the chunks of text are, as the plain way finds them: the whole text split, every time.
std::vector<std::pair<size_t, size_t>> split(const std::string& text, ChunkKind kind, char delimiter) {
    // Each pair is a half-open range of byte offsets, begin included and end not, with the
    // delimiters outside it.
    std::vector<std::pair<size_t, size_t>> out;
    if (kind == ChunkKind::Char) {
        for (size_t i = 0; i < text.size(); ++i) out.emplace_back(i, i + 1);
        return out;
    }
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (kind == ChunkKind::Word) {
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && blank(text[i])) ++i;
            const size_t start = i;
            while (i < text.size() && !blank(text[i])) ++i;
            // Blanks at the end of the text leave start at its end with nothing after it; without
            // this check they would count as one more, empty word.
            if (i > start) out.emplace_back(start, i);
        }
        return out;
    }
    if (text.empty()) return out;
    size_t start = 0;
    // The loop runs one step past the last character, so that the end of the text closes the last
    // item or line as a delimiter would.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const bool breaks = !end && (kind == ChunkKind::Item ? text[i] == delimiter : text[i] == '\r' || text[i] == '\n');
        if (!end && !breaks) continue;
        // A delimiter at the very end opens no further chunk, but empty ones before it count: "a,"
        // has one item, "," has one empty item, and "a,,b," has three, the second empty.
        if (!(end && start == text.size())) out.emplace_back(start, i);
        // A carriage return with a line feed after it is one break, so both are stepped over:
        // "a\r\n\r\nb\r" has the lines "a", "" and "b". Taken singly, the two would give an empty
        // line between them.
        const size_t skip = breaks && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        start = i + skip;
        i += skip - 1;
    }
    return out;
}

// Positions count from 1, and a `to` of 0 asks for the single chunk `from`. An end past the last
// chunk is cut back to it, and a start outside the text or a reversed range gives "". Items 2 to 9
// of "a,b,c" run from offset 2 to offset 5, which is "b,c" with the delimiter between them kept.
std::string plainChunk(const std::string& text, ChunkKind kind, int32_t from, int32_t to, char delimiter) {
    const auto spans = split(text, kind, delimiter);
    const int64_t count = static_cast<int64_t>(spans.size());
    const int64_t last = std::min<int64_t>(to == 0 ? from : to, count);
    if (from < 1 || from > count || last < from) return "";
    const size_t begin = spans[static_cast<size_t>(from - 1)].first;
    return text.substr(begin, spans[static_cast<size_t>(last - 1)].second - begin);
}

TEST(RunnerKeyedLookup, ChunksReadWhereTheyAreAsTheWholeTextSplitGivesThem) {
    const char* texts[] = {"", ",", "a,", ",,", "a,b,c", "a,,b,", "  one two\tthree  ", "x", "a\rb\nc\r\nd",
                           "a\r\n\r\nb\r", "\n", "one, two\rthree four,five\r\n six,"};
    std::mt19937 random(7);
    for (const char* t : texts) {
        // One Text serves all four kinds and both delimiters, so the place it remembers from one
        // kind or delimiter is still there when the next begins, and must not mislead it.
        const runner::Text text = std::string(t);
        for (const ChunkKind kind : {ChunkKind::Char, ChunkKind::Word, ChunkKind::Item, ChunkKind::Line}) {
            for (const char delimiter : {',', ' '}) {
                const int32_t count = static_cast<int32_t>(split(text, kind, delimiter).size());
                // The same text's place serves reads in any order, forwards, backwards and ranges.
                for (int read = 0; read < 60; ++read) {
                    // The start runs from 0 to count + 2, so reads before the first chunk and past
                    // the last are among them; the 3 also keeps the remainder defined for a text
                    // without chunks. The end is drawn on its own, so ranges may be reversed.
                    const int32_t from = static_cast<int32_t>(random() % static_cast<unsigned>(count + 3));
                    const int32_t to = random() % 3 == 0 ? static_cast<int32_t>(random() % static_cast<unsigned>(count + 3)) : 0;
                    runner::TextRegion region{0, text.size()};
                    runner::narrowToChunk(text, region, kind, from, to, delimiter, text.chunkPlace());
                    ASSERT_EQ(text.str().substr(region.begin, region.end - region.begin),
                              plainChunk(text, kind, from, to, delimiter))
                        << '"' << t << "\" " << runner::chunkName(kind) << ' ' << from << " to " << to;
                    // Counting goes through the same remembered place between the reads, so
                    // neither may leave it in a state that upsets the other.
                    ASSERT_EQ(runner::countChunks(text, runner::TextRegion{0, text.size()}, kind, delimiter, text.chunkPlace()),
                              count);
                }
            }
        }
    }
}

TEST(RunnerKeyedLookup, ChunkEditsLeaveWhatTheTextRemembersTrue) {
    // The same edits on a text that remembers its chunks' places, read between edits, and on
    // one that does not: the same texts, and every read as the plain split gives it.
    std::mt19937 random(11);
    const ChunkKind kinds[] = {ChunkKind::Char, ChunkKind::Word, ChunkKind::Item, ChunkKind::Line};
    const char* pieces[] = {"", "x", "a,b", " ", "\r\n", ",", "one two"};
    for (int round = 0; round < 200; ++round) {
        std::string remembering = "a,b c\rd,,e f\r\ng,h", plain = remembering;
        // The place lives through all 40 edits of a round, so whatever it holds after one edit is
        // what the next edit and the reads start from.
        runner::Text::ChunkPlace place;
        for (int edit = 0; edit < 40; ++edit) {
            const ChunkKind kind = kinds[random() % 4];
            runner::ChunkRef ref;
            ref.kind = kind;
            ref.last = random() % 6 == 0;
            ref.from = static_cast<int32_t>(random() % 8);
            ref.to = random() % 4 == 0 ? static_cast<int32_t>(random() % 8) : 0;
            std::vector<runner::ChunkRef> path{ref};
            // One path in three has a second chunk, as in a word of an item, and the next step
            // empties one in eight, so that the edit names no chunk at all.
            if (random() % 3 == 0) {
                runner::ChunkRef inner;
                inner.kind = kinds[random() % 4];
                inner.from = static_cast<int32_t>(1 + random() % 3);
                path.push_back(inner);
            }
            if (random() % 8 == 0) path.clear();
            // The cast relies on ChunkEdit's values being 0 to 3; a kind of edit added beyond them
            // is not drawn until this number grows.
            const auto how = static_cast<runner::ChunkEdit>(random() % 4);
            const std::string piece = pieces[random() % 7];
            // All random draws are made before the two calls, which differ only in the place
            // handed over. Any difference in result or text therefore comes from what was
            // remembered.
            const auto a = runner::editChunk(remembering, path, how, piece, ',', 4096, &place);
            const auto b = runner::editChunk(plain, path, how, piece, ',', 4096);
            ASSERT_EQ(a, b);
            ASSERT_EQ(remembering, plain) << "round " << round << " edit " << edit;
            // The kind read is drawn apart from the kind edited, so a place left by items, say,
            // also meets a read of words or lines.
            const ChunkKind readKind = kinds[random() % 4];
            const int32_t from = static_cast<int32_t>(1 + random() % 8);
            runner::TextRegion region{0, remembering.size()};
            runner::narrowToChunk(remembering, region, readKind, from, 0, ',', &place);
            ASSERT_EQ(remembering.substr(region.begin, region.end - region.begin), plainChunk(plain, readKind, from, 0, ','))
                << "round " << round << " edit " << edit << " \"" << plain << "\"";
            ASSERT_EQ(runner::countChunks(remembering, runner::TextRegion{0, remembering.size()}, readKind, ',', &place),
                      static_cast<int32_t>(split(plain, readKind, ',').size()))
                << "round " << round << " edit " << edit << " \"" << plain << "\" " << runner::chunkName(readKind);
        }
    }
}

TEST(RunnerKeyedLookup, ATextsRememberedPlaceGoesWithEveryChange) {
    // Reads between changes of the text, of the item delimiter and of a text shared by two
    // variables: each read answers for the text as it is then.
    const runner::ScriptRun run = runner::runScriptText(R"(
s = "a,b,c,d"
t = s
put item 3 of s
put "x,y" into item 2 of s
put item 3 of s && item 3 of t && the number of items in s && the number of items in t
the itemDelimiter = ";"
put item 1 of s
the itemDelimiter = ","
put item 4 of s && the last item of s && char 1 of item 5 of s
s = s & ",e"
put the number of items in s && item 6 of s && word 1 of line 1 of item 6 of s
delete item 1 of s
put item 1 of s && the number of items in item 1 to 3 of s
put word 2 of item 2 of "a b, c d e, f" && the number of words in item 2 of "a b, c d e, f"
u = "one two three"
put word 3 of u
put "four" after u
put word 3 of u && the last word of u && the number of words in u
)");
    EXPECT_EQ(run.error, "");
    // Putting "x,y" into item 2 makes s "a,x,y,c,d" with five items, while t keeps its four and
    // still answers "c" for item 3. With ";" as the delimiter the whole of s is item 1. In the
    // last line "four" joins the third word without a blank, so u still has three words.
    const std::vector<std::string> expected = {
        "-- \"c\"",     "-- \"y c 5 4\"", "-- \"a,x,y,c,d\"", "-- \"c d d\"",
        "-- \"6 e e\"", "-- \"x 3\"",     "-- \"d 3\"",       "-- \"three\"", "-- \"threefour threefour 3\"",
    };
    EXPECT_EQ(run.output, expected);
}

}  // namespace
