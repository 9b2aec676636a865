// Repeated eigenvalues get independent eigenvectors: a normal matrix gets an
// orthonormal basis of each eigenspace with no warning box, and a defective
// one (a Jordan block) keeps the eigenvectors it has, with one warning that
// they are dependent. References are plain std::complex loops.

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "EigenTestSupport.h"
#include "algorithms/EigenVectors.h"
#include "support/RowName.h"

using namespace eigentest;

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;

struct SEigenRun {
    CMatrix values, vectors;
    std::vector<std::string> texts;
};

SEigenRun RunQrAlg(const CMatrix& a) {
    CEigenStack s;
    s.Answer(EAnswer::Yes);
    s.Push(a);
    CommandQrAlg(s.m_stack);
    return {s.Slot(1), s.Delivered(kRegY), s.Texts()};
}

std::complex<double> Plain(const CComplex& z) {
    return {z.m_re, z.m_im};
}

// The largest |(VᴴV − I)(i, j)|.
double OrthonormalityError(const CMatrix& v) {
    double worst = 0.0;
    for (std::uint32_t i = 0; i < v.Cols(); ++i)
        for (std::uint32_t j = 0; j < v.Cols(); ++j) {
            std::complex<double> sum = i == j ? -1.0 : 0.0;
            for (std::uint32_t k = 0; k < v.Rows(); ++k)
                sum += std::conj(Plain(v.ElementAt(k, i))) * Plain(v.ElementAt(k, j));
            worst = std::max(worst, std::abs(sum));
        }
    return worst;
}

// The largest ‖A·v − λ·v‖∞ / (n·ε·‖A‖∞) over the columns.
double WorstResidual(const CMatrix& a, const SEigenRun& run) {
    const std::uint32_t n = a.Rows();
    const double scale = n * kEpsilon * lineartest::NormInf(a);
    double worst = 0.0;
    for (std::uint32_t k = 0; k < n; ++k)
        for (std::uint32_t i = 0; i < n; ++i) {
            std::complex<double> r =
                -Plain(run.values.ElementAt(k, k)) * Plain(run.vectors.ElementAt(i, k));
            for (std::uint32_t j = 0; j < n; ++j)
                r += Plain(a.ElementAt(i, j)) * Plain(run.vectors.ElementAt(j, k));
            worst = std::max(worst, std::abs(r) / scale);
        }
    return worst;
}

CMatrix Filled(std::uint32_t n, double (*element)(std::uint32_t, std::uint32_t)) {
    CMatrix m(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j)
            m.Row(i).Data()[j] = CComplex(element(i, j), 0.0);
    return m;
}

struct SNormalCase {
    friend void PrintTo(const SNormalCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    CMatrix a;
    bool bSilent; // no box at all (else only none for dependent vectors)
};

class RepeatedEigenvalues : public testing::TestWithParam<SNormalCase> {};

TEST_P(RepeatedEigenvalues, GetAnOrthonormalBasisWithoutWarnings) {
    const CMatrix& a = GetParam().a;
    const SEigenRun run = RunQrAlg(a);
    EXPECT_LE(OrthonormalityError(run.vectors), 1e-8);
    EXPECT_LE(WorstResidual(a, run), 10.0);
    if (GetParam().bSilent) {
        EXPECT_TRUE(run.texts.empty()) << run.texts.front();
    }
    for (const std::string& text : run.texts)
        EXPECT_EQ(text.find(kDependentEigenvectors), std::string::npos) << text;
}

const SNormalCase kNormalCases[] = {
    {"Identity4", Filled(4, [](std::uint32_t i, std::uint32_t j) { return i == j ? 1.0 : 0.0; }),
     true},
    {"AntiDiagonal5",
     Filled(5, [](std::uint32_t i, std::uint32_t j) { return i + j == 4 ? 1.0 : 0.0; }), false},
    {"AllOnes5", Filled(5, [](std::uint32_t, std::uint32_t) { return 1.0; }), false},
    {"TwiceIdentity3",
     Filled(3, [](std::uint32_t i, std::uint32_t j) { return i == j ? 2.0 : 0.0; }), true},
};

INSTANTIATE_TEST_SUITE_P(Matrices, RepeatedEigenvalues, testing::ValuesIn(kNormalCases), RowName());

// A Jordan block has one eigenvector: every column is it, with one warning.
TEST(RepeatedEigenvalues, DefectiveMatrixKeepsItsVectorsWithOneWarning) {
    for (const CMatrix& a :
         {FromRows({{2, 1}, {0, 2}}), FromRows({{3, 1, 0}, {0, 3, 1}, {0, 0, 3}})}) {
        const SEigenRun run = RunQrAlg(a);
        EXPECT_LE(WorstResidual(a, run), 1e8); // ε^(1/m)-accurate eigenvalues
        ASSERT_EQ(run.texts.size(), 1u);
        EXPECT_EQ(run.texts[0],
                  std::string(WarningText(EWarning::NearZeroPivot)) + " " + kDependentEigenvectors);
    }
}

} // namespace
