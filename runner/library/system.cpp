// The clock and the system as scripts see them: the date and the time in their forms, the
// environment, the runMode and the productVersion. The forms are those of a player on
// Windows with English settings; with a fixed clock (--seed) every run reads one moment, so
// that a transcript can hold it.
#include <ctime>

#include "runner/library/function_call.h"
#include "runner/language/properties.h"

namespace runner {
namespace {

using namespace functions;

// The moment a fixed clock reads: Saturday, March 4, 2000, 1:05:09 PM.
std::tm fixedMoment() {
    std::tm t{};
    t.tm_year = 100;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_wday = 6;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

std::tm now(const Interpreter& in) {
    if (in.clockFixed()) return fixedMoment();
    const std::time_t seconds = std::time(nullptr);
    std::tm t{};
#if defined(_WIN32)
    localtime_s(&t, &seconds);
#else
    localtime_r(&seconds, &t);
#endif
    return t;
}

const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

enum class Form { Short, Abbreviated, Long };

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// 3/4/00; Sat, Mar 4, 2000; Saturday, March 4, 2000.
std::string dateText(const std::tm& t, Form form) {
    const std::string day = std::to_string(t.tm_mday), year = std::to_string(1900 + t.tm_year);
    if (form == Form::Short) return std::to_string(t.tm_mon + 1) + "/" + day + "/" + two(t.tm_year % 100);
    const std::string weekday = kDays[t.tm_wday], month = kMonths[t.tm_mon];
    if (form == Form::Long) return weekday + ", " + month + " " + day + ", " + year;
    return weekday.substr(0, 3) + ", " + month.substr(0, 3) + " " + day + ", " + year;
}

// 1:05 PM; with the seconds in the long form, 1:05:09 PM.
std::string timeText(const std::tm& t, Form form) {
    const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    std::string text = std::to_string(hour) + ":" + two(t.tm_min);
    if (form == Form::Long) text += ":" + two(t.tm_sec);
    return text + (t.tm_hour < 12 ? " AM" : " PM");
}

template <bool date, Form form>
Value clockText(Interpreter& in, Position) {
    const std::tm t = now(in);
    return Value::stringValue(date ? dateText(t, form) : timeText(t, form));
}

constexpr const char* kProductVersion = "8.5.1";
constexpr const char* kRunMode = "Projector";

const Registration registered([] {
    registerGlobalProperty("date", clockText<true, Form::Short>, nullptr);
    registerGlobalProperty("short date", clockText<true, Form::Short>, nullptr);
    registerGlobalProperty("abbr date", clockText<true, Form::Abbreviated>, nullptr);
    registerGlobalProperty("long date", clockText<true, Form::Long>, nullptr);
    registerGlobalProperty("time", clockText<false, Form::Short>, nullptr);
    registerGlobalProperty("short time", clockText<false, Form::Short>, nullptr);
    registerGlobalProperty("abbr time", clockText<false, Form::Short>, nullptr);
    registerGlobalProperty("long time", clockText<false, Form::Long>, nullptr);
    registerGlobalProperty("productVersion", [](Interpreter&, Position) { return Value::stringValue(kProductVersion); }, nullptr);
    registerGlobalProperty("runMode", [](Interpreter&, Position) { return Value::stringValue(kRunMode); }, nullptr);
    registerGlobalProperty(
        "environment",
        [](Interpreter&, Position) {
            PropList fields;
            auto field = [&](const char* name, Value v) { fields.add(Value::symbolValue(name), std::move(v)); };
            field("shockMachine", Value::integerValue(0));
            field("platform", Value::stringValue("Windows,32"));
            field("runMode", Value::stringValue(kRunMode));
            field("colorDepth", Value::integerValue(32));
            field("internetConnected", Value::symbolValue("offline"));
            field("uiLanguage", Value::stringValue("English"));
            field("osLanguage", Value::stringValue("English"));
            field("productBuildVersion", Value::stringValue(kProductVersion));
            return Value::propListValue(std::move(fields));
        },
        nullptr);
});

}  // namespace

// No functions: the family's properties above are what it has; its table keeps this file in
// the program, where the registration runs.
const std::vector<Entry>& functions::systemFunctions() {
    static const std::vector<Entry> table;
    return table;
}

}  // namespace runner
