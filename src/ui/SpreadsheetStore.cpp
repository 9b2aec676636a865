// The store direction of the spreadsheet view's exchange: the Re box, the
// dimension boxes and the typed cells back into the document.

#include <algorithm>
#include <cctype>
#include <optional>

#include "document/KorvDoc.h"
#include "language/CommandCheck.h"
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

// The value re + i im of a real-part cell and the imaginary-part cell below it,
// each read on its own. A part that is real is taken as it is, not through a
// complex product, which would turn an infinite part into NaN (0 x inf) and
// lose the sign of a zero.
CComplex JoinParts(const CComplex& re, const CComplex& im) {
    const double real = im.m_im == 0.0 ? re.m_re : re.m_re - im.m_im;
    const double imag = re.m_im == 0.0 ? im.m_re : re.m_im + im.m_re;
    return CComplex(real, imag);
}

// A typed number reads whole: the display's texts of values that are not
// finite, or one whole scalar formula. Nothing when it does, else why not.
std::optional<SCommandFault> CheckTypedNumber(const std::string& text) {
    if (ParseNonFiniteText(text)) return std::nullopt;
    return CheckFormula(text);
}

// The Re box is read unless it is empty or shows that there is no scalar.
bool ScalarBoxIsRead(const std::string& text) {
    return !text.empty() && text != kPositiveInfinityText;
}

constexpr const char* kScalarBoxPlace = "The Re box";

} // namespace

// The display's own text reads as it always has; a text typed over it must read whole.
std::optional<SCommandFault> CcmplxMatViewLong::TypedScalarFault(const std::string& text) const {
    if (!ScalarBoxIsRead(text) || text == m_shownScalarText) return std::nullopt;
    return CheckTypedNumber(text);
}

std::string CcmplxMatViewLong::TypedFaultText(const STypedFault& fault) {
    return fault.m_place + ", character " + std::to_string(fault.m_fault.m_nColumn) + ": " +
           fault.m_fault.m_message;
}

std::optional<CcmplxMatViewLong::STypedFault>
CcmplxMatViewLong::FindTypedFault(bool withGrid) const {
    if (const std::optional<SCommandFault> fault =
            TypedScalarFault(m_controls.GetText(ctl::kScalarRe)))
        return STypedFault{ctl::kScalarRe, kScalarBoxPlace, *fault};
    if (!withGrid) return std::nullopt;
    // Dimensions that do not read stop the store before the cells (its own message).
    const std::optional<std::uint32_t> rows = ParseUnsigned(m_controls.GetText(ctl::kRowDim));
    const std::optional<std::uint32_t> cols = ParseUnsigned(m_controls.GetText(ctl::kColDim));
    if (!rows || !cols) return std::nullopt;
    return FindCellFault(std::min(*rows, m_nMaxRows), std::min(*cols, m_nMaxCols));
}

// The cells ReadGridBlock reads, row by row as the user reads them; a cell left
// as displayed or empty reads without a formula.
std::optional<CcmplxMatViewLong::STypedFault>
CcmplxMatViewLong::FindCellFault(std::uint32_t rows, std::uint32_t cols) const {
    const std::uint32_t e = std::clamp<std::uint32_t>(m_nRowsPerElement, 1, 2);
    const std::uint32_t n = std::min(rows, kGridRows / e);
    const std::uint32_t k = std::min(cols, kGridCols);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < k; ++j)
            for (std::uint32_t part = 0; part < e; ++part) {
                const int id = ctl::CellId(static_cast<int>(i * e + part), static_cast<int>(j));
                const std::string text = m_controls.GetText(id);
                if (text.empty() || IsAsShown(id, text)) continue;
                const std::optional<SCommandFault> fault = CheckTypedNumber(text);
                if (!fault) continue;
                std::string place = "Cell row " + std::to_string(m_nFirstRow + i) + ", column " +
                                    std::to_string(m_nFirstCol + j);
                if (e == 2) place += part == 0 ? " (real part)" : " (imaginary part)";
                return STypedFault{id, std::move(place), *fault};
            }
    return std::nullopt;
}

