#pragma once
// The words of QR factorization, QR solve, Hessenberg reduction and the QR
// algorithm for eigenvalues (with eigenvectors on request).

#include "words/AlgorithmCommand.h"

void CommandHess(COperandStack& stack);
void CommandQrFactor(COperandStack& stack);
void CommandQrSolve(COperandStack& stack);
void CommandQrAlg(COperandStack& stack);
