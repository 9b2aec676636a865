#include "algorithms/EigenvalueDeflation.h"

#include "platform/Progress.h"

namespace {
constexpr unsigned kStepsPerDeflation = 6;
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
        t.KeepLeadingBlock(m); // in place: the rows keep their storage
    }
    s.SetElement(0, 0, t.ElementAt(0, 0));
    return s;
}
