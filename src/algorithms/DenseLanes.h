#pragma once
// Four doubles as one value for the tiled kernels of the work matrix: one
// AVX2 register in the functions built for AVX2, two SSE2 registers in the
// base ones. Each lane takes the same IEEE operations either way (no fused
// multiply-add), so a kernel written once on these gives the same bits on
// both paths. Kernels pass them by reference only: a value of this size would
// change the base path's call ABI.

#include <cstring>

namespace lanes {

using V4 = double __attribute__((vector_size(32)));
// Four doubles at any address of a double, read and written in place.
using V4Place = double __attribute__((vector_size(32), aligned(8), may_alias));

// The four doubles from p on, as a place to read or assign.
[[gnu::always_inline]] inline V4Place& At(double* p) {
    return *reinterpret_cast<V4Place*>(p);
}
[[gnu::always_inline]] inline const V4Place& At(const double* p) {
    return *reinterpret_cast<const V4Place*>(p);
}

// One double, or four consecutive ones, copied between memory and T.
template <typename T> [[gnu::always_inline]] inline void Load(T& v, const double* p) {
    std::memcpy(&v, p, sizeof v);
}

template <typename T> [[gnu::always_inline]] inline void Store(double* p, const T& v) {
    std::memcpy(p, &v, sizeof v);
}

} // namespace lanes
