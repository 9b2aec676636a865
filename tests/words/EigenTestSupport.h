#pragma once
// Matrices for the QR, Hessenberg and eigenvalue tests: literal rows, random
// matrices of the four kinds, plain-loop products and norms, and an operand
// stack set up as the interpreter leaves it before a word runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "StackFixture.h"
#include "matrix/Matrix.h"
#include "support/ComplexPrinter.h"
#include "support/WarningCapture.h"
#include "words/EigenCommands.h"
#include "words/OperandStack.h"

namespace eigentest {

using lineartest::SameElements;

enum class EKind { RealSymmetric, RealGeneral, ComplexGeneral, ComplexHermitian };

inline const char* KindName(EKind kind) {
    switch (kind) {
    case EKind::RealSymmetric:
        return "RealSymmetric";
    case EKind::RealGeneral:
        return "RealGeneral";
    case EKind::ComplexGeneral:
        return "ComplexGeneral";
    case EKind::ComplexHermitian:
        return "ComplexHermitian";
    }
    return "";
}

// Entries uniform in [−1, 1] (both parts for complex kinds), mirrored for the
// symmetric and Hermitian kinds.
inline CMatrix RandomMatrix(std::uint32_t n, EKind kind, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    const bool complex = kind == EKind::ComplexGeneral || kind == EKind::ComplexHermitian;
    CMatrix m(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j)
            m.Row(i).Data()[j] = CComplex(uniform(engine), complex ? uniform(engine) : 0.0);
    if (kind == EKind::RealSymmetric || kind == EKind::ComplexHermitian)
        for (std::uint32_t i = 0; i < n; ++i) {
            if (kind == EKind::ComplexHermitian) m.Row(i).Data()[i].m_im = 0.0;
            for (std::uint32_t j = 0; j < i; ++j)
                m.Row(i).Data()[j] = Conj(m.ElementAt(j, i));
        }
    return m;
}

// a·b with plain loops (nothing of the library's arithmetic).
inline CMatrix Product(const CMatrix& a, const CMatrix& b) {
    CMatrix p(a.Rows(), b.Cols(), "");
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t j = 0; j < b.Cols(); ++j) {
            CComplex sum;
            for (std::uint32_t k = 0; k < a.Cols(); ++k)
                sum += a.ElementAt(i, k) * b.ElementAt(k, j);
            p.Row(i).Data()[j] = sum;
        }
    return p;
}

inline CMatrix ConjugateTranspose(const CMatrix& a) {
    CMatrix t(a.Cols(), a.Rows(), "");
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t j = 0; j < a.Cols(); ++j)
            t.Row(j).Data()[i] = Conj(a.ElementAt(i, j));
    return t;
}

inline CMatrix Identity(std::uint32_t n) {
    CMatrix m(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        m.Row(i).Data()[i] = CComplex(1.0, 0.0);
    return m;
}

// Largest modulus of a − b over all elements.
inline double MaxDifference(const CMatrix& a, const CMatrix& b) {
    double largest = 0.0;
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t j = 0; j < a.Cols(); ++j)
            largest = std::max(largest, Abs(a.ElementAt(i, j) - b.ElementAt(i, j)));
    return largest;
}

inline double MaxModulus(const CMatrix& a) {
    double largest = 0.0;
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t j = 0; j < a.Cols(); ++j)
            largest = std::max(largest, Abs(a.ElementAt(i, j)));
    return largest;
}

inline bool AllFinite(const CMatrix& a) {
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t j = 0; j < a.Cols(); ++j)
            if (!std::isfinite(a.ElementAt(i, j).m_re) || !std::isfinite(a.ElementAt(i, j).m_im))
                return false;
    return true;
}

inline std::vector<std::complex<double>> Diagonal(const CMatrix& a) {
    std::vector<std::complex<double>> d;
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        d.emplace_back(a.ElementAt(i, i).m_re, a.ElementAt(i, i).m_im);
    return d;
}

// Largest distance between the two multisets when each value of got is
// matched with the nearest value of expected still unmatched.
inline double MatchDistance(const std::vector<std::complex<double>>& got,
                            std::vector<std::complex<double>> expected) {
    if (got.size() != expected.size()) return INFINITY;
    double worst = 0.0;
    for (const std::complex<double>& g : got) {
        auto nearest = std::min_element(expected.begin(), expected.end(), [&](auto x, auto y) {
            return std::abs(x - g) < std::abs(y - g);
        });
        worst = std::max(worst, std::abs(*nearest - g));
        expected.erase(nearest);
    }
    return worst;
}

// The linear tests' operand stack, with what the eigenvalue tests also need:
// the register matrices by index, the copy the interpreter would take from a
// result slot, and scripted answers to questions.
class CEigenStack : public lineartest::CStackFixture {
public:
    CMatrix& Register(int index) { return m_registers[index]; }
    // What the interpreter copies into register `index` at the end of the text.
    CMatrix Delivered(int index) {
        CMatrix source(*m_stack.Designated(index)); // keeps the transpose mark of the slot
        CMatrix copy;
        copy = source;
        return copy;
    }
    void Answer(EAnswer answer) { m_capture.Messages().ScriptAnswer(answer); }
};

} // namespace eigentest
