/*
 * Turns numbered warnings into text and routes them to the reporter in force on the calling
 * thread. ReportMatrixWarning asks CurrentWarningReporter for the target, whose Report builds the
 * text and whose Show counts it and decides whether a box appears. CWarningScope objects form a
 * chain through their saved pointers, so they must end in reverse order of creation, on the thread
 * that made them, and before their reporter is destroyed.
 */
#include "matrix/Warnings.h"

#include <charconv>
#include <cmath>

#include "platform/MessageBox.h"

namespace {
// One pointer per thread, so a scope opened on one thread does not redirect warnings raised on
// another.
thread_local CWarningReporter* t_pCurrent = nullptr;
} // namespace

const char* WarningText(EWarning warning) {
    switch (warning) {
    case EWarning::VectorConstruction:
        return "WARNING Error in Construction parameters of CVector.";
    case EWarning::IndexOutOfRange:
        return "WARNING Error in indexing occured in CVector.";
    case EWarning::InvalidBand:
        return "Error! attempting to install invalid start/stop values in vector.";
    case EWarning::AddNonconformal:
        return "WARNING Attempted to ADD two nonconformal objects.";
    case EWarning::MultiplyNonconformal:
        return "WARNING Attempted to MULTIPLY two nonconformal objects.";
    case EWarning::InnerProductNonconformal:
        return "WARNING Attempted an INNERPRODUCT of two nonconformal objects.";
    case EWarning::OversizedVector:
        return "WARNING Attempted to insert an oversized vector into a matrix.";
    case EWarning::NotSquare:
        return "WARNING matrix is not Square.";
    case EWarning::SubmatrixDimensions:
        return "WARNING An error occured in the dimensions of Submatrix.";
    case EWarning::NearZeroPivot:
        return "WARNING A near zero pivot was found in findPivot.";
    case EWarning::ZeroPivotNoPivoting:
        return "WARNING A zero pivot was found in LU_Decomp.";
    case EWarning::ZeroDiagonal:
        return "WARNING a zero occured on the main diagonal in bckward substitution";
    case EWarning::CholeskyNotSquare:
        return "WARNING A non square matrix is input to choleskyDecomp zero returned ";
    case EWarning::QRLimits:
        return "WARNING limits in QR factorization are incorrect.";
    default:
        return "WARNING An unknown errorflag was set in ZoduVov or Dozizez";
    }
}

void CWarningReporter::Report(EWarning warning) {
    Show(WarningText(warning));
}

void CWarningReporter::Report(EWarning warning, const std::string& detail) {
    Show(std::string(WarningText(warning)) + " " + detail);
}

void CWarningReporter::Show(const std::string& text) {
    // Counting happens even without a message box, so Count works for a silent reporter too.
    ++m_nCount;
    if (m_nCount < kLimit && m_pMessages) {
        // Cancel jumps the count to 5, so the test below sees 0 and the closing message is skipped
        // as well. ResetCount lets boxes appear again.
        if (m_pMessages->Show(text, EButtons::OKCancel) == EAnswer::Cancel) m_nCount = kLimit;
    }
    // True only at count 4. From 6 on the unsigned difference wraps to a huge value, which is not
    // 1 either.
    if (kLimit - m_nCount == 1 && m_pMessages) m_pMessages->Show(kTooManyMessages, EButtons::OK);
}

CWarningScope::CWarningScope(CWarningReporter& reporter) : m_pPrevious(t_pCurrent) {
    t_pCurrent = &reporter;
}

CWarningScope::~CWarningScope() {
    t_pCurrent = m_pPrevious;
}

CWarningReporter& CurrentWarningReporter() {
    // Each thread has its own fallback, whose count runs on across calls until it is reset.
    static thread_local CWarningReporter silent;
    return t_pCurrent ? *t_pCurrent : silent;
}

void ReportMatrixWarning(EWarning warning) {
    CurrentWarningReporter().Report(warning);
}

void ReportMatrixWarning(EWarning warning, const std::string& detail) {
    CurrentWarningReporter().Report(warning, detail);
}

std::string RcondDetail(double rcond) {
    char buffer[32];
    // Zero, infinities and NaN take the shortest form, since scientific format would turn zero
    // into "0.0e+00".
    const bool bPlain = rcond == 0.0 || !std::isfinite(rcond);
    const auto end = bPlain ? std::to_chars(buffer, buffer + sizeof buffer, rcond).ptr
                            : std::to_chars(buffer, buffer + sizeof buffer, rcond,
                                            std::chars_format::scientific, 1)
                                  .ptr;
    // to_chars writes no terminating null, so the string is built from the end pointer.
    std::string number(buffer, end);
    // "1.2e-05" is written "1.2e-5".
    const std::size_t exponent = number.find('e');
    // Stops while one exponent digit is left: "1.0e+00" becomes "1.0e+0", and "1.0e-10" is
    // untouched because its first digit is not 0.
    if (exponent != std::string::npos)
        while (exponent + 3 < number.size() && number[exponent + 2] == '0')
            number.erase(exponent + 2, 1);
    return "rcond about " + number;
}
