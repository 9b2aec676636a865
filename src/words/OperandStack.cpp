/*
 * Grows the operand deque on demand and recognises slots by address, which appending at a deque's
 * end leaves valid.
 */
#include "words/OperandStack.h"

CMatrix& COperandStack::Slot(int index) {
    if (index < 0) index = 0;
    while (m_operands.size() <= static_cast<std::size_t>(index))
        m_operands.emplace_back();
    return m_operands[static_cast<std::size_t>(index)];
}

bool COperandStack::IsSlot(const CMatrix* m) const {
    for (const CMatrix& slot : m_operands)
        if (&slot == m) return true;
    return false;
}
