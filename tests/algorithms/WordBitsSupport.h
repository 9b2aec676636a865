#pragma once
// Runs a word on fixed operands and keeps every bit of what it leaves (slots,
// registers, message texts), so tests can compare runs under different
// settings that must not change a result.

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "LinearTestSupport.h"

namespace wordbits {

using namespace lineartest;

// A part's bits, every NaN as one: which NaN an operation on two NaNs yields
// depends on the compiler's operand order, and no display or file shows it.
inline void AppendPart(std::vector<unsigned char>& bits, double part) {
    if (std::isnan(part)) part = std::numeric_limits<double>::quiet_NaN();
    const auto* p = reinterpret_cast<const unsigned char*>(&part);
    bits.insert(bits.end(), p, p + sizeof part);
}

// Every bit of the matrix as it reads: shape, then each element's parts.
inline std::vector<unsigned char> Bits(const CMatrix& m) {
    std::vector<unsigned char> bits(sizeof(std::uint32_t) * 2);
    const std::uint32_t shape[2] = {m.Rows(), m.Cols()};
    std::memcpy(bits.data(), shape, sizeof shape);
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j) {
            const CComplex z = m.ElementAt(i, j);
            AppendPart(bits, z.m_re);
            AppendPart(bits, z.m_im);
        }
    return bits;
}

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
    for (int i = 0; i <= f.m_stack.m_nTop; ++i)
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
