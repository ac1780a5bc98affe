// A run's bounds as it goes: the steps taken against --max-steps, the memory against
// --max-memory (looked at every so many steps and wherever a text or a list grows), the
// nesting of expressions and statements, and the sizes of texts and lists. Each bound
// passed is a ScriptError of kind Limit at the place that passed it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runner/language/limits.h"
#include "runner/language/position.h"

namespace runner {

class RunBounds {
public:
    explicit RunBounds(Limits limits);

    int64_t steps() const { return nextStepCheck_ - 1 - stepsLeft_; }
    // A full step budget again: each line of the message window gets its own.
    void resetSteps() { scheduleStepCheck(0); }
    const Limits& limits() const { return limits_; }
    void step(const Position& at) {
        if (--stepsLeft_ < 0) stepCheck(at);
    }
    // A step that does not reach the next look at the bounds; false where it does, and
    // stepCheck(at) must look.
    bool stepBeforeCheck() { return --stepsLeft_ >= 0; }
    // n steps at once where none of them reaches the next look at the bounds (each would
    // pass step() without one); false, and none taken, where one would.
    bool stepsBeforeCheck(int64_t n) {
        if (stepsLeft_ - n < 0) return false;
        stepsLeft_ -= n;
        return true;
    }
    // Work of n steps at once (a link of a long chain that combines a list item by item).
    void steps(int64_t n, const Position& at) {
        stepsLeft_ -= n;
        if (stepsLeft_ < 0) stepCheck(at);
    }
    void checkText(const std::string& text, Position at) const { checkText(text.size(), at); }
    void checkText(size_t size, Position at) const;
    void checkItems(size_t count, Position at) const;
    void checkMemory(Position at) const;
    // Whether the run holds more than --max-memory beyond what it had when it began.
    bool pastMemoryBound() const {
        return limits_.memoryInUse && limits_.memoryInUse() - memoryAtStart_ > limits_.maxMemory;
    }

protected:
    // One level of nesting while it lives.
    struct Nest {
        RunBounds& bounds;
        Nest(RunBounds& b, const Position& at) : bounds(b) {
            if (++bounds.nesting_ > bounds.limits_.maxNesting) bounds.nestedTooDeeply(at);
        }
        ~Nest() { --bounds.nesting_; }
    };
    [[noreturn]] void nestedTooDeeply(const Position& at);
    [[noreturn]] void stepsExhausted(const Position& at) const;
    [[noreturn]] void stoppedByCtrlC(const Position& at) const;
    // The step bound passed, or the memory's turn to be looked at; what comes next.
    void stepCheck(const Position& at);
    // The next look after `taken` steps.
    void scheduleStepCheck(int64_t taken);

    Limits limits_;
    // The step at which step() looks further (the bound's or the memory's), and the steps
    // that pass before that one: a step is then a decrement and its sign.
    int64_t nextStepCheck_ = 0;
    int64_t stepsLeft_ = 0;
    int64_t memoryAtStart_ = 0;
    int nesting_ = 0;
};

}  // namespace runner
