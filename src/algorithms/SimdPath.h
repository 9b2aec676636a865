#pragma once
// The vector width of the row kernels, chosen once at start-up: 256-bit AVX2
// on processors that have it, else 128-bit SSE2. Both paths perform the same
// IEEE operations on every element in the same order (no fused multiply-add),
// so their results are identical to the last bit; only the speed differs.
// KORV_SIMD=sse2 in the environment keeps the narrow path.

namespace simd {

enum class EPath { Sse2, Avx2 };

namespace detail {
// Written at start-up and by SelectPath only; SSE2 until then.
extern EPath g_path;
} // namespace detail

// True when the row kernels use their AVX2 versions.
inline bool UseAvx2() {
    return detail::g_path == EPath::Avx2;
}

EPath ActivePath();
// This processor can run the AVX2 path.
bool Avx2Supported();
// Makes path the active one; AVX2 only where supported. Returns whether it is active.
bool SelectPath(EPath path);

} // namespace simd
