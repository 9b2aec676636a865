#include "language/ScalarEvaluator.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "language/Tokens.h"

namespace {

// Overflow and out-of-domain value.
constexpr double kHuge = 1e100;
// A power whose base times exponent reaches this modulus stops the walk.
constexpr double kPowerStop = 1e20;
// The "exp" word gives kHuge above this modulus of its argument.
constexpr double kExpLimit = 70.0;

using ScalarFunction = CComplex (*)(const CComplex&);

// Argument of z; 0 for 0 (also for a negative zero).
double ArgOf(const CComplex& z) {
    if (z.m_re == 0.0 && z.m_im == 0.0) return 0.0;
    return std::atan2(z.m_im, z.m_re);
}

// e^z without an overflow guard; exactly real when z is.
CComplex ExpUnguarded(const CComplex& z) {
    const double scale = std::exp(z.m_re);
    if (z.m_im == 0.0) return CComplex(scale, 0.0);
    return CComplex(scale * std::cos(z.m_im), scale * std::sin(z.m_im));
}

CComplex LnOf(const CComplex& z) {
    return CComplex(std::log(Abs(z)), ArgOf(z));
}

CComplex SinOf(const CComplex& z) {
    const double up = std::exp(z.m_im);
    const double down = std::exp(-z.m_im);
    return CComplex(std::sin(z.m_re) * 0.5 * (up + down), std::cos(z.m_re) * 0.5 * (up - down));
}

CComplex CosOf(const CComplex& z) {
    const double up = std::exp(z.m_im);
    const double down = std::exp(-z.m_im);
    return CComplex(std::cos(z.m_re) * 0.5 * (up + down), -std::sin(z.m_re) * 0.5 * (up - down));
}

CComplex SinhOf(const CComplex& z) {
    const double up = std::exp(z.m_re);
    const double down = std::exp(-z.m_re);
    return CComplex(0.5 * (up - down) * std::cos(z.m_im), 0.5 * (up + down) * std::sin(z.m_im));
}

CComplex ExpOf(const CComplex& z) {
    return Abs(z) > kExpLimit ? CComplex(kHuge) : ExpUnguarded(z);
}

// asin and acos pass their argument through inside the unit disc.
CComplex UnitDiscOf(const CComplex& z) {
    return Abs(z) <= 1.0 ? z : CComplex(kHuge);
}

// Integer exponents up to this size are powers by repeated squaring.
constexpr double kExactPowerLimit = 1024.0;

// b^n by repeated squaring: exact whenever every partial product is, as for
// 3^2 or (-1)^5, where exp and log would leave rounding in both parts.
double IntegerPower(double base, double exponent) {
    auto count = static_cast<std::uint32_t>(std::fabs(exponent));
    double result = 1.0;
    for (double square = base; count != 0; count >>= 1) {
        if ((count & 1u) != 0) result *= square;
        if (count > 1) square *= square;
    }
    if (exponent >= 0.0) return result;
    // b^-n where b^n overflows may still be a subnormal number, not zero.
    return std::isinf(result) ? std::pow(base, exponent) : 1.0 / result;
}

bool IsModestInteger(double value) {
    return std::fabs(value) <= kExactPowerLimit && value == std::trunc(value);
}

bool IsFinite(const CComplex& z) {
    return std::isfinite(z.m_re) && std::isfinite(z.m_im);
}

// b^n of a complex b by repeated squaring, so that (1+i)^2 is exactly 2i;
// b^-n is the reciprocal of b^n. A zero part is +0 whatever the signs met on
// the way. An overflow anywhere gives a value that is not finite.
CComplex ComplexIntegerPower(const CComplex& base, double exponent) {
    auto count = static_cast<std::uint32_t>(std::fabs(exponent));
    CComplex result(1.0);
    for (CComplex square = base; count != 0; count >>= 1) {
        if ((count & 1u) != 0) result *= square;
        if (count > 1) square *= square;
    }
    if (exponent < 0.0) result = CComplex(1.0) / result;
    return CComplex(result.m_re + 0.0, result.m_im + 0.0);
}

CComplex PrincipalPower(const CComplex& base, const CComplex& exponent) {
    if (base == 0.0) {
        if (exponent == 0.0) return CComplex(1.0);
        if (exponent.m_re > 0.0) return CComplex(0.0);
    }
    return ExpUnguarded(exponent * LnOf(base));
}

// Principal power b^p. A base to a real integer power of modest size is exact
// (for a complex base while it stays finite); otherwise exp(p ln b). A zero
// base gives 1 for a zero exponent and 0 for one with positive real part,
// where the logarithm of zero would give NaN.
CComplex Power(const CComplex& base, const CComplex& exponent) {
    if (exponent.m_im == 0.0 && IsModestInteger(exponent.m_re)) {
        if (base.m_im == 0.0) return CComplex(IntegerPower(base.m_re, exponent.m_re));
        const CComplex exact = ComplexIntegerPower(base, exponent.m_re);
        if (IsFinite(exact)) return exact;
    }
    return PrincipalPower(base, exponent);
}

// Function of each byte, from the word table; nullptr for bytes that are no
// scalar word's token.
constexpr std::array<ScalarFunction, 256> kFunctionOf = [] {
    std::array<ScalarFunction, 256> table{};
    for (std::size_t row = 0; row < kWordCount; ++row)
        table[kFirstToken + row] = kWordTable[row].m_scalar;
    return table;
}();

} // namespace

