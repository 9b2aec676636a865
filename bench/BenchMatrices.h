#pragma once
// Random dense test matrices for the benchmarks, in our matrix type and as the
// peer library's copy of the same values, so both sides get the same input.

#include <complex>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "matrix/Matrix.h"
#include "peers/PeerOperands.h"

namespace benchmatrices {

// Uniform parts in [-1, 1), imaginary parts zero unless bComplex.
inline CMatrix RandomMatrix(std::uint32_t rows, std::uint32_t cols, unsigned seed,
                            bool bComplex = true) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    CMatrix m(rows, cols, "");
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint32_t j = 0; j < cols; ++j)
            m.Row(i).Data()[j] = CComplex(uniform(engine), bComplex ? uniform(engine) : 0.0);
    return m;
}

// Mᴴ·M + n·I for a random M: Hermitian positive definite.
inline CMatrix RandomHermitianPositiveDefinite(std::uint32_t n, unsigned seed) {
    const CMatrix m = RandomMatrix(n, n, seed);
    CMatrix a(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) {
            CComplex sum(i == j ? static_cast<double>(n) : 0.0, 0.0);
            for (std::uint32_t k = 0; k < n; ++k)
                sum += Conj(m.ElementAt(k, i)) * m.ElementAt(k, j);
            a.Row(i).Data()[j] = sum;
        }
    for (std::uint32_t i = 0; i < n; ++i)
        a.Row(i).Data()[i].m_im = 0.0;
    return a;
}

// The same values as the peer's column-major operand.
inline SPeerMatrix ToPeer(const CMatrix& m) {
    SPeerMatrix p;
    p.rows = static_cast<int>(m.Rows());
    p.cols = static_cast<int>(m.Cols());
    p.data.reserve(std::size_t{m.Rows()} * m.Cols());
    for (std::uint32_t j = 0; j < m.Cols(); ++j)
        for (std::uint32_t i = 0; i < m.Rows(); ++i) {
            const CComplex& z = m.ElementAt(i, j);
            p.data.emplace_back(z.m_re, z.m_im);
        }
    return p;
}

// Registers BM_<word>/eigen_<level>_<operation>/<order> for the peer body
// `member` at both vector levels, on copies of a and b.
inline void RegisterEigenPeer(const std::string& word, const std::string& operation,
                              PeerBody SEigenPeers::*member, int order, const CMatrix& a,
                              const CMatrix* b, benchmark::TimeUnit unit) {
    const auto pa = std::make_shared<const SPeerMatrix>(ToPeer(a));
    const auto pb = std::make_shared<const SPeerMatrix>(b ? ToPeer(*b) : SPeerMatrix{});
    for (const SEigenPeers* peers : {&EigenPeersAvx2(), &EigenPeersSse2()}) {
        const std::string name =
            "BM_" + word + "/eigen_" + peers->level + "_" + operation + "/" + std::to_string(order);
        const PeerBody body = peers->*member;
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
            body(s, *pa, *pb);
        })->Unit(unit);
    }
}

// The elements of m in column-major order, as the BLAS and LAPACK peers take them.
inline std::vector<std::complex<double>> ColumnMajor(const CMatrix& m) {
    std::vector<std::complex<double>> data(std::size_t{m.Rows()} * m.Cols());
    for (std::uint32_t j = 0; j < m.Cols(); ++j)
        for (std::uint32_t i = 0; i < m.Rows(); ++i) {
            const CComplex& z = m.ElementAt(i, j);
            data[std::size_t{j} * m.Rows() + i] = {z.m_re, z.m_im};
        }
    return data;
}

} // namespace benchmatrices
