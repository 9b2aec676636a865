// The tiled kernels of the work matrix give the bits of their plain loops on
// either vector path: the product against the column-by-column sum with its
// terms in ascending order, on shapes whose rows, columns and inner index
// leave partial tiles and cross the cache blocks, on one thread and four; the reflections of four
// columns at a time against one column after another with dense::DotConj and
// dense::Axpy, on one thread and split over four; the decompositions built on
// them (Hermitian eigenvectors, singular vectors, the exponential) with the
// same bits on either path and thread count.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "DecompositionTestSupport.h"
#include "algorithms/HermitianEigen.h"
#include "algorithms/MatrixExponential.h"
#include "algorithms/SimdPath.h"
#include "algorithms/SingularValues.h"
#include "algorithms/ThreadsScope.h"
#include "support/RowName.h"

using namespace decomptest;

namespace {

bool SameBits(const CDenseMatrix& x, const CDenseMatrix& y) {
    if (x.Rows() != y.Rows() || x.Cols() != y.Cols()) return false;
    if (x.Rows() == 0) return true; // no storage to compare (memcmp takes no null)
    for (std::uint32_t j = 0; j < x.Cols(); ++j)
        if (std::memcmp(x.Re(j), y.Re(j), sizeof(double) * x.Rows()) != 0 ||
            std::memcmp(x.Im(j), y.Im(j), sizeof(double) * x.Rows()) != 0)
            return false;
    return true;
}

// p(i,j) = 0 + t(0) + t(1) + … with t(k) = a(i,k)·b(k,j), the real case
// without the imaginary terms.
CDenseMatrix PlainProduct(const CDenseMatrix& a, const CDenseMatrix& b) {
    CDenseMatrix p(a.Rows(), b.Cols());
    const bool bReal = a.IsReal() && b.IsReal();
    for (std::uint32_t j = 0; j < b.Cols(); ++j)
        for (std::uint32_t k = 0; k < a.Cols(); ++k)
            for (std::uint32_t i = 0; i < a.Rows(); ++i) {
                const double ar = a.Re(k)[i], ai = a.Im(k)[i];
                const double br = b.Re(j)[k], bi = b.Im(j)[k];
                if (bReal) {
                    p.Re(j)[i] += ar * br;
                    continue;
                }
                p.Re(j)[i] += ar * br - ai * bi;
                p.Im(j)[i] += ar * bi + ai * br;
            }
    return p;
}

struct SProductShape {
    const char* name;
    std::uint32_t rows, inner, cols;
    bool bComplex;
};

void PrintTo(const SProductShape& c, std::ostream* os) {
    *os << c.name;
}

constexpr SProductShape kProductShapes[] = {
    {"Complex203x131x9", 203, 131, 9, true}, {"Real197x260x6", 197, 260, 6, false},
    {"Complex3x5x2", 3, 5, 2, true},         {"ComplexColumn401x129x1", 401, 129, 1, true},
    {"Real8x1x7", 8, 1, 7, false},           {"Empty0x4x3", 0, 4, 3, true},
};

class DenseProduct : public ::testing::TestWithParam<SProductShape> {};

TEST_P(DenseProduct, TilesGiveThePlainSumsBitsOnAnyPathAndThreadCount) {
    const SProductShape& c = GetParam();
    const CDenseMatrix a = ToKernel(Random(c.rows, c.inner, c.bComplex, 11 + c.rows));
    const CDenseMatrix b = ToKernel(Random(c.inner, c.cols, c.bComplex, 13 + c.cols));
    const CDenseMatrix plain = PlainProduct(a, b);
    const simd::EPath before = simd::ActivePath();
    for (const simd::EPath path : {simd::EPath::Sse2, simd::EPath::Avx2})
        for (const unsigned threads : {1u, 4u}) {
            if (!simd::SelectPath(path)) continue;
            CThreadsScope scope(threads);
            EXPECT_TRUE(SameBits(Multiply(a, b), plain))
                << (path == simd::EPath::Avx2 ? "avx2, " : "sse2, ") << threads << " threads";
        }
    simd::SelectPath(before);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DenseProduct, ::testing::ValuesIn(kProductShapes), RowName());

// Reflections of every length from n down to 1 (rows k.. for reflection k),
// each of squared norm 2, applied to c one column after another.
struct SReflectionList {
    CDenseMatrix vectors;
    std::vector<dense::SReflection> list;
};

SReflectionList MakeReflections(std::uint32_t n) {
    SReflectionList r{ToKernel(Random(n, n, true, 29)), {}};
    for (std::uint32_t k = 0; k < n; ++k) {
        dense::MakeReflector(r.vectors.Re(k) + k, r.vectors.Im(k) + k, n - k);
        r.list.push_back({k, r.vectors.Re(k) + k, r.vectors.Im(k) + k, n - k});
    }
    return r;
}

CDenseMatrix PlainReflectAll(CDenseMatrix c, const std::vector<dense::SReflection>& list) {
    for (std::uint32_t j = 0; j < c.Cols(); ++j)
        for (const dense::SReflection& h : list) {
            double* cr = c.Re(j) + h.m_nOffset;
            double* ci = c.Im(j) + h.m_nOffset;
            const CComplex s = dense::DotConj(h.m_pRe, h.m_pIm, cr, ci, h.m_nLength);
            dense::Axpy(cr, ci, CComplex(-s.m_re, -s.m_im), h.m_pRe, h.m_pIm, h.m_nLength);
        }
    return c;
}

TEST(DenseReflections, FourColumnsAtATimeGiveOneColumnsBitsOnAnyPathAndThreadCount) {
    for (const std::uint32_t cols : {1u, 7u, 70u}) {
        const std::uint32_t n = 67;
        const SReflectionList r = MakeReflections(n);
        const CDenseMatrix c = ToKernel(Random(n, cols, true, 31 + cols));
        const CDenseMatrix plain = PlainReflectAll(c, r.list);
        const simd::EPath before = simd::ActivePath();
        for (const simd::EPath path : {simd::EPath::Sse2, simd::EPath::Avx2})
            for (const unsigned threads : {1u, 4u}) {
                if (!simd::SelectPath(path)) continue;
                CThreadsScope scope(threads);
                CDenseMatrix tiled = c;
                dense::ReflectAll(tiled, r.list);
                EXPECT_TRUE(SameBits(tiled, plain))
                    << cols << " columns, " << threads << " threads";
            }
        simd::SelectPath(before);
    }
}

// Every result matrix of the three decompositions of a, and their values.
std::vector<CDenseMatrix> Decompositions(const CDenseMatrix& a, const CDenseMatrix& hermitian) {
    const SHermitianEigen eigen = HermitianEigen(hermitian, true);
    const SSingularValues svd = SingularValueDecomposition(a, true);
    CDenseMatrix values(a.Rows(), 2);
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        values.Set(i, 0, CComplex(eigen.m_values[i], svd.m_values[i]));
    return {values, eigen.m_vectors, svd.m_left, svd.m_right, MatrixExponential(a)};
}

TEST(DenseDecompositions, SameBitsOnEitherPathAndThreadCount) {
    const std::uint32_t n = 97;
    const Dense r = Random(n, n, true, 41);
    const CDenseMatrix a = ToKernel(r);
    const CDenseMatrix hermitian = ToKernel(Product(r, Adjoint(r)));
    const simd::EPath before = simd::ActivePath();
    simd::SelectPath(simd::EPath::Sse2);
    const std::vector<CDenseMatrix> reference = Decompositions(a, hermitian);
    for (const simd::EPath path : {simd::EPath::Sse2, simd::EPath::Avx2})
        for (const unsigned threads : {1u, 4u}) {
            if (!simd::SelectPath(path)) continue;
            CThreadsScope scope(threads);
            const std::vector<CDenseMatrix> run = Decompositions(a, hermitian);
            for (std::size_t k = 0; k < run.size(); ++k)
                EXPECT_TRUE(SameBits(run[k], reference[k]))
                    << "result " << k << ", " << threads << " threads";
        }
    simd::SelectPath(before);
}

} // namespace
