#include <vector>

#include "algorithms/CholeskyKernels.h"
#include "algorithms/MatrixAlgorithms.h"
#include "algorithms/RowKernels.h"
#include "algorithms/ThreadPool.h"
#include "matrix/Warnings.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

using namespace rowkernels;

namespace {
constexpr unsigned kMessageLimit = 2;

// sums[j] = Σ g_j[i]·conj(g_k[i]) for i = 0..k and every row j below k, each
// summed in increasing i. The term i = k multiplies the diagonal just stored by
// the row's element k, still zero, as the one-sum-at-a-time loop did. Rows are
// split over the threads from the pool's order on, each sum taken by one thread.
void SumsBelow(const std::vector<CComplex*>& rows, std::uint32_t k, std::vector<CComplex>& sums) {
    const std::uint32_t n = static_cast<std::uint32_t>(rows.size());
    const std::uint32_t below = n - k - 1;
    parallel::ForRows(
        n, std::size_t{below} * (k + 1), below,
        [&](std::uint32_t begin, std::uint32_t end) {
            cholesky::SumsTimesConj(rows.data() + k + 1 + begin, end - begin, rows[k], k,
                                    sums.data() + k + 1 + begin);
        },
        8);
}
} // namespace

// Only the diagonal and lower triangle of a enter the factor; the upper triangle
// is read for the symmetry test alone. Both tests share one limit of two boxes.
CMatrix CMatrixAlgorithms::choleskyDecomp(const CMatrix& a, IMessageBox* messages) {
    if (!a.IsSquare()) {
        ReportMatrixWarning(15);
        return CMatrix(0, 0, "");
    }
    const std::uint32_t n = a.Rows();
    CMatrix g(n, n, "");
    std::vector<CComplex*> rows(n);
    for (std::uint32_t j = 0; j < n; ++j)
        rows[j] = g.Row(j).Data();
    std::vector<CComplex> sums(n);
    unsigned shown = 0;
    const auto show = [&](const char* text) {
        if (shown >= kMessageLimit) return;
        if (messages) messages->Show(text, EButtons::OK);
        ++shown;
    };
    for (std::uint32_t k = 0; k < n; ++k) {
        const CComplex akk = ElementOf(a, k, k);
        Progress::Checkpoint(Progress::Fraction(k, n), "Cholesky factorization");
        if (akk == 0.0) return g;
        CComplex* gk = rows[k];
        const CComplex diagonal = Sqrt(akk - cholesky::SumTimesConj(gk, gk, k));
        gk[k] = diagonal;
        const CComplex inverse = CComplex(1.0, 0.0) / diagonal;
        if (diagonal.m_im != 0.0) show("matrix does not appear to be Positive Definite");
        SumsBelow(rows, k, sums);
        for (std::uint32_t j = k + 1; j < n; ++j) {
            const CComplex ajk = ElementOf(a, j, k);
            if (ajk != Conj(ElementOf(a, k, j)))
                show("Matrix does not appear to be Hermitian or symmetric");
            rows[j][k] = (ajk - sums[j]) * inverse;
        }
    }
    return g;
}
