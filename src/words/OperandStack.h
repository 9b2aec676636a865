#pragma once
// The evaluator's operand stack as the commands see it: the slots with the
// current index, the operand table of register pointers through which commands
// deliver their results, the pivot record and work matrices shared by the
// commands of one command text, and the message box for their messages.

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "algorithms/Accuracy.h"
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

    // The index of the current operand: 0 (the copy of U) until one is pushed.
    int Top() const { return m_nTop; }
    bool HasOperand() const { return m_nTop >= 1; }
    // The next slot becomes the current operand, as it holds.
    void Push() { ++m_nTop; }
    // The slot below becomes the current operand; slot 0 stays.
    void Pop() {
        if (m_nTop > 0) --m_nTop;
    }
    // Slot 0 alone, as a walk starts.
    void Restart() { m_nTop = 0; }

    // The operand table: for each register (registers::Index) the matrix whose
    // contents the register receives when the command ends; null for none.
    void SetRegisterTable(const std::array<CMatrix*, kRegisterCount>& table) { m_reg = table; }
    const std::array<CMatrix*, kRegisterCount>& RegisterTable() const { return m_reg; }
    CMatrix* Designated(int entry) const { return m_reg[static_cast<std::size_t>(entry)]; }
    // A word delivers a result: register entry will receive m.
    void Designate(int entry, CMatrix& m) { m_reg[static_cast<std::size_t>(entry)] = &m; }
    // Whether m is one of the slots (a result a later push could overwrite).
    bool IsSlot(const CMatrix* m) const;

    // The pivot record and work matrices shared by the words of one command text.
    CMatrixAlgorithms& Algorithms() { return m_algorithms; }
    CAlgorithmWorkspace& Workspace() { return m_workspace; }

    // The accuracy figures of the last numerical word of the command that made them.
    const std::optional<SAccuracy>& Accuracy() const { return m_accuracy; }
    void SetAccuracy(SAccuracy accuracy) { m_accuracy = std::move(accuracy); }

    IMessageBox& Messages() { return m_messages; }
    // A message box with the OK button.
    void Message(const std::string& text) { m_messages.Show(text, EButtons::OK); }
    EAnswer Ask(const std::string& text, EButtons buttons) {
        return m_messages.Show(text, buttons);
    }

private:
    std::deque<CMatrix> m_operands;
    int m_nTop = 0;
    std::array<CMatrix*, kRegisterCount> m_reg{};
    CMatrixAlgorithms m_algorithms;
    CAlgorithmWorkspace m_workspace;
    std::optional<SAccuracy> m_accuracy;
    IMessageBox& m_messages;
};
