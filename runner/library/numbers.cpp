// Numbers: conversions, arithmetic functions, bits, and random(), repeatable from a seed
// (--seed). Integers are 32 bits and wrap as the host's do; the functions of real analysis
// answer floats, and a result that is no finite number is an error, not a NaN.
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "runner/library/function_call.h"
#include "runner/language/properties.h"

namespace runner {
namespace {

using namespace functions;


constexpr double kPi = 3.14159265358979323846;

// Keeps the low 32 bits of n. The steps through unsigned types make the cut modular, so 2147483648
// comes out as -2147483648.
int32_t wrap(int64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n))); }

// The last step of power, log and the real<> functions. exp(1000) overflows to infinity and ends
// here as a script error.
Value finite(Call& c, double d) {
    if (!std::isfinite(d)) c.fail("the result is no finite number");
    return Value::floatValue(d);
}

// A function of one number answering a float.
template <double (*f)(double)>
Value real(Call& c) {
    // Each instance has the plain Value(Call&) shape the table takes, with f fixed at compile
    // time.
    c.count(1, 1);
    return finite(c, f(c.number(0)));
}

// std::sin and its like are overloaded; these wrappers give real<> one double(double) function
// each to name as a template argument.
double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double arcTangent(double x) { return std::atan(x); }
double exponential(double x) { return std::exp(x); }

template <uint32_t (*f)(uint32_t, uint32_t)>
Value bits(Call& c) {
    c.count(2, 2);
    // The operands are combined as unsigned bit patterns and the result is read back as signed:
    // bitAnd(-1, 255) is 0xFFFFFFFF & 0xFF, which is 255.
    return Value::integerValue(static_cast<int32_t>(f(static_cast<uint32_t>(c.integer(0)), static_cast<uint32_t>(c.integer(1)))));
}

uint32_t bitAnd(uint32_t a, uint32_t b) { return a & b; }
uint32_t bitOr(uint32_t a, uint32_t b) { return a | b; }
uint32_t bitXor(uint32_t a, uint32_t b) { return a ^ b; }

// the floatPrecision: the decimals a float shows, 0 to 15 as the player takes it; the
// maxInteger, the largest integer.
const Registration numberProperties([] {
    registerGlobalProperty(
        "floatPrecision", [](Interpreter& in, Position) { return Value::integerValue(in.environment().floatPrecision()); },
        [](Interpreter& in, const Value& v, Position at) {
            // The kind is tested before the integer is read, so a float such as 4.0 is refused as
            // well.
            if (v.kind != K::Integer || v.integer < 0 || v.integer > 15)
                throw ScriptError(ScriptError::Kind::Runtime, at,
                                  "the floatPrecision must be an integer from 0 to 15, not " + literal(v));
            in.environment().setFloatPrecision(v.integer);
        });
    registerGlobalProperty("maxInteger", [](Interpreter&, Position) { return Value::integerValue(2147483647); }, nullptr);
});

}  // namespace

// The flag, not the value, records that a seed was given, so 0 is a seed like the others. Seeding
// again restarts the sequence.
void Interpreter::seedRandom(uint64_t seed) {
    random_ = seed;
    randomSeeded_ = true;
}

