#include "algorithms/ForwardSubstitution.h"

#include <algorithm>
#include <vector>

#include "algorithms/RowKernels.h"
#include "matrix/Warnings.h"
#include "platform/Progress.h"

using namespace rowkernels;

namespace {
// Solves l·x = b for column c of b in place; a zero (or NaN) diagonal element
// stops the column with ZeroDiagonal, leaving the rest at the right-hand side.
void ForwardColumn(const CMatrix& l, CMatrix& b, std::uint32_t c, std::vector<CComplex>& x) {
    const std::uint32_t n = l.Rows();
    for (std::uint32_t r = 0; r < x.size(); ++r)
        x[r] = ElementOf(b, r, c);
    for (std::uint32_t i = 0; i < n; ++i) {
        const CComplex diagonal = ElementOf(l, i, i);
        if (CountsAsZero(diagonal)) {
            ReportMatrixWarning(EWarning::ZeroDiagonal);
            if (i == 0) return;
            break;
        }
        const CVector& row = l.Row(i);
        CComplex sum;
        for (std::uint32_t j = 0; j < i; ++j)
            sum += ElementOf(row, j) * x[j];
        x[i] = (x[i] - sum) / diagonal;
    }
    for (std::uint32_t r = 0; r < b.Rows(); ++r)
        Store(b, r, c, x[r]);
}
} // namespace

void ForwardSubstitute(const CMatrix& l, CMatrix& b) {
    b.CoverAll(); // the solution fills in beyond narrow bands
    std::vector<CComplex> x(std::max(l.Rows(), b.Rows()));
    for (std::uint32_t c = 0; c < b.Cols(); ++c) {
        Progress::Checkpoint(Progress::Fraction(c, b.Cols()), "Forward substitution");
        ForwardColumn(l, b, c, x);
    }
}
