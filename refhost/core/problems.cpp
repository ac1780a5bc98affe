/*
 * Passes each reported problem to one process-wide function pointer, which starts as the stderr
 * printer and goes back to it on null.
 */
#include "refhost/core/problems.h"

#include <cstdio>

namespace refhost {
namespace {

void printProblem(const std::string& problem) { std::fprintf(stderr, "refhost: %s\n", problem.c_str()); }

ProblemSink currentSink = printProblem;

}  // namespace

void setProblemSink(ProblemSink sink) { currentSink = sink != nullptr ? sink : printProblem; }

void reportProblem(const std::string& problem) { currentSink(problem); }

}  // namespace refhost
