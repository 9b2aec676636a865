#pragma once
// CExprEvaluator runs one matrix expression: the text is tokenized to postfix
// form and walked over the operand slots, slot 0 holding a copy of U. Register
// letters and constants push copies, the random value word a 1 x 1 random
// matrix; operators and words act on the slots.
// The evaluator lives for one command only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "language/ScalarEvaluator.h"
#include "language/Tokenizer.h"
#include "matrix/ElementLimit.h"
#include "words/OperandStack.h"

// An operator or generator request for a matrix that matrixlimit::MatrixFits
// refuses is refused with kTooLargeMessage so that memory stays bounded.
inline constexpr const char* kTooLargeMessage = "Matrix is too large no action taken";
// "/" by anything but a number (a 1 x 1 matrix) abandons the command with this.
inline constexpr const char* kDivideMessage =
    "A matrix divides only by a number; for A times the inverse of B type A*inv(B), "
    "to solve B*X = A type p_pivot(B,A)";
// "^" abandons the command with these unless it raises a square matrix to a
// whole number of 0 or more.
inline constexpr const char* kPowerMessage =
    "A matrix power needs a whole number of 0 or more as its exponent, as in A^2";
inline constexpr const char* kNotSquareMessage = "Matrix is not square no action taken";
// The random word between two values takes numbers (1 x 1 matrices) only.
inline constexpr const char* kRandomOperandsMessage =
    "u_rand(a,w) takes numbers: a random number within w of a";

// True for a register a command may change: U, the result registers V to Z,
// and one with a pending transpose, which a command carries out in place when
// it reads it. The document keeps a copy of these (and of a store's target)
// while a command runs, to put back when it is abandoned.
bool CommandMayChange(char letter, const CMatrix& reg);

class CExprEvaluator : public COperandStack {
public:
    // Messages go to messages; the random-number word draws from random.
    CExprEvaluator(IMessageBox& messages, CRandomGenerator& random);

    // Copies the 25 register pointers (letter order A..N, P..Z) into the operand table.
    // The registers' bytes count against the memory budget, those a command
    // may change twice: the document keeps a copy of them to restore when the
    // command is abandoned.
    void SetRegisters(const std::array<CMatrix*, kRegisterCount>& table);
    // Tokenizes text and keeps its postfix text, constants and init texts.
    void Tokenize(const std::string& text);
    // Restarts the stack at slot 0, assigns u into slot 0 and walks the postfix text.
    void Walk(const CMatrix& u);

    const std::string& Postfix() const { return m_tokenizer.Postfix(); }
    CRandomGenerator& Random() { return m_random; }
    // The next captured init text (empty when the text held no more).
    std::string NextInitText();

    // Acts on one operator character ("+", "-", "*", "/", "^", "%", "$").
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
    // The random value word: a 1 x 1 matrix uniform in 0..1.
    void PushRandom();
    // The binary operators once the right operand is popped: Current() op Next().
    void ApplySum(bool bAdd);
    void ApplyProduct();
    void ApplyJoin(bool bHorizontal);
    // Each element of Current() divided by the number Next().
    void ApplyDivision();
    // Current() := Current() ^ Next(), the exponent a whole number.
    void ApplyPower();
    // Binary operators: pops the right operand; false (with the message) when none was pushed.
    bool PopRightOperand(const char* name);
    // Counts bytes as held by the current slot (after the push); throws
    // CCommandAbandoned with kTooLargeMessage when the command would pass its budget.
    void ReserveSlot(std::uint64_t bytes);
    // Throws CCommandAbandoned with kTooLargeMessage (naming the registers that
    // hold most when they hold most of the memory).
    [[noreturn]] void RefuseForMemory() const;
    // Throws as ReserveSlot does when bytes of work matrices, held only while
    // one operator runs, would pass the budget beside what is held already.
    void ReserveWork(std::uint64_t bytes) const;

    CRandomGenerator& m_random;
    std::size_t m_nConstant = 0;                // index of the next constant to push
    std::size_t m_nInit = 0;                    // index of the next init text
    std::array<CMatrix, 5> m_results;           // the kept results of V..Z
    std::array<std::uint64_t, 5> m_keptBytes{}; // their bytes
    std::uint64_t m_nKeptBytes = 0;
    std::uint64_t m_nBudget;            // bytes this command may hold
    std::uint64_t m_nRegisterBytes = 0; // the copies of the registers a command may change
    std::uint64_t m_nHeldBytes = 0;     // every register
    std::uint64_t m_nSlotBytes = 0;     // what the pushes put into the slots
    std::vector<std::uint64_t> m_slotBytes;
};
