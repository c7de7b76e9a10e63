#pragma once
// Counts every heap allocation of the program (this file's source replaces the global operator
// new), so a benchmark can show that a steady-state loop allocates nothing.

namespace nudge::bench {

/// Allocations made by the program so far. Linking a call to it brings the counting operator new in.
long AllocationCount();

} // namespace nudge::bench
