/*
 * Turns the eigenvalues of a matrix into data for a plot in the complex plane. The caption of U
 * decides the route: a finished QR matrix is read directly by EigenvaluesShownBy, while
 * ComputeEigenvalues first runs qr_alg in a scratch document. Both routes read the values with
 * QuasiTriangularEigenvalues, and MakeEigenvaluePlot derives the radius, window and grid step from
 * such a list. The caption prefix ties this code to the text qr_alg writes, so the two must change
 * together.
 */
#include "ui/EigenvaluePlot.h"

#include <algorithm>
#include <cmath>

#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "ui/DisplayFormat.h"

namespace {

constexpr const char* kQrAlgCaptionStart = "SPREAD holds final matrix in QR sequence";

// Answers every question No, so that qr_alg computes no eigenvectors.
class CNoQuestionsBox : public IMessageBox {
public:
    EAnswer Show(const std::string&, EButtons buttons) override {
        // Boxes with other buttons get their default answer, so the command runs on without a
        // user.
        return buttons == EButtons::YesNo ? EAnswer::No : DefaultAnswer(buttons);
    }
};

// A step of 1, 2 or 5 times a power of ten that cuts half into two to five parts.
double NiceStep(double half) {
    // half must be positive for the logarithm. With half = 1.15, rough is 0.2875 and power 0.1;
    // 0.1 and 0.2 are too small, so the step is 0.5.
    const double rough = half / 4.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) return factor * power;
    // Reached when rough lies above 5 * power: half = 24 gives rough 6 and power 1, hence a step
    // of 10.
    return 10.0 * power;
}

} // namespace

bool HoldsQrAlgResult(const CMatrix& u) {
    return u.IsSquare() && u.Caption().starts_with(kQrAlgCaptionStart);
}

std::vector<CComplex> QuasiTriangularEigenvalues(const CMatrix& s) {
    std::vector<CComplex> values;
    const std::uint32_t n = std::min(s.Rows(), s.Cols());
    for (std::uint32_t k = 0; k < n; ++k) {
        const CComplex a = s.ElementAt(k, k);
        if (k + 1 < n) {
            const CComplex c = s.ElementAt(k + 1, k);
            const CComplex d = s.ElementAt(k + 1, k + 1);
            const double scale = Abs(a) + Abs(d);
            // The test is relative to the diagonal, so rounding residue below it does not count as
            // a block. With 1 and 3 on the diagonal the limit is 4e-14.
            if (Abs(c) > 1e-14 * scale && Abs(c) != 0.0) {
                // The 2 x 2 block's eigenvalues: its mean ± the root of the discriminant.
                const CComplex b = s.ElementAt(k, k + 1);
                const CComplex mean = CComplex(0.5, 0.0) * (a + d);
                const CComplex halfGap = CComplex(0.5, 0.0) * (a - d);
                // The complex root also covers a negative discriminant: a = d = 0, b = 1, c = -1
                // gives i and -i.
                const CComplex root = Sqrt(halfGap * halfGap + b * c);
                values.push_back(mean + root);
                values.push_back(mean - root);
                // The block used two diagonal elements; without this extra step its second one
                // would be read again as a value.
                ++k;
                continue;
            }
        }
        values.push_back(a);
    }
    return values;
}

bool ComputeEigenvalues(const CMatrix& u, std::vector<CComplex>& values, std::string& error) {
    values.clear();
    if (u.IsEmpty() || !u.IsSquare()) {
        error = kEigenNotSquare;
        return false;
    }
    // Declared before scratch, so it is destroyed after the document that was handed it.
    CNoQuestionsBox messages;
    CKorvDoc scratch(messages);
    scratch.U() = u;
    scratch.EvaluateCommand("qr_alg(U)");
    if (!HoldsQrAlgResult(scratch.U())) {
        error = kEigenFailed; // abandoned: memory ran out, or another command runs
        return false;
    }
    values = QuasiTriangularEigenvalues(scratch.U());
    return true;
}

SEigenvaluePlot MakeEigenvaluePlot(std::vector<CComplex> values, const std::string& source) {
    SEigenvaluePlot plot;
    plot.values = std::move(values);
    plot.source = plot.values.empty() ? std::string() : source;
    double extent = 0.0;
    for (const CComplex& z : plot.values) {
        // Infinite and NaN values stay in the list but must not spoil the radius or stretch the
        // window.
        if (!std::isfinite(z.m_re) || !std::isfinite(z.m_im)) continue;
        plot.spectralRadius = std::max(plot.spectralRadius, Abs(z));
        extent = std::max({extent, std::fabs(z.m_re), std::fabs(z.m_im)});
    }
    // Room for every value and the unit circle, with a margin.
    plot.half = std::max(extent, 1.0) * 1.15;
    plot.gridStep = NiceStep(plot.half);
    return plot;
}

SEigenvaluePlot EigenvaluesShownBy(const CMatrix& u) {
    // An empty list still gives a usable window: half = 1.15 with grid step 0.5.
    if (!HoldsQrAlgResult(u)) return MakeEigenvaluePlot({}, "");
    return MakeEigenvaluePlot(QuasiTriangularEigenvalues(u), kEigenFromDiagonal);
}

std::string ComplexText(const CComplex& z) {
    std::string text = FormatLong(z.m_re);
    // The sign bit is tested as well, so an imaginary part of negative zero is still written, with
    // a minus.
    if (z.m_im != 0.0 || std::signbit(z.m_im))
        text += (std::signbit(z.m_im) ? " - " : " + ") + FormatLong(std::fabs(z.m_im)) + "i";
    return text;
}
