/*
 * Walks a tokenized matrix expression over the operand slots and counts the bytes the command
 * holds, abandoning it once a request would pass its budget. SetRegisters supplies the registers
 * and the budget, and Tokenize the postfix text, so both come before Walk. Walk goes through the
 * postfix text once: operands are pushed as copies, while operators and words act on the slots
 * already filled. A push is charged through ReserveSlot before its matrix is assigned, and kept
 * results and work matrices are held against the same budget.
 */
#include "language/ExprEvaluator.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "language/Tokens.h"
#include "platform/CommandAbandoned.h"
#include "platform/MemoryBudget.h"
#include "words/RegisterLetters.h"

namespace {

std::uint64_t BytesOf(const CMatrix& matrix) {
    return matrixlimit::MatrixBytes(matrix.Rows(), matrix.Cols());
}

} // namespace

bool CommandMayChange(char letter, const CMatrix& reg) {
    return (letter >= 'U' && letter <= 'Z') || reg.IsTransposeMarked();
}

CExprEvaluator::CExprEvaluator(IMessageBox& messages, CRandomGenerator& random)
    : COperandStack(messages), m_random(random), m_nBudget(MemoryBudget::CommandBytes()) {}

void CExprEvaluator::SetRegisters(const std::array<CMatrix*, kRegisterCount>& table) {
    SetRegisterTable(table);
    m_nRegisterBytes = 0;
    m_nHeldBytes = 0;
    for (int entry = 0; entry < kRegisterCount; ++entry) {
        const CMatrix* reg = table[static_cast<std::size_t>(entry)];
        if (reg == nullptr) continue;
        const std::uint64_t bytes = BytesOf(*reg);
        // A register the command may change enters both sums: m_nHeldBytes lowers the budget by
        // the register itself, and m_nRegisterBytes is later charged against that budget for its
        // copy.
        m_nHeldBytes += bytes;
        if (CommandMayChange(registers::Letter(entry), *reg)) m_nRegisterBytes += bytes;
    }
    // A command is charged for what it adds (the copies and its operands), within
    // what the registers leave free of the process's memory, an eighth kept spare.
    const std::uint64_t available = MemoryBudget::AvailableBytes();
    const std::uint64_t spare = available / 8;
    // The comparison comes before the subtraction because the unsigned difference would wrap below
    // zero. With 8 GB available, 1 GB is spare: 3 GB of registers leave 4 GB, and 7 GB leave 0.
    const std::uint64_t free =
        available > m_nHeldBytes + spare ? available - m_nHeldBytes - spare : 0;
    m_nBudget = std::min(MemoryBudget::CommandBytes(), free);
}

// The refusal of a command beyond its budget; when the registers hold most of
// the memory, the message says which ones hold most of it.
void CExprEvaluator::RefuseForMemory() const {
    // The registers are named only when they hold more than half of the available memory;
    // otherwise the plain message is thrown.
    if (m_nHeldBytes <= MemoryBudget::AvailableBytes() / 2)
        throw CCommandAbandoned(kTooLargeMessage);
    std::array<int, kRegisterCount> entries{};
    for (int entry = 0; entry < kRegisterCount; ++entry)
        entries[static_cast<std::size_t>(entry)] = entry;
    const auto bytesOf = [this](int entry) {
        const CMatrix* reg = Designated(entry);
        return reg == nullptr ? std::uint64_t{0} : BytesOf(*reg);
    };
    // Largest first; the stable sort keeps registers of equal size in letter order, and an entry
    // without a matrix counts as 0 bytes.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](int a, int b) { return bytesOf(a) > bytesOf(b); });
    std::string letters;
    std::uint64_t bytes = 0;
    // At most three letters are listed, and the list ends early at the first register that holds
    // nothing.
    for (int k = 0; k < 3 && bytesOf(entries[static_cast<std::size_t>(k)]) > 0; ++k) {
        letters += (k > 0 ? ", " : "") +
                   std::string(1, registers::Letter(entries[static_cast<std::size_t>(k)]));
        bytes += bytesOf(entries[static_cast<std::size_t>(k)]);
    }
    char size[32];
    std::snprintf(size, sizeof size, "%.1f GB", static_cast<double>(bytes) / 1e9);
    throw CCommandAbandoned(std::string(kTooLargeMessage) + ": registers " + letters + " hold " +
                            size);
}