// splitmix64: the same numbers from a seed on every platform.
uint64_t Interpreter::nextRandom() {
    // Without a seed the first draw takes one from the clock; later draws continue from that
    // state.
    if (!randomSeeded_) seedRandom(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Only this addition changes the state; the mixing below works on the copy z. The step is odd,
    // so the state passes through all 2^64 values before it repeats.
    uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

const std::vector<Entry>& functions::numberFunctions() {
    static const std::vector<Entry> table = {
        {"integer", [](Call& c) {
             c.count(1, 1);
             const Value& v = c.args[0];
             if (v.kind == K::Integer) return v;
             if (v.kind == K::Float) return Value::integerValue(c.fromDouble(v.number));
             if (v.kind == K::String) {
                 const char* s = v.text().c_str();
                 char* end = nullptr;
                 const double d = std::strtod(s, &end);
                 while (end && (*end == ' ' || *end == '\t')) ++end;
                 // The bounds are tested on the double, before rounding, so the cast below cannot
                 // overflow: "2147483647.5" gives VOID.
                 if (end == s || *end != '\0' || !std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0) return Value();
                 // Halves round away from zero: "2.5" gives 3 and "-2.5" gives -3.
                 return Value::integerValue(static_cast<int32_t>(std::lround(d)));
             }
             return Value();
         }},
        {"float", [](Call& c) {
             c.count(1, 1);
             const Value& v = c.args[0];
             if (v.kind == K::Integer) return Value::floatValue(v.integer);
             if (v.kind == K::Float) return v;
             if (v.kind == K::String) {
                 char* end = nullptr;
                 const double d = std::strtod(v.text().c_str(), &end);
                 // The number must reach the end of the text: "1.5x" gives VOID, and so does
                 // "1e999", which is read as infinity.
                 if (end == v.text().c_str() || *end != '\0' || !std::isfinite(d)) return Value();
                 return Value::floatValue(d);
             }
             return Value();
         }},
        {"abs", [](Call& c) {
             c.count(1, 1);
             const Value& v = c.numeric(0);
             // Negated in 64 bits, since -2147483648 has no positive counterpart in 32: its abs
             // wraps back to -2147483648.
             if (v.kind == K::Integer) return Value::integerValue(v.integer < 0 ? wrap(-static_cast<int64_t>(v.integer)) : v.integer);
             if (v.kind == K::Float) return Value::floatValue(std::fabs(v.number));
             c.fail("needs a number, not " + literal(v));
         }},
        // An integer from 1 to n, each as likely.
        {"random", [](Call& c) {
             c.count(1, 1);
             const int32_t n = c.integer(0);
             if (n < 1) c.fail("needs a number of 1 or more, not " + std::to_string(n));
             const uint64_t range = static_cast<uint64_t>(n);
             // The largest multiple of n that fits. Draws from it upwards are thrown away, or the
             // low remainders would come up more often. For n = 10, UINT64_MAX ends in 5, so the
             // top six values are drawn again and each remainder is left equally likely.
             const uint64_t fair = UINT64_MAX - UINT64_MAX % range;
             uint64_t r = c.in.nextRandom();
             while (r >= fair) r = c.in.nextRandom();
             return Value::integerValue(static_cast<int32_t>(1 + r % range));
         }},
        {"power", [](Call& c) {
             c.count(2, 2);
             // A negative base with a fractional exponent gives NaN, as in power(-8, 0.5), and
             // finite() turns that into an error.
             return finite(c, std::pow(c.number(0), c.number(1)));
         }},
        // An integer's root is rounded to an integer, a float's is a float.
        {"sqrt", [](Call& c) {
             c.count(1, 1);
             const Value original = c.args[0];
             const double x = c.number(0);
             if (x < 0) c.fail("needs a number not below 0, not " + literal(original));
             // The kind of the argument picks the kind of the answer: sqrt(8) is 2.83 and gives 3,
             // sqrt(8.0) stays a float. The largest integer's root rounds to 46341, so the cast
             // fits.
             if (c.args[0].kind == K::Integer) return Value::integerValue(static_cast<int32_t>(std::lround(std::sqrt(x))));
             return Value::floatValue(std::sqrt(x));
         }},
        {"sin", real<sine>},
        {"cos", real<cosine>},
        {"atan", real<arcTangent>},
        {"exp", real<exponential>},
        {"log", [](Call& c) {
             c.count(1, 1);
             const double x = c.number(0);
             // Tested ahead of finite() so that the message can name the argument.
             if (x <= 0) c.fail("needs a number above 0, not " + literal(c.args[0]));
             return finite(c, std::log(x));
         }},
        {"pi", [](Call& c) {
             c.count(0, 0);
             return Value::floatValue(kPi);
         }},
        {"bitand", bits<bitAnd>},
        {"bitor", bits<bitOr>},
        {"bitxor", bits<bitXor>},
        {"bitnot", [](Call& c) {
             c.count(1, 1);
             // Inverts all 32 bits, so bitNot(0) is -1.
             return Value::integerValue(static_cast<int32_t>(~static_cast<uint32_t>(c.integer(0))));
         }},
    };
    return table;
}

}  // namespace runner
