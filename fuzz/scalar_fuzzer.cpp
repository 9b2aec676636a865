// Feeds arbitrary formulas to the scalar evaluator: compiling and evaluating
// never fault, a malformed formula gives NaN, and two evaluators with the same
// random seed give the same bits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "language/ScalarEvaluator.h"

namespace {

CComplex EvaluateOnce(const std::string& text, bool& malformed) {
    CRandomGenerator random(7);
    CScalarEvaluator evaluator(random);
    evaluator.Compile(text, 0);
    const CComplex value = evaluator.Evaluate(CComplex(2, 1), CComplex(3), CComplex(-1));
    malformed = evaluator.IsMalformed();
    return value;
}

bool SamePart(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool malformed = false, again = false;
    const CComplex first = EvaluateOnce(text, malformed);
    const CComplex second = EvaluateOnce(text, again);
    if (malformed && !std::isnan(first.m_re)) __builtin_trap();
    if (malformed != again || !SamePart(first.m_re, second.m_re) ||
        !SamePart(first.m_im, second.m_im))
        __builtin_trap();
    return 0;
}
