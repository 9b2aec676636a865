// The peer library at the vector level of our fastest kernels: built with
// -mavx2 -mno-fma (two complex numbers per register, every product rounded
// before it is added). Eigen's namespace is renamed here so that none of its
// template instances is shared with the SSE2 twin.

#if !defined(__AVX2__) || defined(__FMA__)
#error "EigenPeersAvx2.cpp must be built with -mavx2 -mno-fma"
#endif

#include <benchmark/benchmark.h>

#include <complex>

#define Eigen EigenAvx2
#define KORV_PEER_NAMESPACE eigenpeers_avx2
#define KORV_PEER_ACCESSOR EigenPeersAvx2
#define KORV_PEER_LEVEL "avx2"
#include "EigenPeersBody.h"