namespace scalarwords {

CComplex Abs(const CComplex& z) {
    return CComplex(::Abs(z));
}
CComplex Arg(const CComplex& z) {
    return CComplex(ArgOf(z));
}
CComplex Imag(const CComplex& z) {
    return CComplex(0.0, z.m_re);
}
CComplex Sqrt(const CComplex& z) {
    return ::Sqrt(z);
}
CComplex Exp(const CComplex& z) {
    return ExpOf(z);
}
CComplex Ln(const CComplex& z) {
    return LnOf(z);
}
CComplex Log(const CComplex& z) {
    return CComplex(std::log10(::Abs(z)));
}
CComplex Sin(const CComplex& z) {
    return SinOf(z);
}
CComplex Cos(const CComplex& z) {
    return CosOf(z);
}
CComplex Tan(const CComplex& z) {
    return SinOf(z) / CosOf(z);
}
CComplex Cot(const CComplex& z) {
    return CosOf(z) / SinOf(z);
}
CComplex Sec(const CComplex& z) {
    return CComplex(1.0) / CosOf(z);
}
CComplex Csc(const CComplex& z) {
    return CComplex(1.0) / SinOf(z);
}
CComplex Sinh(const CComplex& z) {
    return SinhOf(z);
}
CComplex Atan(const CComplex& z) {
    return z;
}
CComplex UnitDisc(const CComplex& z) {
    return UnitDiscOf(z);
}

} // namespace scalarwords

CRandomGenerator CRandomGenerator::FromEntropy() {
    std::random_device device;
    return CRandomGenerator(device());
}

int CRandomGenerator::Next() {
    m_nState = m_nState * 1103515245u + 12345u;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
}

CComplex RandomWithin(const CComplex& centre, const CComplex& spread, CRandomGenerator& random) {
    const double s = (random.Next() - 16383) / 32767.0;
    return centre + CComplex(2.0 * s) * spread;
}

CScalarEvaluator::CScalarEvaluator() : CScalarEvaluator(m_ownRandom) {
    m_ownRandom = CRandomGenerator::FromEntropy();
}

CScalarEvaluator::CScalarEvaluator(CRandomGenerator& random)
    : m_postfix(kSlotCount), m_constants(kSlotCount), m_stack(1), m_ownRandom(0),
      m_pRandom(&random) {}

void CScalarEvaluator::Compile(const std::string& text, int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    m_nSlot = slot;
    m_tokenizer.Tokenize(text);
    const std::string& postfix = m_tokenizer.Postfix();
    m_nLength = static_cast<int>(postfix.size());
    m_postfix[static_cast<size_t>(slot)] = postfix;
    std::vector<CComplex>& constants = m_constants[static_cast<size_t>(slot)];
    constants.assign(m_tokenizer.Constants().begin(), m_tokenizer.Constants().end());
    // Every postfix character pushes at most one value.
    if (m_stack.size() < postfix.size() + 1) m_stack.resize(postfix.size() + 1);
    m_nSlot = 0;
}

