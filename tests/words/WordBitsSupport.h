#pragma once
// Runs a word on fixed operands and keeps every bit of what it leaves (slots,
// registers, message texts), so tests can compare runs under different
// settings that must not change a result.

#include <ostream>
#include <string>
#include <vector>

#include "StackFixture.h"
#include "algorithms/MatrixBits.h"

namespace wordbits {

using namespace lineartest;
using namespace matrixbits;

struct CWordCase {
    const char* name;
    AlgorithmCommand command;
    bool bTwoOperands;
    std::uint32_t order;
    bool bComplex;
};

inline void PrintTo(const CWordCase& c, std::ostream* os) {
    *os << c.name;
}

// Slots, registers and message texts of one run of the word.
struct COutcome {
    std::vector<std::vector<unsigned char>> matrices;
    std::vector<std::string> texts;
};

inline CMatrix Operand(const CWordCase& c, unsigned seed) {
    CMatrix a = RandomWellConditioned(c.order, c.order, c.bComplex, seed);
    a.Row(1).Data()[2] = CComplex(-0.0, 0.0); // a signed zero inside a row
    return a;
}

// The word on operand a (and the case's second operand where it takes one).
inline COutcome RunWordOn(const CWordCase& c, const CMatrix& a) {
    CStackFixture f;
    f.m_capture.Messages().ScriptAnswer(EAnswer::Yes); // eigenvectors too
    f.Push(a);
    if (c.bTwoOperands) f.Push(RandomWellConditioned(c.order, 3, c.bComplex, 12));
    c.command(f.m_stack);
    COutcome outcome;
    for (int i = 0; i <= f.m_stack.Top(); ++i)
        outcome.matrices.push_back(Bits(f.Slot(i)));
    for (int i = 0; i < kRegisterCount; ++i)
        outcome.matrices.push_back(Bits(*f.Reg(i)));
    outcome.texts = f.Texts();
    return outcome;
}

inline COutcome RunWord(const CWordCase& c) {
    return RunWordOn(c, Operand(c, 11));
}

inline bool operator==(const COutcome& x, const COutcome& y) {
    return x.matrices == y.matrices && x.texts == y.texts;
}

} // namespace wordbits
