#pragma once
// The evaluator's operand stack as the commands see it: the slots with the
// current index, the operand table of register pointers through which commands
// deliver their results, the pivot record and work matrices shared by the
// commands of one command text, and the message box for their messages.

#include <array>
#include <deque>
#include <string>

#include "algorithms/AlgorithmWorkspace.h"
#include "algorithms/MatrixAlgorithms.h"
#include "matrix/Matrix.h"
#include "platform/MessageBox.h"

#include "words/RegisterLetters.h"

// Operand-table entries of the registers, letters A to N and P to Z.
inline constexpr int kRegisterCount = registers::kCount;
inline constexpr int kRegU = registers::Index('U'), kRegV = registers::Index('V'),
                     kRegW = registers::Index('W'), kRegX = registers::Index('X'),
                     kRegY = registers::Index('Y'), kRegZ = registers::Index('Z');

class COperandStack {
public:
    explicit COperandStack(IMessageBox& messages) : m_messages(messages) {}

    // Slot i, created (1 x 1) when the stack has not reached it yet. Slots never
    // move once created, so register pointers at them stay valid.
    CMatrix& Slot(int index);
    CMatrix& Current() { return Slot(m_nTop); }
    CMatrix& Next(int offset = 1) { return Slot(m_nTop + offset); }
    CMatrix& Below() { return Slot(m_nTop > 0 ? m_nTop - 1 : 0); }

    CMatrix*& Reg(int index) { return m_reg[index]; }

    // A message box with the OK button.
    void Message(const std::string& text) { m_messages.Show(text, EButtons::OK); }
    EAnswer Ask(const std::string& text, EButtons buttons) {
        return m_messages.Show(text, buttons);
    }

    std::deque<CMatrix> m_operands;
    int m_nTop = 0;
    std::array<CMatrix*, kRegisterCount> m_reg{};
    CMatrixAlgorithms m_algorithms;
    CAlgorithmWorkspace m_workspace;
    IMessageBox& m_messages;
};
