// qr_alg's eigenvectors are eigenvectors: every column v of register Y, with
// λ the diagonal entry it belongs to, has ‖A·v − λ·v‖ within a small multiple
// of n·ε·‖A‖, also where the eigenvector is orthogonal to the constant start
// vector of the first solve (symmetric, cyclic and repeated-eigenvalue matrices)
// and at every scale from 1e-300 to 1e305.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

#include "EigenTestSupport.h"
#include "support/RowName.h"

using namespace eigentest;

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The largest ‖A·v − λ·v‖∞ / (n·ε·‖A‖∞) over the columns, plus whether every
// column has 2-norm 1.
struct SResidual {
    double worst = 0.0;
    bool bUnit = true;
};

SResidual EigenvectorResiduals(const CMatrix& a) {
    CEigenStack s;
    s.Answer(EAnswer::Yes);
    s.Push(a);
    CommandQrAlg(s.m_stack);
    const CMatrix values = s.Slot(1);
    const CMatrix vectors = s.Delivered(kRegY);
    const std::uint32_t n = a.Rows();
    const double scale = n * kEpsilon * lineartest::NormInf(a);
    SResidual result;
    for (std::uint32_t k = 0; k < n; ++k) {
        const CComplex lambda = values.ElementAt(k, k);
        double residual = 0.0, length = 0.0;
        for (std::uint32_t i = 0; i < n; ++i) {
            CComplex r = -(lambda * vectors.ElementAt(i, k));
            for (std::uint32_t j = 0; j < n; ++j)
                r += a.ElementAt(i, j) * vectors.ElementAt(j, k);
            residual = std::max(residual, Abs(r)); // no square: elements may be 1e200
            length += Norm2(vectors.ElementAt(i, k));
        }
        result.worst = std::max(result.worst, residual / scale);
        result.bUnit = result.bUnit && std::fabs(length - 1.0) < 1e-12;
    }
    return result;
}

// Symmetric tridiagonal Toeplitz: d on the diagonal, e beside it.
CMatrix Toeplitz(std::uint32_t n, double d, double e) {
    CMatrix m(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i) {
        m.Row(i).Data()[i] = CComplex(d, 0.0);
        if (i + 1 < n) m.Row(i).Data()[i + 1] = m.Row(i + 1).Data()[i] = CComplex(e, 0.0);
    }
    return m;
}

// The cyclic shift e_i -> e_{i+1}.
CMatrix Cyclic(std::uint32_t n) {
    CMatrix m(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        m.Row((i + 1) % n).Data()[i] = CComplex(1.0, 0.0);
    return m;
}

// diag(values) turned by the symmetric Householder reflection of (1, 2, ..., n),
// so that repeated eigenvalues come with full eigenspaces in no special basis.
CMatrix Reflected(const std::vector<double>& values) {
    const auto n = static_cast<std::uint32_t>(values.size());
    std::vector<double> u(n);
    double length = 0.0;
    for (std::uint32_t i = 0; i < n; ++i) {
        u[i] = i + 1.0;
        length += u[i] * u[i];
    }
    CMatrix m(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) {
            double sum = 0.0;
            for (std::uint32_t k = 0; k < n; ++k) {
                const double hik = (i == k ? 1.0 : 0.0) - 2.0 * u[i] * u[k] / length;
                const double hkj = (k == j ? 1.0 : 0.0) - 2.0 * u[k] * u[j] / length;
                sum += hik * values[k] * hkj;
            }
            m.Row(i).Data()[j] = CComplex(sum, 0.0);
        }
    return m;
}

struct SCase {
    std::string name;
    CMatrix a;
};

void PrintTo(const SCase& c, std::ostream* os) {
    *os << c.name;
}

class EigenvectorResidual : public testing::TestWithParam<SCase> {};

TEST_P(EigenvectorResidual, EveryColumnIsAnEigenvector) {
    const SResidual r = EigenvectorResiduals(GetParam().a);
    EXPECT_LE(r.worst, 10.0);
    EXPECT_TRUE(r.bUnit);
}

std::vector<SCase> Cases() {
    std::vector<SCase> cases = {
        {"Exchange2", FromRows({{0, 1}, {1, 0}})},
        {"Toeplitz5", Toeplitz(5, 2, -1)},
        {"Toeplitz12", Toeplitz(12, 0, 1)},
        {"Cyclic4", Cyclic(4)},
        {"Cyclic7", Cyclic(7)},
        {"Repeated3", Reflected({2, 2, 5})},
        {"Repeated6", Reflected({1, 1, 1, -3, -3, 4})},
        {"Identity4", Identity(4)},
    };
    // Inverse iteration works wherever the eigenvalues are representable.
    const std::pair<const char*, double> scales[] = {{"Huge8", 1e200},
                                                     {"Tiny8", 1e-200},
                                                     {"Scaled1e250", 1e250},
                                                     {"Scaled1e305", 1e305},
                                                     {"ScaledBy1eMinus300", 1e-300}};
    for (const auto& [name, scale] : scales)
        for (const EKind kind : {EKind::ComplexGeneral, EKind::RealSymmetric}) {
            CMatrix m = RandomMatrix(8, kind, 5);
            for (std::uint32_t i = 0; i < 8; ++i)
                for (std::uint32_t j = 0; j < 8; ++j)
                    m.Row(i).Data()[j] =
                        CComplex(m.Row(i).Data()[j].m_re * scale, m.Row(i).Data()[j].m_im * scale);
            cases.push_back({std::string(name) + KindName(kind), m});
        }
    for (const std::uint32_t n : {9u, 30u, 60u}) {
        cases.push_back(
            {"RealGeneral" + std::to_string(n), RandomMatrix(n, EKind::RealGeneral, n)});
        cases.push_back(
            {"ComplexGeneral" + std::to_string(n), RandomMatrix(n, EKind::ComplexGeneral, n + 1)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Matrices, EigenvectorResidual, testing::ValuesIn(Cases()), RowName());

} // namespace
