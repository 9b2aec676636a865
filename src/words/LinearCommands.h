#pragma once
// The linear-system words: LU, the pivoting and triangular solves, the inverse,
// Cholesky, the power method, the norms, the condition number and the determinant.

#include "words/AlgorithmCommand.h"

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

// The boxes of cholesky for what its tests doubt about the operand.
inline constexpr const char* kCholeskyNotPositiveDefinite =
    "matrix does not appear to be Positive Definite";
inline constexpr const char* kCholeskyNotHermitian =
    "Matrix does not appear to be Hermitian or symmetric";
