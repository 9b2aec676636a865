#include "language/ExprEvaluator.h"

#include "language/Tokens.h"

CExprEvaluator::CExprEvaluator(IMessageBox& messages, CRandomGenerator& random)
    : COperandStack(messages), m_random(random) {}

void CExprEvaluator::SetRegisters(const std::array<CMatrix*, kRegisterCount>& table) {
    m_reg = table;
}

void CExprEvaluator::Tokenize(const std::string& text) {
    m_tokenizer.Tokenize(text);
    m_nConstant = 0;
    m_nInit = 0;
}

std::string CExprEvaluator::NextInitText() {
    const auto& texts = m_tokenizer.InitTexts();
    return m_nInit < texts.size() ? texts[m_nInit++] : std::string();
}

void CExprEvaluator::PushRegister(char letter) {
    CMatrix* source = m_reg[static_cast<std::size_t>(RegisterIndex(letter))];
    ++m_nTop;
    if (source == nullptr) return;
    // Assignment clears the source's mark; carry it out in place first so the
    // register keeps showing the same matrix.
    if (source->m_bTransposeMark) *source = *source;
    Current() = *source;
}

void CExprEvaluator::PushConstant() {
    const auto& constants = m_tokenizer.Constants();
    CMatrix constant(1, 1);
    if (m_nConstant < constants.size())
        constant.SetElement(0, 0, CComplex(constants[m_nConstant], 0.0));
    ++m_nConstant;
    ++m_nTop;
    Current() = constant;
}

void CExprEvaluator::Walk(const CMatrix& u) {
    m_nTop = 0;
    Slot(0) = u;
    for (char c : Postfix()) {
        if (RegisterIndex(c) >= 0)
            PushRegister(c);
        else if (c == Tokens::kConstant)
            PushConstant();
        else if (Tokens::IsTokenByte(c))
            ApplyWord(Tokens::Byte(c));
        else
            ApplyOperator(c); // lower-case letters and "^" fall through and do nothing
    }
}
