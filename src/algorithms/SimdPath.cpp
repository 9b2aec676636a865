/*
 * Picks the row kernels' path during static initialisation and lets SelectPath change it later;
 * both consult Avx2Supported before storing AVX2.
 */
#include "algorithms/SimdPath.h"

#include <cstdlib>
#include <cstring>

namespace simd {

namespace {
EPath ChooseAtStart() {
    const char* request = std::getenv("KORV_SIMD");
    // The match is exact: "SSE2" or "avx2" falls through to detection.
    if (request != nullptr && std::strcmp(request, "sse2") == 0) return EPath::Sse2;
    return Avx2Supported() ? EPath::Avx2 : EPath::Sse2;
}
} // namespace

namespace detail {
EPath g_path = ChooseAtStart();
} // namespace detail

bool Avx2Supported() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init(); // may run before the library's own constructors
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

EPath ActivePath() {
    return detail::g_path;
}

bool SelectPath(EPath path) {
    // A refused request leaves the current path in force.
    if (path == EPath::Avx2 && !Avx2Supported()) return false;
    detail::g_path = path;
    return true;
}

} // namespace simd