void CExprEvaluator::ReserveSlot(std::uint64_t bytes) {
    const auto slot = static_cast<std::size_t>(Top());
    if (m_slotBytes.size() <= slot) m_slotBytes.resize(slot + 1, 0);
    // The new charge replaces what this slot was charged before: with 300 bytes in all and 100 on
    // this slot, a request for 40 gives 240. The totals change only after the test, so a refusal
    // leaves them as they were.
    const std::uint64_t held = m_nSlotBytes - m_slotBytes[slot] + bytes;
    if (m_nRegisterBytes + held > m_nBudget) RefuseForMemory();
    m_nSlotBytes = held;
    m_slotBytes[slot] = bytes;
}

void CExprEvaluator::ReserveWork(std::uint64_t bytes) const {
    if (m_nRegisterBytes + m_nSlotBytes + m_nKeptBytes + bytes > m_nBudget) RefuseForMemory();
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
        const CMatrix* designated = Designated(entry);
        // Only results that still point into a slot are copied; an entry that designates some
        // other matrix is left alone.
        if (!IsSlot(designated)) continue;
        const auto index = static_cast<std::size_t>(entry - kRegV);
        // The kept copies count against the command's memory budget as pushes do.
        const std::uint64_t held = m_nKeptBytes - m_keptBytes[index] + BytesOf(*designated);
        if (m_nRegisterBytes + m_nSlotBytes + held > m_nBudget) RefuseForMemory();
        m_nKeptBytes = held;
        m_keptBytes[index] = BytesOf(*designated);
        CMatrix& kept = m_results[index];
        kept = CMatrix(*designated); // the copy constructor keeps a transpose mark
        Designate(entry, kept);
    }
}

void CExprEvaluator::PushRegister(char letter) {
    CMatrix* source = Designated(registers::Index(letter));
    Push();
    // An entry without a register has still taken its slot, which is neither charged nor assigned
    // here.
    if (source == nullptr) return;
    // ReserveSlot charges the top slot, so it has to run after Push, and before the assignment
    // that takes the memory.
    ReserveSlot(BytesOf(*source));
    // A pending mark is carried out in the register itself, so the register
    // and the pushed copy hold the same matrix.
    source->CarryOutTransposeMark();
    Current() = *source;
}

void CExprEvaluator::PushConstant() {
    const auto& constants = m_tokenizer.Constants();
    CMatrix constant(1, 1);
    // When the constants have run out, the 1 x 1 matrix stays as constructed; the index advances
    // in either case.
    if (m_nConstant < constants.size())
        constant.SetElement(0, 0, CComplex(constants[m_nConstant], 0.0));
    ++m_nConstant;
    Push();
    ReserveSlot(BytesOf(constant));
    Current() = constant;
}

void CExprEvaluator::PushRandom() {
    CMatrix value(1, 1);
    value.SetElement(0, 0, CComplex(m_random.Next() / 32767.0, 0.0));
    Push();
    ReserveSlot(BytesOf(value));
    Current() = value;
}

void CExprEvaluator::Walk(const CMatrix& u) {
    Restart();
    ReserveSlot(BytesOf(u));
    Slot(0) = u;
    // For A*B the postfix text is AB*: both copies are pushed, then the operator finds them in the
    // two top slots. Register letters are tested first, and what matches no test goes to
    // ApplyOperator.
    for (char c : Postfix()) {
        if (registers::Index(c) >= 0)
            PushRegister(c);
        else if (c == Tokens::kConstant)
            PushConstant();
        else if (Tokens::Byte(c) == Tokens::kRandomValue)
            PushRandom();
        else if (Tokens::IsTokenByte(c)) {
            // Results are kept directly after the word that set them, before a later push can
            // write over the slot they point to.
            if (ApplyWord(Tokens::Byte(c))) KeepResults();
        } else
            ApplyOperator(c); // lower-case letters fall through and do nothing
    }
}
