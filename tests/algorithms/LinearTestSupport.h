#pragma once
// Random test matrices, residual measures and an operand stack set up as the
// interpreter leaves it before a word runs.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "algorithms/LinearCommands.h"
#include "algorithms/OperandStack.h"
#include "matrix/Matrix.h"
#include "support/Approx.h"
#include "support/ComplexPrinter.h"
#include "support/MatrixRows.h"
#include "support/WarningCapture.h"

namespace lineartest {

inline bool SameElements(const CMatrix& a, const CMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t j = 0; j < a.Cols(); ++j)
            if (a.ElementAt(i, j) != b.ElementAt(i, j)) return false;
    return true;
}

// A random matrix made well conditioned by a dominant diagonal of random phase.
inline CMatrix RandomWellConditioned(std::uint32_t rows, std::uint32_t cols, bool bComplex,
                                     unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    CMatrix m(rows, cols, "");
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint32_t j = 0; j < cols; ++j)
            m.Row(i).Data()[j] = CComplex(uniform(engine), bComplex ? uniform(engine) : 0.0);
    for (std::uint32_t i = 0; i < rows && i < cols; ++i) {
        const CComplex z = m.Row(i).Data()[i];
        const double scale = 2.0 + std::sqrt(static_cast<double>(cols));
        m.Row(i).Data()[i] = CComplex(z.m_re >= 0 ? z.m_re + scale : z.m_re - scale, z.m_im);
    }
    return m;
}

// The largest row sum of moduli.
inline double NormInf(const CMatrix& m) {
    double largest = 0.0;
    for (std::uint32_t i = 0; i < m.Rows(); ++i) {
        double sum = 0.0;
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            sum += Abs(m.ElementAt(i, j));
        largest = std::max(largest, sum);
    }
    return largest;
}

// ‖a·x − b‖ / (‖a‖·‖x‖·n·ε) in the max-norm, computed with plain loops.
inline double ScaledResidual(const CMatrix& a, const CMatrix& x, const CMatrix& b) {
    CMatrix residual(b.Rows(), b.Cols(), "");
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t c = 0; c < x.Cols(); ++c) {
            CComplex sum = b.ElementAt(i, c);
            for (std::uint32_t k = 0; k < a.Cols(); ++k)
                sum -= a.ElementAt(i, k) * x.ElementAt(k, c);
            residual.Row(i).Data()[c] = sum;
        }
    const double n = static_cast<double>(a.Rows());
    return NormInf(residual) /
           (NormInf(a) * NormInf(x) * n * std::numeric_limits<double>::epsilon());
}

// An operand stack as the walk leaves it: slot 0 the copy of U, the operands in
// slots 1.., m_nTop at the last, and the register pointers at local registers.
class CStackFixture {
public:
    CStackFixture() : m_stack(m_capture.Messages()) {
        for (int i = 0; i < kRegisterCount; ++i)
            m_stack.m_reg[i] = &m_registers[i];
    }

    void Push(const CMatrix& m) { m_stack.Slot(++m_stack.m_nTop) = m; }
    CMatrix& Slot(int i) { return m_stack.Slot(i); }
    CMatrix* Reg(int index) { return m_stack.m_reg[index]; }
    bool RegisterUntouched(int index) { return m_stack.m_reg[index] == &m_registers[index]; }
    std::vector<std::string> Texts() const { return m_capture.Texts(); }

    CWarningCapture m_capture;
    COperandStack m_stack;
    std::array<CMatrix, kRegisterCount> m_registers;
};

// The solve the Cholesky caption proposes, forward_sub(X, b) then backward_sub(Y, Z),
// with g in X and y in Y; returns the solution.
inline CMatrix CaptionSolve(const CMatrix& g, const CMatrix& y, const CMatrix& b) {
    CStackFixture forward;
    forward.Push(g);
    forward.Push(b);
    CommandForwardSub(forward.m_stack);
    CStackFixture backward;
    backward.Push(y);
    backward.Push(forward.Slot(2));
    CommandBackwardSub(backward.m_stack);
    return backward.Slot(2);
}

} // namespace lineartest
