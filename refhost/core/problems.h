// Where the reference host's findings go: a test failure, or the runner's report.
#pragma once

#include <string>

namespace refhost {

using ProblemSink = void (*)(const std::string& problem);

// Every problem any world finds is passed to the sink as soon as it is found.
void setProblemSink(ProblemSink sink);
void reportProblem(const std::string& problem);

}  // namespace refhost
