#pragma once

#include <cstdio>
#include <cstdlib>

// A property every input must keep. Unlike assert() it holds in release
// builds too, and it aborts, which the fuzzer reports as a finding.
inline void require(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::abort();
}