CComplex CScalarEvaluator::Evaluate(CComplex x, CComplex y, CComplex z) {
    m_nCount = 0;
    m_nConst = 0;
    m_x = x;
    m_y = y;
    m_z = z;
    m_bMalformed = false;
    // A formula that pushes nothing is 0, not what an earlier evaluation left.
    m_stack[0] = CComplex();
    const std::string& postfix = m_postfix[static_cast<size_t>(m_nSlot)];
    for (m_nPos = 0; m_nPos <= m_nLength; ++m_nPos) {
        const size_t pos = static_cast<size_t>(m_nPos);
        if (!Step(pos < postfix.size() ? postfix[pos] : '\0')) break;
    }
    if (m_bMalformed) return CComplex(std::numeric_limits<double>::quiet_NaN(), 0.0);
    return m_stack[0];
}

const std::string& CScalarEvaluator::Postfix(int slot) const {
    if (slot < 0 || slot >= kSlotCount) slot = 0;
    return m_postfix[static_cast<size_t>(slot)];
}

bool CScalarEvaluator::Step(char c) {
    switch (c) {
    case Tokens::kConstant: {
        const std::vector<CComplex>& constants = m_constants[static_cast<size_t>(m_nSlot)];
        if (static_cast<size_t>(m_nConst) >= constants.size()) return Malformed();
        Push(constants[static_cast<size_t>(m_nConst++)]);
        return true;
    }
    case 'x':
    case 'u':
        Push(m_x);
        return true;
    case 'y':
    case 'v':
    case 'm':
        Push(m_y);
        return true;
    case 'z':
    case 'w':
        Push(m_z);
        return true;
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'E':
        if (m_pLetters != nullptr) Push(m_pLetters[c - 'A']);
        return true;
    case '-':
        if (m_nCount >= 2) return ApplyBinary(c);
        return Negate();
    case Tokens::Char(Tokens::kNegate):
        return Negate();
    case '+':
    case '*':
    case '/':
        return ApplyBinary(c);
    case '^':
        return ApplyPower();
    default:
        break;
    }
    const unsigned char token = Tokens::Byte(c);
    if (token == Tokens::kRandomValue) {
        Push(CComplex(m_pRandom->Next() / 32767.0));
        return true;
    }
    if (token == Tokens::kRandom) return ApplyRandom();
    if (kFunctionOf[token] != nullptr) return ApplyFunction(token);
    return true;
}

bool CScalarEvaluator::ApplyFunction(unsigned char token) {
    if (m_nCount < 1) return Malformed();
    CComplex& top = m_stack[static_cast<size_t>(m_nCount - 1)];
    top = kFunctionOf[token](top);
    return true;
}

bool CScalarEvaluator::ApplyBinary(char op) {
    if (m_nCount < 2) return Malformed();
    const CComplex right = m_stack[static_cast<size_t>(m_nCount - 1)];
    CComplex& left = m_stack[static_cast<size_t>(m_nCount - 2)];
    --m_nCount;
    switch (op) {
    case '+':
        left += right;
        break;
    case '-':
        left -= right;
        break;
    case '*':
        left *= right;
        break;
    default:
        left = left / right;
        break;
    }
    return true;
}

bool CScalarEvaluator::ApplyPower() {
    if (m_nCount < 2) return Malformed();
    const CComplex exponent = m_stack[static_cast<size_t>(m_nCount - 1)];
    CComplex& base = m_stack[static_cast<size_t>(m_nCount - 2)];
    --m_nCount;
    if (Abs(base * exponent) >= kPowerStop) {
        base = CComplex(kHuge);
        return false;
    }
    base = Power(base, exponent);
    return true;
}

bool CScalarEvaluator::ApplyRandom() {
    if (m_nCount < 2) return Malformed();
    const CComplex spread = m_stack[static_cast<size_t>(m_nCount - 1)];
    CComplex& centre = m_stack[static_cast<size_t>(m_nCount - 2)];
    --m_nCount;
    centre = RandomWithin(centre, spread, *m_pRandom);
    return true;
}

bool CScalarEvaluator::Negate() {
    if (m_nCount == 0) return Malformed();
    // 0 - value, so a zero part stays +0 and ln(-1) is +pi i.
    CComplex& top = m_stack[static_cast<size_t>(m_nCount - 1)];
    top = CComplex() - top;
    return true;
}

bool CScalarEvaluator::Malformed() {
    m_bMalformed = true;
    return false;
}
