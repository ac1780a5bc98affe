// The reference host's automatic checks find each kind of fault a module can make.
#include "host/identifiers.h"
#include "host_test.h"
#include "refhost/core/arguments.h"
#include "refhost/core/problems.h"
#include "service.h"

using namespace pellumor;

TEST(ReferenceHostChecks, FindLeaksDoubleReleasesAndCallsWithoutAReference) {
    // Declared outside the inner scope so that it outlives the world and still holds what the
    // world reports as it ends.
    CollectProblems findings;
    {
        refhost::World world;
        auto* values = service<HostValues>(world, ids::HostValues);
        auto* lists = service<HostLists>(world, ids::HostLists);
        ScriptValue list = kVoidValue;
        ASSERT_EQ(lists->newList(&list), kOk);  // never released
        values->release();
        // service() handed out one reference, which the release above gave back; this call has
        // nothing left to return.
        values->release();                                     // once too often
        ScriptValue number = kVoidValue;
        // The finding does not stop the call: it still makes the integer 1, which nobody releases,
        // hence the leak of 1 expected below.
        values->fromInteger(1, &number);                       // a call without a reference
        lists->release();
        world.finish();
    }
    EXPECT_TRUE(findings.any("more often than the module obtained it"));
    EXPECT_TRUE(findings.any("HostValues.fromInteger called on HostValues, which the module holds no reference to"));
    EXPECT_TRUE(findings.any("a value was never released: []"));
    EXPECT_TRUE(findings.any("a value was never released: 1"));
}

// Leaks by the hundred thousand are named up to twenty, then counted, in a few lines.
TEST(ReferenceHostChecks, ManyLeaksAreNamedUpToTwentyThenCounted) {
    CollectProblems findings;
    {
        refhost::World world;
        auto* values = service<HostValues>(world, ids::HostValues);
        for (int32_t i = 0; i < 100000; ++i) {
            ScriptValue number = kVoidValue;
            ASSERT_EQ(values->fromInteger(i, &number), kOk);  // never released
        }
        values->release();
        world.finish();
    }
    // Twenty named values and one line for the rest: the integers 0 to 19 are named in the order
    // they were made, and 100000 - 20 = 99980 are counted.
    EXPECT_EQ(findings.problems().size(), 21u);
    EXPECT_TRUE(findings.any("a value was never released: 19 (1 reference)"));
    EXPECT_TRUE(findings.any("99980 more values were never released"));
}

// A world ended while memory is out (here its first finding cannot be reported) says so and
// ends; nothing escapes its destructor.
TEST(ReferenceHostChecks, AWorldEndedWhileMemoryIsOutSaysSoAndEnds) {
    // Declared first, so destroyed last, after the world has made its final report to the sink set
    // below.
    const CollectProblems restoreTheSinkAfter;
    refhost::setProblemSink([](const std::string&) { throw std::bad_alloc(); });
    testing::internal::CaptureStderr();
    {
        // No finish() is called in this scope, so the end checks run from the world's destructor,
        // where the sink's bad_alloc must be caught.
        refhost::World world;
        auto* lists = service<HostLists>(world, ids::HostLists);
        ScriptValue list = kVoidValue;
        ASSERT_EQ(lists->newList(&list), kOk);  // never released: a finding at the end
        lists->release();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "reference host: out of memory while the world was finished\n");
}

TEST(ReferenceHostChecks, FindTheUseOfAFailedOperationsOutputs) {
    CollectProblems findings;
    {
        refhost::World world;
        auto* values = service<HostValues>(world, ids::HostValues);
        auto* player = service<HostPlayer>(world, ids::HostPlayer);
        world.faults().failAlways("HostValues.toInteger");
        world.faults().failAlways("HostPlayer.getActiveMovie");
        int32_t number = 0;
        const ScriptValue text = world.string("x");
        EXPECT_NE(values->toInteger(&text, &number), kOk);
        ScriptValue made = kVoidValue;
        // number is no longer the 0 it started as: the failed toInteger wrote a value that the
        // host recognises when it comes back as an argument.
        values->fromInteger(number, &made);
        values->releaseValue(&made);
        HostMovie* movie = nullptr;
        EXPECT_NE(player->getActiveMovie(&movie), kOk);
        // The failed call must have replaced the null with a pointer that can be called, or this
        // line would crash instead of producing a finding.
        movie->release();
        ScriptValue poisoned = refhost::kPoisonValue;
        values->releaseValue(&poisoned);
        values->release();
        player->release();
        world.finish();
    }
    EXPECT_TRUE(findings.any("HostValues.fromInteger was given the output of a failed operation"));
    EXPECT_TRUE(findings.any("interface pointer that a failed operation wrote"));
    EXPECT_TRUE(findings.any("releaseValue of <poison>"));
}

TEST(ReferenceHostChecks, ArgumentArraysEndAtAnInaccessiblePage) {
    refhost::World world;
    const ScriptValue last = world.integer(2);
    refhost::ArgumentArray array({world.integer(1), last});
    // Reads the second word of the last element, to show that the array is accessible right up to
    // its end.
    EXPECT_EQ(array.data()[1].word[1], last.word[1]);
    volatile const ScriptValue* past = array.data() + 2;
    // The read runs in a child process, which must die; volatile keeps the unused read from being
    // dropped, and the empty pattern accepts whatever the child prints.
    EXPECT_DEATH((void)past->word[0], "");
}
