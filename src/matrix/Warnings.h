#pragma once
// The library's warning reporter. Library operations never fail outright: they
// report a numbered warning and carry on with a defined fallback result.
//
// The desktop program shows warnings through three reporters, each with its own
// count: the storage reporter the calculator bars share, the view reporter the
// spreadsheet views share, and each document's own. The console has only the
// documents' reporters.
// The operation that reports does not know which one serves it: the caller that
// owns a reporter installs it with a CWarningScope for the duration of its work,
// and ReportMatrixWarning goes to the innermost installed reporter.

#include <string>

class IMessageBox;

// The warnings by name; each keeps the number it has always had, which the
// texts are looked up by. Numbers without a text of their own (4, 17, and any
// not listed) give the "unknown errorflag" text.
enum class EWarning : unsigned {
    VectorConstruction = 0, // construction parameters of a vector
    IndexOutOfRange = 1,    // an element or column beyond the vector or matrix
    InvalidBand = 2,        // start/stop values that are no band of the row
    AddNonconformal = 3,
    SubtractNonconformal = 4,
    MultiplyNonconformal = 5,
    InnerProductNonconformal = 6,
    OversizedVector = 7, // a column longer than the matrix's rows
    NotSquare = 10,
    SubmatrixDimensions = 11,
    NearZeroPivot = 12, // also an exactly zero pivot of a pivoting elimination
    ZeroPivotNoPivoting = 13,
    ZeroDiagonal = 14, // in back substitution
    CholeskyNotSquare = 15,
    LUNotSquare = 17,
    QRLimits = 18,
};

// Fixed text of a warning.
const char* WarningText(EWarning warning);

inline constexpr const char* kTooManyMessages = "Too many errormessages";

class CWarningReporter {
public:
    static constexpr unsigned kLimit = 5;

    explicit CWarningReporter(IMessageBox* messages = nullptr) : m_pMessages(messages) {}

    // Counts the warning and shows it while fewer than kLimit were counted since
    // the last reset; the fourth box is followed by "Too many errormessages" and
    // Cancel on any box silences the rest.
    void Report(EWarning warning);
    // As Report, the warning's text followed by a blank and detail.
    void Report(EWarning warning, const std::string& detail);
    void ResetCount() { m_nCount = 0; }
    unsigned Count() const { return m_nCount; }
    void SetMessageBox(IMessageBox* messages) { m_pMessages = messages; }
    IMessageBox* MessageBox() const { return m_pMessages; }

private:
    void Show(const std::string& text);

    IMessageBox* m_pMessages;
    unsigned m_nCount = 0;
};

// Installs a reporter as the current one until the scope ends.
class CWarningScope {
public:
    explicit CWarningScope(CWarningReporter& reporter);
    ~CWarningScope();
    CWarningScope(const CWarningScope&) = delete;
    CWarningScope& operator=(const CWarningScope&) = delete;

private:
    CWarningReporter* m_pPrevious;
};

// The innermost installed reporter; without one, a reporter that counts and shows nothing.
CWarningReporter& CurrentWarningReporter();

void ReportMatrixWarning(EWarning warning);
// The warning's text with detail appended after a blank ("... rcond about 1.2e-17").
void ReportMatrixWarning(EWarning warning, const std::string& detail);

// "rcond about 1.2e-17": the estimate with two significant digits ("0" for zero).
std::string RcondDetail(double rcond);
