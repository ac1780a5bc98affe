// The trace records each operation's answer, nests what an operation ran before it answered,
// and finds an operation that never answers or answers out of turn.
#include "host/identifiers.h"
#include "host_test.h"
#include "refhost/core/context.h"
#include "service.h"

using namespace pellumor;

namespace {

// Each entry as "op => answer", indented by the operations open when it began, with the
// entries nested in it counted.
std::vector<std::string> answers(const refhost::Trace& trace) {
    std::vector<std::string> out;
    const auto& entries = trace.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const refhost::TraceEntry& e = entries[i];
        std::string line = std::string(e.depth * 2, ' ') + e.op;
        if (!e.answered) line += " open";
        else if (e.hasCode) line += e.code == kOk ? " => ok" : " => " + std::to_string(static_cast<uint32_t>(e.code));
        else if (!e.value.empty()) line += " => " + e.value;
        if (e.answered && e.end > i + 1) line += " +" + std::to_string(e.end - i - 1);
        out.push_back(line);
    }
    return out;
}

// A host object whose operations are left to the test: it can fail to answer, as a fault of
// the host itself would.
class Probe : public refhost::Tracked {
public:
    Probe(refhost::Context& world, std::string name) : Tracked(world, "Probe", std::move(name)) { setLent(true); }
    const void* interfaceAddress() const override { return this; }
};

}  // namespace

TEST(ReferenceHostTrace, RecordsEachAnswerAndNestsWhatAnOperationRanMeanwhile) {
    refhost::World world;
    auto* values = service<HostValues>(world, ids::HostValues);
    auto* lists = service<HostLists>(world, ids::HostLists);
    // A hook runs while toInteger is open: what it calls nests inside it.
    world.onOperation("HostValues.toInteger", [&] {
        ScriptValue made = kVoidValue;
        values->fromInteger(7, &made);
        values->releaseValue(&made);
    });
    world.faults().failOn("HostValues.typeOf", 1, refhost::ErrRefused);
    world.trace().clear();

    const ScriptValue text = world.string("x");
    int32_t number = 0;
    EXPECT_EQ(values->toInteger(&text, &number), refhost::ErrBadValue);
    int32_t type = 0;
    EXPECT_EQ(values->typeOf(&text, &type), refhost::ErrRefused);
    const ScriptValue list = world.list({});
    EXPECT_EQ(lists->count(&list), 0);
    void* block = world.allocator().allocate(4);
    world.allocator().free(block);
    values->release();
    lists->release();

    const std::string bad = std::to_string(static_cast<uint32_t>(refhost::ErrBadValue));
    const std::string refused = std::to_string(static_cast<uint32_t>(refhost::ErrRefused));
    EXPECT_EQ(answers(world.trace()), (std::vector<std::string>{
                                          "HostValues.toInteger => " + bad + " +2",
                                          "  HostValues.fromInteger => ok",
                                          "  HostValues.releaseValue => ok",
                                          "HostValues.typeOf => " + refused,
                                          "HostLists.count => 0",
                                          "HostAllocator.allocate",
                                          "HostAllocator.free => ok",
                                          "HostValues.release",
                                          "HostLists.release",
                                      }));
    // The lines the tests compare stay as they were: operation and detail.
    EXPECT_EQ(world.trace().lines("HostValues.from"), (std::vector<std::string>{"HostValues.fromInteger 7"}));
    world.finish();
}

TEST(ReferenceHostTrace, AnOperationThatNeverAnswersOrAnswersOutOfTurnIsAFinding) {
    CollectProblems findings;
    std::vector<std::string> trace;
    {
        refhost::World world;
        Probe& outer = world.make<Probe>("outer");
        Probe& inner = world.make<Probe>("inner");
        Probe& left = world.make<Probe>("left");
        Probe& stray = world.make<Probe>("stray");
        outer.enter("Probe.outer");
        inner.enter("Probe.inner");  // returns without answering
        outer.answer(kOk);
        stray.answer(kOk);           // answers what it never began
        left.enter("Probe.left");    // still open when the world ends
        trace = answers(world.trace());
        world.finish();
    }
    EXPECT_TRUE(findings.any("Probe.outer answered while Probe.inner, which began inside it, had not answered"));
    EXPECT_TRUE(findings.any("an operation answered, but none of its object's is open (Probe 'stray')"));
    EXPECT_TRUE(findings.any("Probe.left began and never answered"));
    EXPECT_EQ(findings.problems().size(), 3u);
    // The inner one is closed without an answer, so that what follows nests as it ran.
    EXPECT_EQ(trace, (std::vector<std::string>{"Probe.outer => ok +1", "  Probe.inner", "Probe.left open"}));
}

namespace {

// What a listener is told, as "began op" and "answered op code" lines.
class Recorder final : public refhost::TraceListener {
public:
    void began(const refhost::TraceEntry& e) override { lines.push_back("began " + e.op + " " + std::to_string(e.sequence)); }
    void answered(const refhost::TraceEntry& e) override {
        lines.push_back("answered " + e.op + (e.hasCode ? " " + std::to_string(static_cast<uint32_t>(e.code)) : ""));
    }
    std::vector<std::string> lines;
};

}  // namespace

// A host nobody reads keeps nothing per operation, and its checks work all the same: the
// answers are checked against the operations open, as they come; a listener hears each
// operation as it happens, an operation left open answering when the one it began in does.
TEST(ReferenceHostTrace, KeptOnlyWhenAskedForAndCheckedAsItGoes) {
    CollectProblems findings;
    Recorder heard;
    {
        refhost::World world;
        world.trace().keepEntries(false);
        auto* values = service<HostValues>(world, ids::HostValues);
        for (int i = 0; i < 10000; ++i) {
            ScriptValue made = kVoidValue;
            values->fromInteger(i, &made);
            values->releaseValue(&made);
        }
        values->release();
        EXPECT_TRUE(world.trace().entries().empty());
        EXPECT_EQ(world.trace().recorded(), 20002u);  // with the query and the release
        EXPECT_EQ(world.trace().openCount(), 0u);

        world.trace().listen(&heard);
        Probe& outer = world.make<Probe>("outer");
        Probe& inner = world.make<Probe>("inner");
        outer.enter("Probe.outer");
        inner.enter("Probe.inner");  // returns without answering
        outer.answer(refhost::ErrRefused);
        world.trace().listen(nullptr);
        EXPECT_TRUE(world.trace().entries().empty());
        world.finish();
    }
    EXPECT_TRUE(findings.any("Probe.outer answered while Probe.inner, which began inside it, had not answered"));
    EXPECT_EQ(findings.problems().size(), 1u);
    const std::string refused = std::to_string(static_cast<uint32_t>(refhost::ErrRefused));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"began Probe.outer 20003", "began Probe.inner 20004",
                                                     "answered Probe.inner", "answered Probe.outer " + refused}));
}
