// Colours: rgb(r, g, b), rgb("#RRGGBB"), paletteIndex(n), their red, green and blue (read and
// set: a palette colour set becomes an rgb one), hexString(); and the default palette.
#include <array>

#include "runner/library/function_call.h"
#include "runner/library/palette.h"
#include "runner/language/properties.h"

namespace runner {
namespace {

using functions::Call;
using functions::Entry;
using K = Value::Kind;

// Fills all 256 entries in order: 215 from the colour cube (6 * 6 * 6 less black), 30 from the
// red, green and blue ramps, 10 greys, and black last. The loop order fixes each index, so
// reordering changes the colours that scripts get by number.
std::array<int32_t, 256> buildPalette() {
    constexpr int32_t cube[6] = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
    constexpr int32_t ramp[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    std::array<int32_t, 256> palette{};
    size_t at = 0;
    // Blue changes fastest: index 0 is FFFFFF, 1 is FFFFCC and 6 is FFCCFF. Black is skipped here
    // because it has the last place.
    for (int32_t r : cube)
        for (int32_t g : cube)
            for (int32_t b : cube)
                if (r != 0 || g != 0 || b != 0) palette[at++] = r << 16 | g << 8 | b;
    // Reds take 215 to 224, greens 225 to 234 and blues 235 to 244, brightest first; the greys
    // follow at 245 to 254.
    for (int shift : {16, 8, 0})
        for (int32_t level : ramp) palette[at++] = level << shift;
    for (int32_t level : ramp) palette[at++] = level << 16 | level << 8 | level;
    palette[at] = 0;
    return palette;
}

// Built on the first call and kept, so later lookups only index the table.
const std::array<int32_t, 256>& palette() {
    static const std::array<int32_t, 256> table = buildPalette();
    return table;
}

// In the order of a colour's n[0], n[1] and n[2], as channelOf's result is used as that index.
constexpr const char* kChannels[] = {"red", "green", "blue"};

int channelOf(const Name& name) {
    for (int k = 0; k < 3; ++k)
        if (name.folded == kChannels[k]) return k;
    return -1;
}

// n[3] holds the palette index, or a negative number for an rgb colour. False means the name is no
// property of a colour.
bool readChannel(Interpreter&, const Value& target, const Name& name, Value& result, Position) {
    // An rgb colour's index is the palette's nearest.
    if (name.folded == "paletteindex")
        return result = Value::integerValue(target.n[3] >= 0 ? target.n[3]
                                                             : nearestPaletteIndex(target.n[0] << 16 | target.n[1] << 8 | target.n[2])),
               true;
    const int k = channelOf(name);
    if (k < 0) return false;
    return result = Value::integerValue(target.n[k]), true;
}

bool writeChannel(Interpreter&, Value& target, const Name& name, const Value& v, Position at) {
    const int k = channelOf(name);
    if (k < 0) return false;
    // Checked before anything is stored, so a refused value leaves the colour as it was.
    if (v.kind != K::Integer || v.integer < 0 || v.integer > 255)
        throw ScriptError(ScriptError::Kind::Runtime, at, "a colour's " + name.spelled + " is an integer from 0 to 255, not " + literal(v));
    target.n[k] = v.integer;
    // The changed channels may no longer match the palette entry, so the index is dropped and
    // paletteIndex is searched for from now on.
    target.n[3] = -1;
    return true;
}

const Registration registered([] { registerProperties(K::Color, readChannel, writeChannel); });

int32_t channel(const Call& c, size_t k) {
    const int32_t n = c.integer(k);
    // Refused rather than clamped: a colour out of range is a script's mistake.
    if (n < 0 || n > 255) c.fail("argument " + std::to_string(k + 1) + " must be from 0 to 255, not " + std::to_string(n));
    return n;
}

// The digit's value from 0 to 15 in either case, or -1 for any other character.
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The "#" may be missing, but exactly six digits must remain. "#FF8000" becomes 0xFF8000, which
// splits into 255, 128 and 0.
Value fromHex(const Call& c) {
    std::string hex = c.text(0);
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    bool digits = hex.size() == 6;
    for (char ch : hex) digits = digits && hexDigit(ch) >= 0;
    // Must come before the digits are joined: a -1 from hexDigit would set every bit of the sum.
    if (!digits) c.fail("a colour's text is \"#RRGGBB\" in hexadecimal digits, not " + literal(c.args[0]));
    int32_t rgb = 0;
    for (char ch : hex) rgb = rgb << 4 | hexDigit(ch);
    return Value::color(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

}  // namespace

// Only the low eight bits count, so any index stays within the table: 256 reads entry 0 and -1
// reads entry 255.
int32_t paletteRgb(int32_t index) { return palette()[static_cast<size_t>(index & 0xFF)]; }

// Compares squared distances over the three channels, at most 3 * 255 * 255 = 195075, which fits
// an int32_t. The strict comparison gives a tie to the lower index.
int32_t nearestPaletteIndex(int32_t rgb) {
    auto distance = [rgb](int32_t other) {
        const int32_t dr = (rgb >> 16 & 0xFF) - (other >> 16 & 0xFF), dg = (rgb >> 8 & 0xFF) - (other >> 8 & 0xFF),
                      db = (rgb & 0xFF) - (other & 0xFF);
        return dr * dr + dg * dg + db * db;
    };
    int32_t best = 0;
    for (int32_t i = 1; i < 256; ++i)
        if (distance(palette()[static_cast<size_t>(i)]) < distance(palette()[static_cast<size_t>(best)])) best = i;
    return best;
}

namespace functions {

const std::vector<Entry>& colorFunctions() {
    static const std::vector<Entry> table = {
        {"rgb", [](Call& c) {
             if (c.args.size() == 1) return fromHex(c);
             if (c.args.size() != 3) c.fail("takes red, green and blue (0 to 255) or a text \"#RRGGBB\", not " +
                                           std::to_string(c.args.size()) + " arguments");
             return Value::color(channel(c, 0), channel(c, 1), channel(c, 2));
         }},
        {"paletteindex", [](Call& c) {
             c.count(1, 1);
             const int32_t index = c.integer(0);
             // Refused here because paletteRgb would quietly wrap the index round.
             if (index < 0 || index > 255) c.fail("a palette's indices run from 0 to 255, not " + std::to_string(index));
             const int32_t rgb = paletteRgb(index);
             return Value::color(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, index);
         }},
        {"hexstring", [](Call& c) {
             c.count(1, 1);
             if (c.args[0].kind != K::Color) c.fail("argument 1 must be a colour, not " + literal(c.args[0]));
             static const char digits[] = "0123456789ABCDEF";
             std::string out = "#";
             // High digit first: 128 gives 8 and 0, so "80". Channels from 0 to 255 keep both
             // lookups within the sixteen digits.
             for (int k = 0; k < 3; ++k) out += {digits[c.args[0].n[k] >> 4], digits[c.args[0].n[k] & 15]};
             return Value::stringValue(out);
         }},
    };
    return table;
}

}  // namespace functions
}  // namespace runner
