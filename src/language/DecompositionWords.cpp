// The actions of the decomposition words the word table names. Words of one
// operand act on the current operand (slot 0, the copy of U, when nothing was
// pushed); lstsq and kron do nothing until their second operand is pushed.

#include "language/ExprEvaluator.h"
#include "language/WordTable.h"
#include "words/DecompositionCommands.h"

namespace matrixwords {

void Svd(CExprEvaluator& e) {
    CommandSvd(e);
}
void Rank(CExprEvaluator& e) {
    CommandRank(e);
}
void Pinv(CExprEvaluator& e) {
    CommandPinv(e);
}
void Lstsq(CExprEvaluator& e) {
    if (e.HasOperand()) CommandLstsq(e);
}
void Eigh(CExprEvaluator& e) {
    CommandEigh(e);
}
void Expm(CExprEvaluator& e) {
    CommandExpm(e);
}
void Trace(CExprEvaluator& e) {
    CommandTrace(e);
}
void NormF(CExprEvaluator& e) {
    CommandNormF(e);
}
void Kron(CExprEvaluator& e) {
    if (e.HasOperand()) CommandKron(e);
}

} // namespace matrixwords
