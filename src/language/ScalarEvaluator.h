#pragma once
// CScalarEvaluator computes the complex value of a scalar formula such as
// "x+y^x" or "1/(x+y-1)" for given values of the variables. A formula is
// compiled once into a slot (tokenized to postfix text with its constants) and
// can then be evaluated many times; evaluation allocates nothing.
//
// Variables: x and u are the first value, y, v and m the second, z and w the
// third. The capital letters A to E push the entries of a letter table when one
// is supplied (SetLetters) and nothing otherwise; all other letters push nothing.
//
// A real or complex base to a real integer exponent of modest size is
// computed exactly by repeated squaring; every other power is exp(p ln b).
//
// The random word: u_rand (also u_rand() and u_ra()) is a value uniform in
// 0..1; u_rand(a,w) and a u_rand w are uniform within w of a.
//
// Overflow and out-of-domain results are 1e100 + 0i. A power whose base times
// exponent has modulus 1e20 or more leaves 1e100 in the base's place and stops
// the walk; the formula's value is then the bottom entry of the stack.
//
// Malformed formulas: an operator or function that finds fewer values on the
// stack than it needs (a binary operator other than "-", or the random word
// between two values, with fewer than two, a function or "-" with none) never reads below the
// stack. The walk stops, the formula is marked malformed (IsMalformed) and its value is NaN + 0i.

#include <cstdint>
#include <string>
#include <vector>

#include "language/Tokenizer.h"
#include "matrix/Complex.h"

// Linear-congruential generator of integers 0 to 32767, the random source of
// the u_rand word. Its state lives in the object; nothing is process-wide.
class CRandomGenerator {
public:
    explicit CRandomGenerator(std::uint32_t seed) : m_nState(seed) {}
    // A generator seeded from the system's entropy source.
    static CRandomGenerator FromEntropy();
    // Next integer, uniform in 0 to 32767.
    int Next();

private:
    std::uint32_t m_nState;
};

// centre + 2 s spread for s = (r - 16383) / 32767, r the next integer of
// random: uniform within spread of centre when spread is real.
CComplex RandomWithin(const CComplex& centre, const CComplex& spread, CRandomGenerator& random);

class CScalarEvaluator {
public:
    // Uses its own generator seeded from the system's entropy source.
    CScalarEvaluator();
    // Draws random numbers from random, which must outlive the evaluator.
    explicit CScalarEvaluator(CRandomGenerator& random);

    CScalarEvaluator(const CScalarEvaluator&) = delete;
    CScalarEvaluator& operator=(const CScalarEvaluator&) = delete;

    // Formula slots; Compile ignores a slot outside 0 to kSlotCount - 1.
    static constexpr int kSlotCount = 4;

    // Tokenizes text into slot and leaves m_nSlot at 0.
    void Compile(const std::string& text, int slot = 0);
    // Value of the formula in slot m_nSlot (the one compiled last, for slot 0) at x, y, z.
    CComplex Evaluate(CComplex x, CComplex y, CComplex z);

    // True when the last Evaluate met an operator or function with too few values.
    bool IsMalformed() const { return m_bMalformed; }
    // Values of the letters A to E (five entries, owned by the caller); nullptr: no table.
    void SetLetters(const CComplex* letters) { m_pLetters = letters; }
    // Postfix text of a compiled slot (empty for a slot never compiled).
    const std::string& Postfix(int slot = 0) const;

private:
    // Acts on one postfix character; false when the walk stops there.
    bool Step(char c);
    // Pushes a value on the evaluation stack.
    void Push(const CComplex& value) { m_stack[m_nCount++] = value; }
    // Applies a one-argument function token to the top value; false if the stack is empty.
    bool ApplyFunction(unsigned char token);
    // Applies a binary operator to the two top values; false with fewer than two.
    bool ApplyBinary(char op);
    // Power of the two top values; false when the 1e20 stop ends the walk.
    bool ApplyPower();
    // Negation of the top value (a "-" with one value, or the negation token);
    // false with none.
    bool Negate();
    // The random word between two values a and w: uniform within w of a; false
    // (malformed) with fewer than two values.
    bool ApplyRandom();
    // Marks the formula malformed; returns false to stop the walk.
    bool Malformed();

    int m_nSlot = 0;
    int m_nCount = 0;
    int m_nConst = 0;
    int m_nPos = 0;
    int m_nLength = 0;
    std::vector<std::string> m_postfix;
    std::vector<std::vector<CComplex>> m_constants;
    CTokenizer m_tokenizer;
    const CComplex* m_pLetters = nullptr;
    std::vector<CComplex> m_stack; // sized at Compile to the most values a formula can push
    CComplex m_x, m_y, m_z;
    bool m_bMalformed = false;
    CRandomGenerator m_ownRandom;
    CRandomGenerator* m_pRandom;
};
