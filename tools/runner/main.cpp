// pellumor-run: loads the built library through its five exports, registers it, makes a
// script object, calls it, lets go of it, and reports what the reference host found.
#include <cstdio>
#include <string>
#include <vector>

#include "host/identifiers.h"
#include "refhost/core/problems.h"
#include "refhost/host.h"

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

    // A few methods as a movie's script would call them.
    struct Sample {
        const char* name;
        int32_t selector;
        std::vector<pellumor::ScriptValue> args;
    };
    const Sample samples[] = {
        {"castCount", refhost::sel::castCount, {}},
        {"movieProp #frame", refhost::sel::movieProp, {world.symbolValue("frame")}},
        {"typeCount", refhost::sel::typeCount, {}},
        {"typeName #bitmap", refhost::sel::typeName, {world.symbolValue("bitmap")}},
        {"indexToRgb 35", refhost::sel::indexToRgb, {world.integer(35)}},
        {"winGetParent", refhost::sel::winGetParent, {}},
        {"getStageRect", refhost::sel::getStageRect, {}},
        {"dumpAppInfo", refhost::sel::dumpAppInfo, {}},
    };
    for (const Sample& sample : samples) {
        const refhost::CallOutcome out = object.call(sample.selector, sample.args);
        std::printf("%s: code %d, result %s\n", sample.name, out.code,
                    out.touched ? world.literal(out.result).c_str() : "untouched");
    }
    for (const std::string& line : world.player().output) std::printf("  put: %s\n", line.c_str());
    host.drop(object);
    std::printf("can unload now: code %d\n", host.library().canUnloadNow());
    host.finish();
    std::printf("reference host findings: %d\n", problemCount);
    return problemCount == 0 ? 0 : 1;
}
