// The script object's init and destroy hooks and its slots.
#include "host/identifiers.h"
#include "host_test.h"

using namespace pellumor;

namespace {

// Reads the life of a script object from the host's trace: which services its init hook asks for,
// and which of them are released when it goes. Both helpers keep the order of the trace, so the
// tests can compare whole sequences.
class ScriptObjectLifecycle : public HostTest {
protected:
    // Services are obtained in two ways, by query and by creating an instance, and both are merged
    // here into one list in the order asked.
    std::vector<std::string> serviceRequests() {
        std::vector<std::string> out;
        for (const auto& e : world.trace().entries())
            if (e.op == "HostCallback.queryService" || e.op == "HostCallback.createInstance") out.push_back(e.detail);
        return out;
    }
    // Matches the ending ".release" and strips it, so "HostColors.release" gives "HostColors".
    // Instance.release is left out because it concerns the script object itself and not a service
    // in its slots.
    std::vector<std::string> releases() {
        std::vector<std::string> out;
        for (const auto& e : world.trace().entries())
            if (e.op.size() > 8 && e.op.compare(e.op.size() - 8, 8, ".release") == 0 && e.op != "Instance.release")
                out.push_back(e.op.substr(0, e.op.size() - 8));
        return out;
    }
};

// The order matters: a test below takes the first seven names as the requests up to and including
// HostAppWindow. FileClass is the name asked for, while its release is traced as HostFile.
const std::vector<std::string> kAllServices = {"HostHandles", "HostAppInfo", "FileClass",  "HostValues", "HostColors",
                                               "HostLists",   "HostAppWindow", "HostPlayer", "HostMedia"};

}  // namespace

TEST_F(ScriptObjectLifecycle, InitAsksForTheNineServicesInOrderAndLeavesTheOtherSlotsEmpty) {
    refhost::ScriptObject* object = nullptr;
    ASSERT_EQ(host.tryNewObject(&object), kOk);
    EXPECT_EQ(serviceRequests(), kAllServices);
    const int perCall[] = {3, 7, 8, 11, 12, 13, 14, 15};  // fileStream ... sprite, downloadStream
    for (int k : perCall) EXPECT_EQ(object->slot(k), nullptr) << "slot " << k;
    // Together with the eight slots above, these nine cover slots 0 to 16 without overlap.
    const int services[] = {0, 1, 2, 4, 5, 6, 9, 10, 16};
    for (int k : services) EXPECT_NE(object->slot(k), nullptr) << "slot " << k;
}

TEST_F(ScriptObjectLifecycle, MissingAppWindowEndsInitBeforePlayerAndMedia) {
    world.callback().withhold(ids::HostAppWindow);
    refhost::ScriptObject* object = nullptr;
    EXPECT_EQ(host.tryNewObject(&object), ErrServiceMissing);
    // The seventh request is the one that fails, so six services remain to be released.
    EXPECT_EQ(serviceRequests(), std::vector<std::string>(kAllServices.begin(), kAllServices.begin() + 7));
    // The slots filled so far are released when the host drops the instance.
    EXPECT_EQ(releases(), (std::vector<std::string>{"HostHandles", "HostAppInfo", "HostValues", "HostColors",
                                                    "HostLists", "HostFile"}));
}

TEST_F(ScriptObjectLifecycle, AnyOtherMissingServiceIsReportedAfterAllNineWereAsked) {
    const Guid* missing[] = {&ids::HostHandles, &ids::HostAppInfo, &ids::FileClass, &ids::HostValues,
                             &ids::HostColors,  &ids::HostLists,   &ids::HostPlayer, &ids::HostMedia};
    for (const Guid* id : missing) {
        // A new host for each service, so that earlier withheld services and trace entries do not
        // carry over into the count of nine.
        refhost::Host fresh;
        fresh.world().callback().withhold(*id);
        SCOPED_TRACE(fresh.world().callback().nameOf(*id));
        refhost::ScriptObject* object = nullptr;
        EXPECT_EQ(fresh.tryNewObject(&object), ErrServiceMissing);
        EXPECT_EQ(fresh.world().trace().count("HostCallback.queryService") +
                      fresh.world().trace().count("HostCallback.createInstance"),
                  9);
    }
}

// HostColors is the fifth service asked for but the fourth query, because FileClass comes through
// createInstance.
TEST_F(ScriptObjectLifecycle, AFailedQueryLeavesItsSlotEmptyWhateverItWrote) {
    // The failing query writes a poison pointer; the destroy hook must not release it.
    world.faults().failOn("HostCallback.queryService", 4);  // HostColors
    refhost::ScriptObject* object = nullptr;
    EXPECT_EQ(host.tryNewObject(&object), ErrServiceMissing);
    EXPECT_EQ(world.trace().count("HostColors.release"), 0);
}

TEST_F(ScriptObjectLifecycle, DestroyReleasesEachServiceOnceInItsOrder) {
    refhost::ScriptObject& object = host.newObject();
    // Drops the entries from init, leaving just what the destroy hook does.
    world.trace().clear();
    host.drop(object);
    EXPECT_EQ(releases(), (std::vector<std::string>{"HostHandles", "HostAppInfo", "HostValues", "HostColors", "HostLists",
                                                    "HostFile", "HostAppWindow", "HostPlayer", "HostMedia"}));
    // A second destroy finds every slot empty.
    uint32_t size = 0;
    InitHook init = nullptr;
    DestroyHook destroy = nullptr;
    // Fetches the destroy hook from the library so it can be run again on the same storage. The
    // hook has to empty each slot as it releases it, or this second run would release the same
    // pointers again.
    ASSERT_EQ(host.library().getClassForm(&ids::ScriptClass, &size, &init, &destroy), kOk);
    world.trace().clear();
    destroy(object.instance().storage());
    EXPECT_TRUE(releases().empty());
}
