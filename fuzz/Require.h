#pragma once

#include <cstdio>
#include <cstdlib>

namespace pp::fuzz {

// A property that must hold for every input: when it does not, the fuzzer keeps the input.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace pp::fuzz
