// The peer library at the baseline vector level, SSE2, as our KORV_SIMD=sse2
// path. Eigen's namespace is renamed here so that none of its template
// instances is shared with the AVX2 twin.

#if defined(__AVX__)
#error "EigenPeersSse2.cpp must be built for SSE2 only"
#endif

#include <benchmark/benchmark.h>

#include <complex>

#define Eigen EigenSse2
#define KORV_PEER_NAMESPACE eigenpeers_sse2
#define KORV_PEER_ACCESSOR EigenPeersSse2
#define KORV_PEER_LEVEL "sse2"
#include "EigenPeersBody.h"
