#pragma once
// Allocations made so far through the benchmark binary's global operator new (which counts them;
// it is defined once, in EventBench.cpp).
long long BenchAllocCount();
