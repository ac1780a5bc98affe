// The text and number families of the language: what their functions refuse, and the chunk
// machinery that put and delete change texts with.
#include <gtest/gtest.h>

#include "runner/language/chunks.h"
#include "runner/language/interpreter.h"
#include "runner/library/run_script.h"

namespace {

using runner::ChunkEdit;
using runner::ChunkKind;
using runner::ChunkRef;

// Each message is compared whole, its position included, so the rows also pin where an error is
// reported. A refused argument points at the function's name, an operator's refusal at the
// operator: in put "abc" + 1 the plus sign is the 11th character, hence 1:11.
TEST(RunnerTextAndNumbers, FunctionsRefuseWhatHasNoAnswerWithOneMessage) {
    const struct {
        // A script may span several lines parted by \n; the error then counts lines from 1, so a
        // fault in the second statement starts with 2.
        const char* script;
        // Line, column and message. For a chunk the column depends on the fault: position 0 is
        // reported at the word char (2:14), a position of the wrong type at the position's own
        // expression (3:19), an unset variable at its name (1:25).
        const char* error;
    } cases[] = {
        {"put random(0)", "1:5: random: needs a number of 1 or more, not 0"},
        {"put random(2.5)", "1:5: random: argument 1 must be an integer, not 2.5000"},
        {"put sqrt(-1)", "1:5: sqrt: needs a number not below 0, not -1"},
        {"put log(0)", "1:5: log: needs a number above 0, not 0"},
        {"put power(-8, 1.0 / 3)", "1:5: power: the result is no finite number"},
        {"put exp(1000)", "1:5: exp: the result is no finite number"},
        {"put sin(\"one\")", "1:5: sin: argument 1 must be a number, not \"one\""},
        {"put pi(1)", "1:5: pi: takes 0 arguments, not 1"},
        {"pi = 3", "1:1: a statement cannot begin with \"pi\""},
        {"put bitAnd(1.5, 1)", "1:5: bitAnd: argument 1 must be an integer, not 1.5000"},
        {"put symbol(\"\")", "1:5: symbol: needs a string that is not empty"},
        {"put symbol(1)", "1:5: symbol: needs a string, not 1"},
        {"put \"abc\" + 1", "1:11: '+' needs numbers, not \"abc\" and 1"},
        {"put \"1.2.3\" * 2", "1:13: '*' needs numbers, not \"1.2.3\" and 2"},
        {"put \"\" - 1", "1:8: '-' needs numbers, not \"\" and 1"},
        {"put -\"x\"", "1:5: '-' needs a number, not \"x\""},
        {"put \"4\" / \"0\"", "1:9: division by zero"},
        {"s = \"abc\"\nput \"x\" into char 0 of s", "2:14: a chunk's position must be 1 or more to be changed"},
        {"s = \"abc\"\nk = \"2\"\nput \"x\" into char k of s", "3:19: a chunk's position must be an integer, not \"2\""},
        {"l = [1]\nput 2 into item 1 of l", "2:22: an item can only be changed in text, not [1]"},
        {"put \"x\" after word 1 of nothing", "1:25: variable \"nothing\" has no value"},
        {"put \"x\" into char 1 of word 2 of \"text\"", "1:34: only a chunk of a variable can be changed"},
        {"s = \"a\"\ndelete s", "2:8: a chunk of a variable expected (char, word, item or line ... of), found \"s\""},
        {"the itemDelimiter = \"::\"", "1:1: the itemDelimiter must be a string of one character, not \"::\""},
        {"set the floatPrecision to 16", "1:1: the floatPrecision must be an integer from 0 to 15, not 16"},
        {"set the maxInteger to 1", "1:1: \"the maxInteger\" cannot be set"},
        {"s = \"\"\nput \"x\" into item 2000000000 of s", "2:1: a text longer than 16777216 characters"},
    };
    for (const auto& c : cases) {
        const runner::ScriptRun run = runner::runScriptText(c.script);
        EXPECT_EQ(run.error, c.error) << c.script;
    }
}

// Positions count from 1 and the range takes in both ends: 2 to 4 of "hello" is "ell". A to of 0
// means the single position from. A to below from is no error but an empty place before from, so 3
// to 2 puts "+" between "he" and "llo".
ChunkRef ref(ChunkKind kind, int32_t from, int32_t to = 0) {
    ChunkRef r;
    r.kind = kind;
    r.from = from;
    r.to = to;
    return r;
}

// Leaves from and to as ChunkRef sets them, since the flag alone picks the chunk. In an empty
// text, setting the last line gives just the piece, and deleting the last word changes nothing.
ChunkRef last(ChunkKind kind) {
    ChunkRef r;
    r.kind = kind;
    r.last = true;
    return r;
}

// The kinds pad differently. Characters never pad: char 9 of "abc" appends at once. Words add one
// space however many are missing, and none to an empty text. Items and lines add every delimiter
// missing: item 4 of "a,b" needs two more commas, giving "a,b,,d".
TEST(RunnerTextAndNumbers, ChunksChangeInPlacePaddedPastTheEndAsTheHostPads) {
    const ChunkKind C = ChunkKind::Char, W = ChunkKind::Word, I = ChunkKind::Item, L = ChunkKind::Line;
    const struct {
        const char* text;
        // Outermost chunk first, the reverse of how a script says it: item 2 then word 2 of "one
        // two, three four" narrows to " three four", then to "four".
        std::vector<ChunkRef> path;
        // Delete takes one delimiter along with the chunk: the one after it, or the one before
        // when the chunk is last, so "a,b,c" without item 3 is "a,b". A \r\n goes as one
        // delimiter.
        ChunkEdit edit;
        const char* piece;
        const char* result;
    } cases[] = {
        {"hello", {ref(C, 1)}, ChunkEdit::Into, "J", "Jello"},
        {"hello", {ref(C, 2, 4)}, ChunkEdit::Into, "-", "h-o"},
        {"hello", {ref(C, 2, 99)}, ChunkEdit::Into, "i", "hi"},
        {"hello", {ref(C, 3, 2)}, ChunkEdit::Into, "+", "he+llo"},
        {"abc", {ref(C, 9)}, ChunkEdit::Into, "x", "abcx"},
        {"abc", {ref(C, 2)}, ChunkEdit::Before, "<", "a<bc"},
        {"abc", {ref(C, 2)}, ChunkEdit::After, ">", "ab>c"},
        {"one two three", {ref(W, 2)}, ChunkEdit::Into, "2", "one 2 three"},
        {"one two three", {ref(W, 2)}, ChunkEdit::After, "-", "one two- three"},
        {"one two three", {ref(W, 1, 2)}, ChunkEdit::Into, "x", "x three"},
        {"one  two", {ref(W, 4)}, ChunkEdit::Into, "x", "one  two x"},
        {"", {ref(W, 3)}, ChunkEdit::Into, "x", "x"},
        {"a,b,c", {ref(I, 2)}, ChunkEdit::Into, "B", "a,B,c"},
        {"a,b", {ref(I, 4)}, ChunkEdit::Into, "d", "a,b,,d"},
        {"a,b,", {ref(I, 3)}, ChunkEdit::Into, "c", "a,b,c"},
        {"", {ref(I, 3)}, ChunkEdit::Into, "c", ",,c"},
        {"a,b", {ref(I, 4)}, ChunkEdit::After, "!", "a,b,,!"},
        {"one\rtwo", {ref(L, 3)}, ChunkEdit::Into, "three", "one\rtwo\rthree"},
        {"one\r\ntwo", {ref(L, 2)}, ChunkEdit::Into, "2", "one\r\n2"},
        {"one two, three four", {ref(I, 2), ref(W, 2)}, ChunkEdit::Into, "3", "one two, three 3"},
        {"ab cd", {ref(W, 2), ref(C, 1)}, ChunkEdit::Into, "X", "ab Xd"},
        {"a\rb", {ref(L, 3), ref(I, 2)}, ChunkEdit::Into, "x", "a\rb\r,x"},
        {"one two three", {last(W)}, ChunkEdit::Into, "end", "one two end"},
        {"a,b,c", {last(I)}, ChunkEdit::Before, "^", "a,b,^c"},
        {"", {last(L)}, ChunkEdit::Into, "x", "x"},
        {"hello", {ref(C, 2, 3)}, ChunkEdit::Delete, "", "hlo"},
        {"one two three", {ref(W, 2)}, ChunkEdit::Delete, "", "one three"},
        {"one two three", {ref(W, 3)}, ChunkEdit::Delete, "", "one two"},
        {"one two three", {ref(W, 9)}, ChunkEdit::Delete, "", "one two three"},
        {"a,b,c", {ref(I, 1)}, ChunkEdit::Delete, "", "b,c"},
        {"a,b,c", {ref(I, 3)}, ChunkEdit::Delete, "", "a,b"},
        {"a\r\nb\r\nc", {ref(L, 2)}, ChunkEdit::Delete, "", "a\r\nc"},
        {"a\r\nb", {ref(L, 2)}, ChunkEdit::Delete, "", "a"},
        {"x y, z w", {ref(I, 2), ref(W, 1)}, ChunkEdit::Delete, "", "x y, w"},
        {"abc", {last(C)}, ChunkEdit::Delete, "", "ab"},
        {"", {last(W)}, ChunkEdit::Delete, "", ""},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row, as editChunk changes the string it is given.
        std::string text = c.text;
        // Done is also the answer when there was nothing to delete, as with word 9 of three words.
        EXPECT_EQ(runner::editChunk(text, c.path, c.edit, c.piece, ','), runner::ChunkEdited::Done) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
    // With ';' as the delimiter the comma is plain text, so item 2 is all of "b,c".
    std::string text = "a;b,c";
    ASSERT_EQ(runner::editChunk(text, {ref(I, 2)}, ChunkEdit::Into, "B", ';'), runner::ChunkEdited::Done);
    EXPECT_EQ(text, "a;B");
    EXPECT_EQ(runner::chunkCount("a;b;c", I, ';'), 3);
    EXPECT_EQ(runner::chunkOf("a;b;c", I, 2, 3, ';'), "b;c");
    EXPECT_EQ(runner::editChunk(text, {ref(C, 0)}, ChunkEdit::Into, "x", ','), runner::ChunkEdited::PositionBelowOne);
    EXPECT_EQ(text, "a;B");
    // Padding beyond the bound is refused before it is made, at any level.
    EXPECT_EQ(runner::editChunk(text, {ref(I, 2000000000)}, ChunkEdit::Into, "x", ',', 100), runner::ChunkEdited::TooLong);
    // Either level alone would fit in 100: 59 line ends make the text 62 characters long, but the
    // 59 commas inside the new line bring it to 121. The bound is on the whole text, not on one
    // level's padding.
    EXPECT_EQ(runner::editChunk(text, {ref(L, 60), ref(I, 60)}, ChunkEdit::Into, "x", ',', 100),
              runner::ChunkEdited::TooLong);
    // Both refusals must leave the text as it was, with no padding from the outer level left
    // behind.
    EXPECT_EQ(text, "a;B");
}

}  // namespace
