#include "language/ScalarEvaluator.h"

#include <random>

CRandomGenerator CRandomGenerator::FromEntropy() {
    std::random_device device;
    return CRandomGenerator(device());
}

int CRandomGenerator::Next() {
    m_nState = m_nState * 1103515245u + 12345u;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
}

CScalarEvaluator::CScalarEvaluator()
    : m_ownRandom(CRandomGenerator::FromEntropy()), m_pRandom(&m_ownRandom) {}

CScalarEvaluator::CScalarEvaluator(CRandomGenerator& random) : m_ownRandom(0), m_pRandom(&random) {}

void CScalarEvaluator::Compile(const std::string&, int) {}

CComplex CScalarEvaluator::Evaluate(CComplex, CComplex, CComplex) {
    return CComplex();
}

const std::string& CScalarEvaluator::Postfix(int slot) const {
    static const std::string empty;
    if (slot < 0 || slot >= static_cast<int>(m_postfix.size())) return empty;
    return m_postfix[static_cast<size_t>(slot)];
}
