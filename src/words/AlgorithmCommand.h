#pragma once
// What the words of the numerical algorithms share. Each word acts on the
// operand stack the way the command text runs it. The interpreter calls a word
// only when an operand has been pushed (HasOperand()); the current operand is X,
// the slot below it the left operand of two-operand words.

#include "words/OperandStack.h"

using AlgorithmCommand = void (*)(COperandStack&);

// The box of a word (or button) that needs a square matrix and does nothing.
inline constexpr const char* kNotSquareNoAction = " Matrix is not square.  No action taken!";

// NotSquare for an operand that is not square (or empty): the words that need
// a square matrix then leave everything as it was.
bool RefuseNonSquare(const CMatrix& a);
