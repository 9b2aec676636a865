#include "language/ExprEvaluator.h"

#include <algorithm>

#include "algorithms/RegisterLetters.h"
#include "language/Tokens.h"
#include "platform/CommandAbandoned.h"
#include "platform/MemoryBudget.h"

namespace {

std::uint64_t BytesOf(const CMatrix& matrix) {
    return matrixlimit::MatrixBytes(matrix.Rows(), matrix.Cols());
}

} // namespace

CExprEvaluator::CExprEvaluator(IMessageBox& messages, CRandomGenerator& random)
    : COperandStack(messages), m_random(random), m_nBudget(MemoryBudget::CommandBytes()) {}

void CExprEvaluator::SetRegisters(const std::array<CMatrix*, kRegisterCount>& table) {
    m_reg = table;
    m_nRegisterBytes = 0;
    for (const CMatrix* reg : table)
        if (reg != nullptr) m_nRegisterBytes += 2 * BytesOf(*reg);
}

void CExprEvaluator::ReserveSlot(std::uint64_t bytes) {
    const auto slot = static_cast<std::size_t>(m_nTop);
    if (m_slotBytes.size() <= slot) m_slotBytes.resize(slot + 1, 0);
    const std::uint64_t held = m_nSlotBytes - m_slotBytes[slot] + bytes;
    if (m_nRegisterBytes + held > m_nBudget) throw CCommandAbandoned(kTooLargeMessage);
    m_nSlotBytes = held;
    m_slotBytes[slot] = bytes;
}

void CExprEvaluator::ReserveWork(std::uint64_t bytes) const {
    if (m_nRegisterBytes + m_nSlotBytes + m_nKeptBytes + bytes > m_nBudget)
        throw CCommandAbandoned(kTooLargeMessage);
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

void CExprEvaluator::KeepResults() {
    for (int entry = kRegV; entry <= kRegZ; ++entry) {
        CMatrix*& designated = m_reg[static_cast<std::size_t>(entry)];
        for (CMatrix& slot : m_operands) {
            if (designated != &slot) continue;
            const auto index = static_cast<std::size_t>(entry - kRegV);
            // The kept copies count against the command's memory budget as pushes do.
            const std::uint64_t held = m_nKeptBytes - m_keptBytes[index] + BytesOf(slot);
            if (m_nRegisterBytes + m_nSlotBytes + held > m_nBudget)
                throw CCommandAbandoned(kTooLargeMessage);
            m_nKeptBytes = held;
            m_keptBytes[index] = BytesOf(slot);
            CMatrix& kept = m_results[index];
            kept = CMatrix(slot); // the copy constructor keeps a transpose mark
            designated = &kept;
            break;
        }
    }
}

void CExprEvaluator::PushRegister(char letter) {
    CMatrix* source = m_reg[static_cast<std::size_t>(registers::Index(letter))];
    ++m_nTop;
    if (source == nullptr) return;
    ReserveSlot(BytesOf(*source));
    // Assignment clears the source's mark; carry it out in place first so the
    // register keeps showing the same matrix.
    source->CarryOutTransposeMark();
    Current() = *source;
}

void CExprEvaluator::PushConstant() {
    const auto& constants = m_tokenizer.Constants();
    CMatrix constant(1, 1);
    if (m_nConstant < constants.size())
        constant.SetElement(0, 0, CComplex(constants[m_nConstant], 0.0));
    ++m_nConstant;
    ++m_nTop;
    ReserveSlot(BytesOf(constant));
    Current() = constant;
}

void CExprEvaluator::PushRandom() {
    CMatrix value(1, 1);
    value.SetElement(0, 0, CComplex(m_random.Next() / 32767.0, 0.0));
    ++m_nTop;
    ReserveSlot(BytesOf(value));
    Current() = value;
}

void CExprEvaluator::Walk(const CMatrix& u) {
    m_nTop = 0;
    ReserveSlot(BytesOf(u));
    Slot(0) = u;
    for (char c : Postfix()) {
        if (registers::Index(c) >= 0)
            PushRegister(c);
        else if (c == Tokens::kConstant)
            PushConstant();
        else if (Tokens::Byte(c) == Tokens::kRandomValue)
            PushRandom();
        else if (Tokens::IsTokenByte(c)) {
            if (ApplyWord(Tokens::Byte(c))) KeepResults();
        } else
            ApplyOperator(c); // lower-case letters fall through and do nothing
    }
}
