/*
 * Keeps a run within its bounds by throwing a ScriptError of kind Limit where one is passed. Steps
 * are counted down in stepsLeft_, and stepCheck runs only when that falls below zero; it looks at
 * what is due, then has scheduleStepCheck set the next look. Growing texts and lists are checked
 * apart from the steps, by their own size and the memory held.
 */
#include "runner/language/run_bounds.h"

#include <algorithm>

#include "runner/language/value.h"

namespace runner {

RunBounds::RunBounds(Limits limits) : limits_(limits) {
    if (limits_.memoryInUse) memoryAtStart_ = limits_.memoryInUse();
    scheduleStepCheck(0);
}

void RunBounds::nestedTooDeeply(const Position& at) {
    // Nest's constructor throws through here, so its destructor never runs; the level it added is
    // taken back by hand.
    --nesting_;
    throw ScriptError(ScriptError::Kind::Limit, at, "expressions and handlers nested too deeply");
}

void RunBounds::stepCheck(const Position& at) {
    const int64_t taken = steps();
    if (taken > limits_.maxSteps) stepsExhausted(at);
    if ((taken & 255) == 0 && limits_.memoryInUse) checkMemory(at);
    if (limits_.interrupted != nullptr && *limits_.interrupted != 0) stoppedByCtrlC(at);
    scheduleStepCheck(taken);
}

void RunBounds::scheduleStepCheck(int64_t taken) {
    // INT64_MAX stays as it is, since adding 1 to it would overflow.
    nextStepCheck_ = limits_.maxSteps == INT64_MAX ? INT64_MAX : limits_.maxSteps + 1;
    // With maxSteps 1000 and memoryInUse set, 0 steps taken gives min(1001, 256) = 256 and leaves
    // 255 steps; the 256th brings stepsLeft_ to -1, from which steps() works out 256.
    if (limits_.memoryInUse || limits_.interrupted) nextStepCheck_ = std::min(nextStepCheck_, (taken | 255) + 1);
    stepsLeft_ = nextStepCheck_ - 1 - taken;
}

void RunBounds::stoppedByCtrlC(const Position& at) const {
    throw ScriptError(ScriptError::Kind::Limit, at, "stopped by Ctrl-C (the handlers and globals are kept)");
}

void RunBounds::stepsExhausted(const Position& at) const {
    throw ScriptError(ScriptError::Kind::Limit, at,
                      "stopped after " + std::to_string(limits_.maxSteps) + " steps (--max-steps N allows more)");
}

void RunBounds::checkText(size_t size, Position at) const {
    if (size > limits_.maxText)
        throw ScriptError(ScriptError::Kind::Limit, at, "a text longer than " + std::to_string(limits_.maxText) + " characters");
    checkMemory(at);
}

void RunBounds::checkItems(size_t count, Position at) const {
    if (count > limits_.maxItems)
        throw ScriptError(ScriptError::Kind::Limit, at, "a list longer than " + std::to_string(limits_.maxItems) + " items");
    checkMemory(at);
}

void RunBounds::checkMemory(Position at) const {
    if (!limits_.memoryInUse || limits_.memoryInUse() - memoryAtStart_ <= limits_.maxMemory) return;
    throw ScriptError(ScriptError::Kind::Limit, at,
                      "the run holds more than " + std::to_string(limits_.maxMemory) +
                          " bytes (--max-memory N allows more)");
}

}  // namespace runner
