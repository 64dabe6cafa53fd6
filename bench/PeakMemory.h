#pragma once

// The benchmarks' own count of heap bytes in use, through replaced global operator new and
// delete: the peak since the last reset, for a "peak memory" figure per run.

#include <cstddef>

namespace kanvelion::bench {

// The peak starts again from the bytes in use now, which it gives.
std::size_t resetPeakMemory();
std::size_t peakMemoryBytes();

}  // namespace kanvelion::bench
