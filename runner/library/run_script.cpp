#include "runner/library/run_script.h"

#include <new>

#include "runner/language/interpreter.h"
#include "runner/language/parser.h"

namespace runner {

ScriptRun runScriptText(const std::string& text, long maxSteps, Engine engine) {
    ScriptRun run;
    NoLibrary env;
    Limits limits;
    limits.maxSteps = maxSteps;
    limits.compiledHandlers = engine == Engine::Compiled;
    Interpreter in(env, limits);
    // Repeatable: random() and the clock give the same answers at every run of one text.
    in.seedRandom(1);
    in.fixClock();
    try {
        in.load(parseScript(text));
        in.runStart();
    } catch (const ScriptError& e) {
        run.error = e.where("");
    } catch (const std::bad_alloc&) {
        run.error = "out of memory";
    }
    run.output = env.lines;
    run.steps = in.steps();
    return run;
}

}  // namespace runner
