/*
 * Maps register letters to indices and back, and grows the operand list on demand.
 */
#include "algorithms/OperandStack.h"

#include "algorithms/RegisterLetters.h"

int RegisterIndex(char letter) {
    if (!IsRegisterLetter(letter)) return -1;
    // Letters past O move down one: N is 13, P is 14.
    return letter < 'O' ? letter - 'A' : letter - 'A' - 1;
}

char RegisterLetter(int index) {
    return static_cast<char>(index < 14 ? 'A' + index : 'A' + index + 1);
}

CMatrix& COperandStack::Slot(int index) {
    if (index < 0) index = 0;
    while (m_operands.size() <= static_cast<std::size_t>(index))
        m_operands.emplace_back();
    return m_operands[static_cast<std::size_t>(index)];
}
