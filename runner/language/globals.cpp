// The globals and the running handler's variables as a whole: what showGlobals, showLocals,
// clearGlobals and the globals see.
#include "runner/language/interpreter.h"

namespace runner {

std::vector<std::pair<std::string, Value>> Interpreter::globalsWithValues() const {
    std::vector<std::pair<std::string, Value>> shown;
    for (const auto& [folded, value] : globals_) {
        if (value.kind == Value::Kind::Void) continue;
        // Spelled as the runner set it, else as the first script that names it writes it.
        std::string spelled = folded;
        const auto own = globalSpellings_.find(folded);
        if (own != globalSpellings_.end()) {
            spelled = own->second;
        } else {
            bool found = false;
            for (const auto& script : scripts_) {
                for (const Name& name : *script->names)
                    if (name.folded == folded) {
                        spelled = name.spelled;
                        found = true;
                        break;
                    }
                if (found) break;
            }
        }
        shown.emplace_back(spelled, value);
    }
    return shown;
}



}  // namespace runner
