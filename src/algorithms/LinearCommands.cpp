/*
 * Defines matrix command handlers that share one signature and have empty bodies, so calling one
 * returns at once with the operand stack exactly as it was.
 */
#include "algorithms/Commands.h"

void CommandDet(COperandStack&) {}
void CommandCond(COperandStack&) {}
void CommandNorm1(COperandStack&) {}
void CommandNorm2(COperandStack&) {}
void CommandNormMax(COperandStack&) {}
void CommandInv(COperandStack&) {}
void CommandLuDecomp(COperandStack&) {}
void CommandCholesky(COperandStack&) {}
void CommandPPivot(COperandStack&) {}
void CommandCPivot(COperandStack&) {}
void CommandBackwardSub(COperandStack&) {}
void CommandForwardSub(COperandStack&) {}
void CommandPowerMethod(COperandStack&) {}
