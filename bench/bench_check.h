#pragma once

// A timed case that did not do its work must not report a figure as if it had: it is
// marked failed in the output and the program exits non-zero.

#include <benchmark/benchmark.h>

namespace benchcheck {

inline int& failureCount()
{
    static int count = 0;
    return count;
}

// Checks a case's result outside its timed part; false, and the case marked failed, when
// the work was not done.
inline bool expect(benchmark::State& state, bool done, const char* what)
{
    if (!done) {
        state.SkipWithError(what);
        ++failureCount();
    }
    return done;
}

// The program's exit status after the cases ran.
inline int exitStatus() { return failureCount() == 0 ? 0 : 1; }

} // namespace benchcheck
