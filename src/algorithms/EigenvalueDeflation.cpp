#include "algorithms/EigenvalueDeflation.h"

#include <algorithm>

#include "platform/Progress.h"

namespace {
constexpr unsigned kStepsPerDeflation = 6;

// The leading block of order m of t, as Submatrix gives it: sized with t's
// kind, each element as t's row reads it (zero outside its band).
CMatrix LeadingBlock(const CMatrix& t, std::uint32_t m) {
    CMatrix block;
    block.SetSize(m, m, t.Kind());
    for (std::uint32_t i = 0; i < m; ++i) {
        const CVector& source = t.Row(i);
        CComplex* target = block.Row(i).Data();
        const std::uint32_t stop = std::min(source.Stop(), m - 1);
        for (std::uint32_t j = source.Start(); j <= stop; ++j)
            target[j] = source.Data()[j];
    }
    return block;
}

} // namespace

CMatrix DeflateEigenvalues(CAlgorithmWorkspace& workspace, CMatrix t) {
    const std::uint32_t n = t.Rows();
    CMatrix s(t);
    s.CoverAll(); // the steps fill in what the bands of t left out
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        const std::uint32_t m = n - 1 - k;
        Progress::Checkpoint(Progress::Fraction(k, n), "QR algorithm");
        workspace.QRIterate(t, kStepsPerDeflation);
        for (std::uint32_t j = 0; j <= m; ++j)
            s.SetElement(j, m, t.ElementAt(j, m));
        for (std::uint32_t j = 0; j <= m; ++j)
            s.SetElement(m, j, t.ElementAt(m, j));
        t = LeadingBlock(t, m);
    }
    s.SetElement(0, 0, t.ElementAt(0, 0));
    return s;
}
