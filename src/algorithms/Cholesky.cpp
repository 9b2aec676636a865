#include <algorithm>

#include "algorithms/MatrixAlgorithms.h"
#include "algorithms/RowKernels.h"
#include "matrix/Warnings.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

using namespace rowkernels;

namespace {
constexpr unsigned kMessageLimit = 2;

// Σ g[i]·conj(h[i]) for i = 0..last, summed in increasing i.
CComplex SumTimesConj(const CComplex* g, const CComplex* h, std::uint32_t last) {
    double re = 0.0, im = 0.0;
    for (std::uint32_t i = 0; i <= last; ++i) {
        // g·conj(h) with CComplex's product formula.
        re += g[i].m_re * h[i].m_re - g[i].m_im * -h[i].m_im;
        im += g[i].m_re * -h[i].m_im + h[i].m_re * g[i].m_im;
    }
    return CComplex(re, im);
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
        CComplex* gk = g.Row(k).Data();
        const CComplex diagonal = Sqrt(akk - SumTimesConj(gk, gk, k));
        gk[k] = diagonal;
        const CComplex inverse = CComplex(1.0, 0.0) / diagonal;
        if (diagonal.m_im != 0.0) show("matrix does not appear to be Positive Definite");
        for (std::uint32_t j = k + 1; j < n; ++j) {
            const CComplex ajk = ElementOf(a, j, k);
            if (ajk != Conj(ElementOf(a, k, j)))
                show("Matrix does not appear to be Hermitian or symmetric");
            CComplex* gj = g.Row(j).Data();
            gj[k] = (ajk - SumTimesConj(gj, gk, k)) * inverse;
        }
    }
    return g;
}
