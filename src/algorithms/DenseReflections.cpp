// Reflections of the work matrix's columns, four columns at a time: each
// reflection's vector is read once for the four dot products and once for
// the four updates. Every column still takes s = Σ conj(v(i))·c(i) in the
// four interleaved partial sums of dense::DotConj and then c += (−β·s)·v as
// dense::Axpy forms it, so the bits are those of one column at a time, on
// either vector path and any thread count (the columns are independent).

#include <algorithm>

#include "algorithms/DenseLanes.h"
#include "algorithms/DenseMatrix.h"
#include "algorithms/SimdPath.h"
#include "algorithms/ThreadPool.h"
#include "platform/Progress.h"

namespace {

using lanes::Load;
using lanes::Store;
using lanes::V4;

// Four entries i.. of a column's two parts.
struct SChunk {
    V4 re, im;
};

[[gnu::always_inline]] inline void LoadChunk(SChunk& chunk, const double* re, const double* im,
                                             std::uint32_t i) {
    Load(chunk.re, re + i);
    Load(chunk.im, im + i);
}

// Columns of c at one offset, up to four of them.
struct SColumns {
    double* re[4];
    double* im[4];
};

// Applies I − β·v·vᴴ (v of n entries) to C columns.
template <int C>
[[gnu::always_inline]] inline void ReflectTile(const SColumns& x, const double* vr,
                                               const double* vi, std::uint32_t n, double beta) {
    V4 sumRe[C], sumIm[C];
    for (int c = 0; c < C; ++c)
        sumRe[c] = sumIm[c] = V4{0.0, 0.0, 0.0, 0.0};
    std::uint32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        SChunk v, y;
        LoadChunk(v, vr, vi, i);
        for (int c = 0; c < C; ++c) {
            LoadChunk(y, x.re[c], x.im[c], i);
            sumRe[c] += v.re * y.re + v.im * y.im;
            sumIm[c] += v.re * y.im - v.im * y.re;
        }
    }
    for (std::uint32_t lane = 0; i + lane < n; ++lane)
        for (int c = 0; c < C; ++c) {
            const std::uint32_t k = i + lane;
            sumRe[c][lane] += vr[k] * x.re[c][k] + vi[k] * x.im[c][k];
            sumIm[c][lane] += vr[k] * x.im[c][k] - vi[k] * x.re[c][k];
        }
    double fr[C], fi[C];
    for (int c = 0; c < C; ++c) {
        const double sr = (sumRe[c][0] + sumRe[c][1]) + (sumRe[c][2] + sumRe[c][3]);
        const double si = (sumIm[c][0] + sumIm[c][1]) + (sumIm[c][2] + sumIm[c][3]);
        fr[c] = -beta * sr;
        fi[c] = -beta * si;
    }
    for (i = 0; i + 4 <= n; i += 4) {
        SChunk v, y;
        LoadChunk(v, vr, vi, i);
        for (int c = 0; c < C; ++c) {
            LoadChunk(y, x.re[c], x.im[c], i);
            Store(x.re[c] + i, y.re + (fr[c] * v.re - fi[c] * v.im));
            Store(x.im[c] + i, y.im + (fr[c] * v.im + fi[c] * v.re));
        }
    }
    for (; i < n; ++i)
        for (int c = 0; c < C; ++c) {
            x.re[c][i] += fr[c] * vr[i] - fi[c] * vi[i];
            x.im[c][i] += fr[c] * vi[i] + fi[c] * vr[i];
        }
}

// One reflection (or several in list order) on columns first..last−1 of c.
struct SReflectionRun {
    CDenseMatrix& c;
    const dense::SReflection* reflections;
    std::size_t count;
    double beta;
};

[[gnu::always_inline]] inline void RunColumns(const SReflectionRun& run, std::uint32_t first,
                                              std::uint32_t last) {
    std::uint32_t j = first;
    for (; j + 4 <= last; j += 4)
        for (std::size_t r = 0; r < run.count; ++r) {
            const dense::SReflection& h = run.reflections[r];
            SColumns x;
            for (std::uint32_t c = 0; c < 4; ++c) {
                x.re[c] = run.c.Re(j + c) + h.m_nOffset;
                x.im[c] = run.c.Im(j + c) + h.m_nOffset;
            }
            ReflectTile<4>(x, h.m_pRe, h.m_pIm, h.m_nLength, run.beta);
        }
    for (; j < last; ++j)
        for (std::size_t r = 0; r < run.count; ++r) {
            const dense::SReflection& h = run.reflections[r];
            const SColumns x{{run.c.Re(j) + h.m_nOffset}, {run.c.Im(j) + h.m_nOffset}};
            ReflectTile<1>(x, h.m_pRe, h.m_pIm, h.m_nLength, run.beta);
        }
}

__attribute__((target("avx2"))) void RunColumnsAvx2(const SReflectionRun& run, std::uint32_t first,
                                                    std::uint32_t last) {
    RunColumns(run, first, last);
}

void RunColumnsBase(const SReflectionRun& run, std::uint32_t first, std::uint32_t last) {
    RunColumns(run, first, last);
}

// Columns first..last−1, split over `slices` threads in groups of four.
void Run(const SReflectionRun& run, std::uint32_t first, std::uint32_t last, unsigned slices) {
    const bool bWide = simd::UseAvx2();
    const std::uint32_t groups = (last - first + 3) / 4;
    parallel::ForSlices(groups, slices, [&](std::uint32_t begin, std::uint32_t end) {
        const std::uint32_t from = first + 4 * begin, to = std::min(last, first + 4 * end);
        if (bWide)
            RunColumnsAvx2(run, from, to);
        else
            RunColumnsBase(run, from, to);
    });
}

} // namespace

namespace dense {

void ReflectColumns(CDenseMatrix& c, std::uint32_t offset, const double* vr, const double* vi,
                    std::uint32_t n, double beta, std::uint32_t first, std::uint32_t last) {
    if (beta == 0.0 || first >= last) return;
    const SReflection h{offset, vr, vi, n};
    // On the calling thread: the steps of a reduction are too short to pay
    // for waking the others.
    Run({c, &h, 1, beta}, first, last, 1);
}

void ReflectAll(CDenseMatrix& c, const std::vector<SReflection>& reflections) {
    // A block of reflections is applied to four columns after another, so
    // those columns are read once per block while they stay in cache.
    constexpr std::size_t kBlock = 24;
    for (std::size_t first = 0; first < reflections.size(); first += kBlock) {
        Progress::Checkpoint(
            Progress::Fraction(static_cast<double>(first), static_cast<double>(reflections.size())),
            "vectors");
        const std::size_t count = std::min(reflections.size() - first, kBlock);
        std::size_t work = 0;
        for (std::size_t r = first; r < first + count; ++r)
            work += reflections[r].m_nLength;
        const unsigned slices = parallel::SlicesFor(c.Rows(), work * c.Cols());
        Run({c, reflections.data() + first, count, 1.0}, 0, c.Cols(), slices);
    }
}

} // namespace dense
