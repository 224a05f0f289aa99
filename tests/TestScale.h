#pragma once
// How many random inputs a differential test tries. Natively the full count; under emulation
// (another CPU through qemu) the test command sets VOREK_RANDOM_CASES_DIVISOR so that the same
// tests fit the time, with the same seed and so a prefix of the same inputs.

#include <cstdlib>

namespace testscale {

inline int RandomCases(int full) {
    const char* text = std::getenv("VOREK_RANDOM_CASES_DIVISOR");
    const int divisor = text != nullptr ? std::atoi(text) : 1;
    if (divisor <= 1) {
        return full;
    }
    const int scaled = full / divisor;
    return scaled > 0 ? scaled : 1;
}

} // namespace testscale
