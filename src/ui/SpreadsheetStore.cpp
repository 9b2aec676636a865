// The store direction of the spreadsheet view's exchange: the Re box, the
// dimension boxes and the typed cells back into the document.

#include <algorithm>
#include <cctype>
#include <optional>

#include "document/KorvDoc.h"
#include "platform/ControlSurface.h"
#include "platform/MessageBox.h"
#include "ui/ControlIds.h"
#include "ui/GridStore.h"
#include "ui/SpreadsheetView.h"

namespace {

// An unsigned 32-bit decimal, blanks allowed around it; nothing else.
std::optional<std::uint32_t> ParseUnsigned(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    const std::size_t first = pos;
    std::uint64_t value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        if (value > UINT32_MAX) return std::nullopt;
        ++pos;
    }
    if (pos == first) return std::nullopt;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    if (pos != text.size()) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

CComplex CcmplxMatViewLong::EvaluateTypedNumber(const std::string& text) {
    m_evaluator.Compile(text, 0);
    return m_evaluator.Evaluate(CComplex(1.0), CComplex(1.0), CComplex(1.0));
}

// The real-part cell and the imaginary-part cell below it, as the value re + i(im).
// Each text is evaluated on its own and an empty one reads as zero: joined into
// one formula, an empty cell or a negative imaginary part ("1.+i(-1.)", as the
// display writes it) would make the formula malformed and store NaN.
CComplex CcmplxMatViewLong::EvaluateComplexCells(const std::string& re, const std::string& im) {
    const CComplex realPart = re.empty() ? CComplex() : EvaluateTypedNumber(re);
    const CComplex imaginaryPart = im.empty() ? CComplex() : EvaluateTypedNumber(im);
    return realPart + CComplex(0.0, 1.0) * imaginaryPart;
}

bool CcmplxMatViewLong::StoreGrid() {
    StoreScalar();
    if (!m_bSaveGrid) {
        m_nRows = m_doc.U().Rows();
        m_nCols = m_doc.U().Cols();
        return true;
    }
    if (!ReadDimensions()) return false;
    ReadGridBlock();
    StoreGridBlock(m_doc, m_grid, m_nRows, m_nCols, m_nBlockRow, m_nBlockCol);
    return true;
}

void CcmplxMatViewLong::StoreScalar() {
    const std::string text = m_controls.GetText(ctl::kScalarRe);
    // "1.#INF" is what the display writes when there is no scalar to show.
    if (text.empty() || text == kPositiveInfinityText) return;
    m_scalarValue = EvaluateTypedNumber(text);
    m_doc.m_scalar = m_scalarValue;
}

bool CcmplxMatViewLong::ReadDimensions() {
    const std::optional<std::uint32_t> rows = ParseUnsigned(m_controls.GetText(ctl::kRowDim));
    const std::optional<std::uint32_t> cols = ParseUnsigned(m_controls.GetText(ctl::kColDim));
    if (!rows || !cols) {
        m_messages.Show(kNotAnUnsignedMessage, EButtons::OK);
        return false;
    }
    m_nRows = *rows;
    m_nCols = *cols;
    std::string message;
    if (m_nRows > m_nMaxRows) {
        m_nRows = m_nMaxRows;
        message = kRowLimitMessage;
    }
    if (m_nCols > m_nMaxCols) {
        m_nCols = m_nMaxCols;
        message += kColLimitMessage;
    }
    if (!message.empty()) m_messages.Show(message, EButtons::OK);
    return true;
}

void CcmplxMatViewLong::ReadGridBlock() {
    const std::uint32_t e = std::clamp<std::uint32_t>(m_nRowsPerElement, 1, 2);
    const std::uint32_t n = std::min(m_nRows, kGridRows / e);
    const std::uint32_t k = std::min(m_nCols, kGridCols);
    m_grid.SetSize(n, k);
    for (std::uint32_t j = 0; j < k; ++j)
        for (std::uint32_t i = 0; i < n; ++i) {
            const int id = ctl::CellId(static_cast<int>(i * e), static_cast<int>(j));
            const std::string text = m_controls.GetText(id);
            CComplex value;
            if (e == 2) {
                value = EvaluateComplexCells(text, m_controls.GetText(id + 1));
                m_doc.m_bRealDisplay = false;
            } else if (!text.empty()) {
                value = EvaluateTypedNumber(text);
            }
            m_grid.SetElement(i, j, value);
        }
}
