// pellumor-run: loads the built library through its five exports, registers it, makes a
// script object, calls it, lets go of it, and reports what the reference host found.
#include <cstdio>
#include <string>

#include "host/identifiers.h"
#include "refhost/host.h"
#include "refhost/problems.h"

namespace {

int problemCount = 0;
void countProblem(const std::string& problem) {
    ++problemCount;
    std::fprintf(stderr, "problem: %s\n", problem.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    refhost::setProblemSink(countProblem);
    const std::string path = argc > 1 ? argv[1] : refhost::defaultLibraryPath();
    refhost::Host host(path);
    refhost::World& world = host.world();
    std::printf("library: %s\n", path.c_str());

    pellumor::ClassInfoRecord* records = nullptr;
    const pellumor::Result info = host.library().getClassInfo(world.allocator().self(), &records);
    int count = 0;
    for (pellumor::ClassInfoRecord* r = records; info == pellumor::kOk && !(r->classId == pellumor::ids::Null); ++r)
        ++count;
    std::printf("class information: code %d, %d records\n", info, count);
    if (records != nullptr) world.allocator().freeHostBlock(records);

    const pellumor::Result registered = host.registerModule();
    std::printf("register: code %d, message table of %zu characters\n", registered, host.messageTable().size());

    refhost::ScriptObject& object = host.newObject();
    for (int32_t selector : {0, 49, -1}) {
        const refhost::CallOutcome out = object.call(selector);
        std::printf("call selector %d: code %d, result %s\n", selector, out.code, out.touched ? "set" : "untouched");
    }
    host.drop(object);
    std::printf("can unload now: code %d\n", host.library().canUnloadNow());
    host.finish();
    std::printf("reference host findings: %d\n", problemCount);
    return problemCount == 0 ? 0 : 1;
}
