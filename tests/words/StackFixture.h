#pragma once
// An operand stack set up as the interpreter leaves it before a word runs.

#include <array>
#include <string>
#include <vector>

#include "algorithms/LinearTestSupport.h"
#include "support/WarningCapture.h"
#include "words/LinearCommands.h"
#include "words/OperandStack.h"

namespace lineartest {

// An operand stack as the walk leaves it: slot 0 the copy of U, the operands in
// slots 1.., the last the current one, and the register pointers at local registers.
class CStackFixture {
public:
    CStackFixture() : m_stack(m_capture.Messages()) {
        for (int i = 0; i < kRegisterCount; ++i)
            m_stack.Designate(i, m_registers[i]);
    }

    void Push(const CMatrix& m) {
        m_stack.Push();
        m_stack.Current() = m;
    }
    CMatrix& Slot(int i) { return m_stack.Slot(i); }
    CMatrix* Reg(int index) { return m_stack.Designated(index); }
    bool RegisterUntouched(int index) { return m_stack.Designated(index) == &m_registers[index]; }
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
