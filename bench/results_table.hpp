// The benchmark's table, in Markdown on standard output: each figure's median over the
// runs for every program, trebolix's figure over each other program's, and every run's
// own figures below.
#pragma once

#include <vector>

#include "measurement.hpp"
#include "startup_steps.hpp"

namespace trebolix::bench {

// `figures[s]` holds the runs of `subjects[s]`; subjects[0] is trebolix.
void printTable(const std::vector<Subject>& subjects,
                const std::vector<std::vector<RunFigures>>& figures, const Settings& settings);

// Where start-up goes: `steps[s]` holds the traced runs of `subjects[s]` (none for a
// program that is not traced).
void printStartupSteps(const std::vector<Subject>& subjects,
                       const std::vector<std::vector<StartupSteps>>& steps);

}  // namespace trebolix::bench
