// HostValues' conversions and HostLists, for every kind of value the host has.
#include "host/identifiers.h"
#include "host_test.h"
#include "refhost/core/codes.h"
#include "service.h"

using namespace pellumor;

TEST(ReferenceHostValues, EachKindConvertsAsTheHostDoes) {
    refhost::World world;
    auto* values = service<HostValues>(world, ids::HostValues);
    auto* lists = service<HostLists>(world, ids::HostLists);
    const ScriptValue six = world.list({world.integer(6)});
    struct Case {
        const char* kind;
        ScriptValue value;
        int32_t type;
        Result toInteger;  // integers only: the module's integer test
        Result toSymbol;   // symbols and non-empty strings
        const char* text;  // toString
        int32_t count;     // HostLists.count: linear lists only
    };
    const Case cases[] = {
        {"void", kVoidValue, 0, refhost::ErrBadValue, refhost::ErrBadValue, "", -1},
        {"integer", world.integer(-3), 1, kOk, refhost::ErrBadValue, "-3", -1},
        {"symbol", world.symbolValue("Sym"), 2, refhost::ErrBadValue, kOk, "Sym", -1},
        {"string", world.string("ab"), 3, refhost::ErrBadValue, kOk, "ab", -1},
        {"empty string", world.string(""), 3, refhost::ErrBadValue, refhost::ErrBadValue, "", -1},
        {"float", world.floatValue(2.5), 4, refhost::ErrBadValue, refhost::ErrBadValue, "2.5000", -1},
        {"whole float", world.floatValue(-3.0), 4, refhost::ErrBadValue, refhost::ErrBadValue, "-3.0000", -1},
        {"point", world.point(1, 2), 5, refhost::ErrBadValue, refhost::ErrBadValue, "point(1, 2)", -1},
        {"list", world.list({world.floatValue(0.25), world.propList({})}), 7, refhost::ErrBadValue,
         refhost::ErrBadValue, "[0.2500, [:]]", 2},
        {"member", world.memberRef(1, 3), 8, refhost::ErrBadValue, refhost::ErrBadValue, "(member 3 of castLib 1)", -1},
        {"property list",
         world.propList({{world.symbolValue("k"), six}, {world.string("s"), world.floatValue(1.5)}}), 10,
         refhost::ErrBadValue, refhost::ErrBadValue, "[#k: [6], \"s\": 1.5000]", -1},
        {"empty property list", world.propList({}), 10, refhost::ErrBadValue, refhost::ErrBadValue, "[:]", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        int32_t type = -1;
        EXPECT_EQ(values->typeOf(&c.value, &type), kOk);
        EXPECT_EQ(type, c.type);
        int32_t number = 0;
        EXPECT_EQ(values->toInteger(&c.value, &number), c.toInteger);
        Symbol symbol = 0;
        EXPECT_EQ(values->toSymbol(&c.value, &symbol), c.toSymbol);
        char text[64] = {};
        EXPECT_EQ(values->toString(&c.value, text, sizeof text), kOk);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(lists->count(&c.value), c.count);
    }
    // A property list is no list to HostLists: neither read nor grown.
    ScriptValue props = world.propList({{world.symbolValue("k"), six}});
    ScriptValue out = kVoidValue;
    EXPECT_EQ(lists->getAt(&props, 1, &out), ErrNotAList);
    EXPECT_EQ(lists->append(&props, &six), ErrNotAList);
    EXPECT_EQ(world.text(props), "[#k: [6]]");
    lists->release();
    values->release();
    world.finish();
}

// The store grows with the values live at once, not with every value made: a released
// value's place is made again under a new generation, and the value released before stays
// known as released (a use of it is a finding, never taken for the new one). A place whose
// generations run out is retired, never made a third way.
TEST(ReferenceHostValues, ReleasedPlacesAreMadeAgainUnderANewGeneration) {
    CollectProblems findings;
    {
        refhost::World world;
        refhost::ValueStore& store = world.store();
        auto* values = service<HostValues>(world, ids::HostValues);
        ScriptValue first = kVoidValue;
        ASSERT_EQ(values->fromInteger(1, &first), kOk);
        ScriptValue released = first;
        ASSERT_EQ(values->releaseValue(&first), kOk);
        const size_t places = store.places();
        ScriptValue again = kVoidValue;
        ASSERT_EQ(values->fromString("again", &again), kOk);
        EXPECT_EQ(again.word[1], released.word[1]);  // the same place
        EXPECT_EQ(store.state(released), refhost::ValueStore::State::Released);
        EXPECT_EQ(store.state(again), refhost::ValueStore::State::Live);
        int32_t type = 0;
        EXPECT_EQ(values->typeOf(&released, &type), refhost::ErrBadValue);
        EXPECT_EQ(values->releaseValue(&released), kOk);
        EXPECT_EQ(store.text(again), "again");
        ASSERT_EQ(values->releaseValue(&again), kOk);
        // Ten thousand values made and released one at a time: one place, a new one each time
        // the generations of the one before are used up.
        for (int i = 0; i < 10000; ++i) {
            ScriptValue v = kVoidValue;
            values->fromInteger(i, &v);
            values->releaseValue(&v);
        }
        EXPECT_LE(store.places(), places + 10000 / 4095 + 1);
        EXPECT_EQ(store.state(released), refhost::ValueStore::State::Released);
        values->release();
        world.finish();
    }
    EXPECT_TRUE(findings.any("HostValues.typeOf was given a value that was already released"));
    EXPECT_TRUE(findings.any("releaseValue of <released value>, which is not live"));
    EXPECT_EQ(findings.problems().size(), 2u);
}
