#pragma once
// The words of the numerical algorithms, each acting on the operand stack the
// way the command text runs it. The interpreter calls a word only when an
// operand has been pushed (m_nTop >= 1); the current operand is X, the slot
// below it the left operand of two-operand words.

#include "algorithms/OperandStack.h"

using AlgorithmCommand = void (*)(COperandStack&);

// The box of a word (or button) that needs a square matrix and does nothing.
inline constexpr const char* kNotSquareNoAction = " Matrix is not square.  No action taken!";

// Warning 10 for an operand that is not square (or empty): the words that need
// a square matrix then leave everything as it was.
bool RefuseNonSquare(const CMatrix& a);

// Linear systems, norms and determinant.
void CommandDet(COperandStack& stack);
void CommandCond(COperandStack& stack);
void CommandNorm1(COperandStack& stack);
void CommandNorm2(COperandStack& stack);
void CommandNormMax(COperandStack& stack);
void CommandInv(COperandStack& stack);
void CommandLuDecomp(COperandStack& stack);
void CommandCholesky(COperandStack& stack);
void CommandPPivot(COperandStack& stack);
void CommandCPivot(COperandStack& stack);
void CommandBackwardSub(COperandStack& stack);
void CommandForwardSub(COperandStack& stack);
void CommandPowerMethod(COperandStack& stack);

// QR factorization, Hessenberg reduction and eigenvalues.
void CommandHess(COperandStack& stack);
void CommandQrFactor(COperandStack& stack);
void CommandQrSolve(COperandStack& stack);
void CommandQrAlg(COperandStack& stack);
