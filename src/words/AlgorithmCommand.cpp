/*
 * Reports the warning itself, so a caller given true just returns.
 */
#include "words/AlgorithmCommand.h"

#include "matrix/Warnings.h"

bool RefuseNonSquare(const CMatrix& a) {
    if (a.IsSquare() && !a.IsEmpty()) return false;
    ReportMatrixWarning(EWarning::NotSquare);
    return true;
}
