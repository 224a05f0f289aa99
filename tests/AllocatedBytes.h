#pragma once
// The bytes the calc tests' program has allocated so far (BalancePathTest.cpp counts every
// allocation), so that a test can see how much memory a path takes.

#include <cstddef>

namespace testalloc {

std::size_t AllocatedBytes();

} // namespace testalloc
