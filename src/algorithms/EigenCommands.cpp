/*
 * Defines four commands that return at once, leaving the operand stack untouched.
 */
#include "algorithms/Commands.h"

void CommandHess(COperandStack&) {}
void CommandQrFactor(COperandStack&) {}
void CommandQrSolve(COperandStack&) {}
void CommandQrAlg(COperandStack&) {}
