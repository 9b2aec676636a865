#include "matrix/Warnings.h"

#include <charconv>
#include <cmath>

#include "platform/MessageBox.h"

namespace {
thread_local CWarningReporter* t_pCurrent = nullptr;
} // namespace

const char* WarningText(unsigned code) {
    switch (code) {
    case 0:
        return "WARNING Error in Construction parameters of CVector.";
    case 1:
        return "WARNING Error in indexing occured in CVector.";
    case 2:
        return "Error! attempting to install invalid start/stop values in vector.";
    case 3:
        return "WARNING Attempted to ADD two nonconformal objects.";
    case 5:
        return "WARNING Attempted to MULTIPLY two nonconformal objects.";
    case 6:
        return "WARNING Attempted an INNERPRODUCT of two nonconformal objects.";
    case 7:
        return "WARNING Attempted to insert an oversized vector into a matrix.";
    case 10:
        return "WARNING matrix is not Square.";
    case 11:
        return "WARNING An error occured in the dimensions of Submatrix.";
    case 12:
        return "WARNING A near zero pivot was found in findPivot.";
    case 13:
        return "WARNING A zero pivot was found in LU_Decomp.";
    case 14:
        return "WARNING a zero occured on the main diagonal in bckward substitution";
    case 15:
        return "WARNING A non square matrix is input to choleskyDecomp zero returned ";
    case 18:
        return "WARNING limits in QR factorization are incorrect.";
    default:
        return "WARNING An unknown errorflag was set in ZoduVov or Dozizez";
    }
}

void CWarningReporter::Report(unsigned code) {
    Show(WarningText(code));
}

void CWarningReporter::Report(unsigned code, const std::string& detail) {
    Show(std::string(WarningText(code)) + " " + detail);
}

void CWarningReporter::Show(const std::string& text) {
    ++m_nCount;
    if (m_nCount < kLimit && m_pMessages) {
        if (m_pMessages->Show(text, EButtons::OKCancel) == EAnswer::Cancel) m_nCount = kLimit;
    }
    if (kLimit - m_nCount == 1 && m_pMessages) m_pMessages->Show(kTooManyMessages, EButtons::OK);
}

CWarningScope::CWarningScope(CWarningReporter& reporter) : m_pPrevious(t_pCurrent) {
    t_pCurrent = &reporter;
}

CWarningScope::~CWarningScope() {
    t_pCurrent = m_pPrevious;
}

CWarningReporter& CurrentWarningReporter() {
    static thread_local CWarningReporter silent;
    return t_pCurrent ? *t_pCurrent : silent;
}

void ReportMatrixWarning(unsigned code) {
    CurrentWarningReporter().Report(code);
}

void ReportMatrixWarning(unsigned code, const std::string& detail) {
    CurrentWarningReporter().Report(code, detail);
}

std::string RcondDetail(double rcond) {
    char buffer[32];
    const bool bPlain = rcond == 0.0 || !std::isfinite(rcond);
    const auto end = bPlain ? std::to_chars(buffer, buffer + sizeof buffer, rcond).ptr
                            : std::to_chars(buffer, buffer + sizeof buffer, rcond,
                                            std::chars_format::scientific, 1)
                                  .ptr;
    std::string number(buffer, end);
    // "1.2e-05" is written "1.2e-5".
    const std::size_t exponent = number.find('e');
    if (exponent != std::string::npos)
        while (exponent + 3 < number.size() && number[exponent + 2] == '0')
            number.erase(exponent + 2, 1);
    return "rcond about " + number;
}
