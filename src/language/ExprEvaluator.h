#pragma once
// CExprEvaluator runs one matrix expression: the text is tokenized to postfix
// form and walked over the operand slots, slot 0 holding a copy of U. Register
// letters and constants push copies; operators and words act on the slots.
// The evaluator lives for one command only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "algorithms/OperandStack.h"
#include "language/ScalarEvaluator.h"
#include "language/Tokenizer.h"
#include "matrix/ElementLimit.h"

// An operator or generator request beyond kMaxMatrixElements is refused with
// kTooLargeMessage so that memory stays bounded.
inline constexpr const char* kTooLargeMessage = "Matrix is too large no action taken";

class CExprEvaluator : public COperandStack {
public:
    // Messages go to messages; the random-number word draws from random.
    CExprEvaluator(IMessageBox& messages, CRandomGenerator& random);

    // Copies the 25 register pointers (letter order A..N, P..Z) into m_reg.
    // The registers' bytes count twice against the memory budget: the document
    // keeps a copy of them to restore when the command is abandoned.
    void SetRegisters(const std::array<CMatrix*, kRegisterCount>& table);
    // Tokenizes text and keeps its postfix text, constants and init texts.
    void Tokenize(const std::string& text);
    // Sets m_nTop to 0, assigns u into slot 0 and walks the postfix text.
    void Walk(const CMatrix& u);

    const std::string& Postfix() const { return m_tokenizer.Postfix(); }
    CRandomGenerator& Random() { return m_random; }
    // The next captured init text (empty when the text held no more).
    std::string NextInitText();

    // Acts on one operator character ("+", "-", "*", "/", "%", "$").
    void ApplyOperator(char op);
    // Acts on one word token; unknown tokens do nothing. True when the token is a matrix word.
    bool ApplyWord(unsigned char token);

    CTokenizer m_tokenizer;

private:
    // A word that designates a slot as result register V..Z gets a copy of the
    // slot kept here, so operands pushed later into that slot cannot change it.
    void KeepResults();

    void PushRegister(char letter);
    void PushConstant();
    // Binary operators: pops the right operand; false (with the message) when none was pushed.
    bool PopRightOperand(const char* name);
    // Counts bytes as held by slot m_nTop (after the push); throws
    // CCommandAbandoned with kTooLargeMessage when the command would pass its budget.
    void ReserveSlot(std::uint64_t bytes);

    CRandomGenerator& m_random;
    std::size_t m_nConstant = 0;                // index of the next constant to push
    std::size_t m_nInit = 0;                    // index of the next init text
    std::array<CMatrix, 5> m_results;           // the kept results of V..Z
    std::array<std::uint64_t, 5> m_keptBytes{}; // their bytes
    std::uint64_t m_nKeptBytes = 0;
    std::uint64_t m_nBudget;            // bytes this command may hold
    std::uint64_t m_nRegisterBytes = 0; // registers and their copy
    std::uint64_t m_nSlotBytes = 0;     // what the pushes put into the slots
    std::vector<std::uint64_t> m_slotBytes;
};
