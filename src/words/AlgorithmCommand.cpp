#include "words/AlgorithmCommand.h"

#include "matrix/Warnings.h"

bool RefuseNonSquare(const CMatrix& a) {
    if (a.IsSquare() && !a.IsEmpty()) return false;
    ReportMatrixWarning(10);
    return true;
}