CComplex CcmplxMatViewLong::EvaluateTypedNumber(const std::string& text) {
    // The display's own texts of values that are not finite read as those values.
    if (const std::optional<double> value = ParseNonFiniteText(text)) return CComplex(*value);
    m_evaluator.Compile(text, 0);
    return m_evaluator.Evaluate(CComplex(1.0), CComplex(1.0), CComplex(1.0));
}

bool CcmplxMatViewLong::IsAsShown(int id, const std::string& text) const {
    const auto index = static_cast<std::size_t>(id - ctl::kFirstCell);
    return m_shown[index] && m_shownText[index] == text;
}

bool CcmplxMatViewLong::HasTypedCells() const {
    for (int id = ctl::kFirstCell; id < ctl::kFirstCell + static_cast<int>(kGridRows * kGridCols);
         ++id) {
        const std::string text = m_controls.GetText(id);
        if (!text.empty() && !IsAsShown(id, text)) return true;
    }
    return false;
}

void CcmplxMatViewLong::DropTypedCells() {
    for (int id = ctl::kFirstCell; id < ctl::kFirstCell + static_cast<int>(kGridRows * kGridCols);
         ++id) {
        const auto index = static_cast<std::size_t>(id - ctl::kFirstCell);
        const std::string shown = m_shown[index] ? m_shownText[index] : std::string();
        if (m_controls.GetText(id) != shown) m_controls.SetText(id, shown);
    }
}

bool CcmplxMatViewLong::SettleTypedCells(std::uint32_t blockRow, std::uint32_t blockCol) {
    if (!HasTypedCells()) return true;
    const std::string block = "[" + std::to_string(blockRow) + std::to_string(blockCol) + "]?";
    switch (m_messages.Show(kTypedCellsQuestion + block, EButtons::SaveDiscardCancel)) {
    case EAnswer::Save:
        // A text that does not read is shown and selected, and the block stays.
        if (ReportTypedFault(true)) return false;
        OnSave();
        return true;
    case EAnswer::Discard:
        DropTypedCells();
        return true;
    default:
        return false;
    }
}

CComplex CcmplxMatViewLong::ReadCellPart(int id, double shownPart) {
    const std::string text = m_controls.GetText(id);
    if (IsAsShown(id, text)) return CComplex(shownPart);
    return text.empty() ? CComplex() : EvaluateTypedNumber(text);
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
    if (!ScalarBoxIsRead(text)) return;
    // Evaluate and Save stop before a text that does not read; the calculator
    // bar's store before its command says so and leaves the scalar register as it is.
    if (const std::optional<SCommandFault> fault = TypedScalarFault(text)) {
        m_messages.Show(TypedFaultText({ctl::kScalarRe, kScalarBoxPlace, *fault}), EButtons::OK);
        return;
    }
    m_scalarValue = EvaluateTypedNumber(text);
    m_doc.SetScalar(m_scalarValue);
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

// Each cell whose text the user left as displayed gives back the element it
// showed; only the others are evaluated.
void CcmplxMatViewLong::ReadGridBlock() {
    const std::uint32_t e = std::clamp<std::uint32_t>(m_nRowsPerElement, 1, 2);
    const std::uint32_t n = std::min(m_nRows, kGridRows / e);
    const std::uint32_t k = std::min(m_nCols, kGridCols);
    const CMatrix shown = m_grid; // the block of the last display
    m_grid.SetSize(n, k);
    for (std::uint32_t j = 0; j < k; ++j)
        for (std::uint32_t i = 0; i < n; ++i) {
            const int id = ctl::CellId(static_cast<int>(i * e), static_cast<int>(j));
            const bool inShown = i < shown.Rows() && j < shown.Cols();
            const CComplex element = inShown ? shown.ElementAt(i, j) : CComplex();
            CComplex value;
            if (e == 2) {
                const CComplex re = ReadCellPart(id, element.m_re);
                const CComplex im = ReadCellPart(id + 1, element.m_im);
                value = JoinParts(re, im);
                m_doc.SetRealDisplay(false);
            } else if (const std::string text = m_controls.GetText(id); IsAsShown(id, text)) {
                value = element;
            } else if (!text.empty()) {
                value = EvaluateTypedNumber(text);
            }
            m_grid.SetElement(i, j, value);
        }
}
