// The load direction of the spreadsheet view's exchange: U's block into the cells.

#include "document/KorvDoc.h"
#include "platform/ControlSurface.h"
#include "ui/ControlIds.h"
#include "ui/GridPresentation.h"
#include "ui/SpreadsheetView.h"

namespace {

SControlRect ToControlRect(const CGridRect& rect) {
    return {rect.m_x, rect.m_y, rect.m_width, rect.m_height};
}

// Cell ids run on from kFirstCell, so the offset indexes m_shown and m_shownText. Only ids of grid
// cells may come here.
std::size_t CellIndex(int id) {
    return static_cast<std::size_t>(id - ctl::kFirstCell);
}

} // namespace

// Shows the current block of U and leaves behind what the store direction needs to tell typed
// cells from untouched ones. The order matters: ComputeBlock reads the document's real display
// flag, so that is set first, and it compares with the previous display, so the fields describing
// that display are overwritten only after it has run.
void CcmplxMatViewLong::LoadGrid() {
    CMatrix& u = m_doc.U();
    m_doc.SetRealDisplay(ScanRealness(u));
    m_controls.SetText(ctl::kRowDim, FormatUnsigned(u.Rows()));
    m_controls.SetText(ctl::kColDim, FormatUnsigned(u.Cols()));
    if (m_shared.s_bFirstDisplay) m_prevGrid.SetSize(kGridRows, kGridCols);
    const CGridBlock block = ComputeBlock(u);
    m_nFirstRow = block.m_nFirstRow;
    m_nFirstCol = block.m_nFirstCol;
    if (block.ResizesGrid()) m_grid.SetSize(block.m_nShownRows, block.m_nShownCols);
    m_controls.SetText(ctl::kContents, m_contents);

    // The first cell anchors the whole grid: its left, top and height are kept, and only the width
    // comes from the block. The other cells and the labels are placed from this geometry.
    const SControlRect first = m_controls.GetRect(ctl::kFirstCell);
    CGridGeometry geometry;
    geometry.m_left = first.x;
    geometry.m_top = first.y;
    geometry.m_cellHeight = first.height;
    geometry.m_cellWidth = block.m_nCellWidth;
    m_controls.MoveControl(ctl::kFirstCell, ToControlRect(CellRect(geometry, 0, 0)));

    // Forgets the previous display before filling, so that only cells written by ShowNumber this
    // time count as shown.
    m_shown.fill(false);
    FillCells(u, block, geometry);
    ClearCells(block, geometry);
    WriteLabels(block, geometry);
    // From here on the fields describe this display. ReadGridBlock uses m_nRowsPerElement to pair
    // the cells, and the next ComputeBlock takes it as the previous value.
    m_nRowsPerElement = block.m_nRowsPerElement;
    m_nFilledGridRows = block.FilledGridRows();
    m_nFilledGridCols = block.m_nShownCols;
    WriteScalarLine();
    m_controls.SetFocus(ctl::kExpression);
    m_shared.s_bFirstDisplay = false;
    // Kept for the next load, which passes this grid's size to ComputeBlock as the previous one.
    m_prevGrid = m_grid;
    m_shared.s_bPrevLongDisplay = m_bLongDisplay;
}

// Only gathers the inputs, a mix of present settings and the state left by the last display;
// ComputeGridBlock makes the decisions.
CGridBlock CcmplxMatViewLong::ComputeBlock(const CMatrix& u) const {
    CGridBlockInput input;
    input.m_nBlockRow = m_nBlockRow;
    input.m_nBlockCol = m_nBlockCol;
    input.m_nRows = u.Rows();
    input.m_nCols = u.Cols();
    input.m_bReal = m_doc.RealDisplay();
    input.m_bForceComplex = m_bForceComplex;
    input.m_bLongDisplay = m_bLongDisplay;
    input.m_nPrevGridRows = m_prevGrid.Rows();
    input.m_nPrevGridCols = m_prevGrid.Cols();
    input.m_nPrevRowsPerElement = m_nRowsPerElement;
    input.m_bPrevLongDisplay = m_shared.s_bPrevLongDisplay;
    input.m_bFirstDisplay = m_shared.s_bFirstDisplay;
    input.m_nFittingCellWidth = FittingCellWidth();
    return ComputeGridBlock(input);
}

// Without a presentation there is nothing to measure with, and 0 is passed on.
int CcmplxMatViewLong::FittingCellWidth() const {
    if (m_pPresentation == nullptr) return 0;
    return m_pPresentation->CellWidthShowing(WidestCellTexts(m_bLongDisplay));
}

void CcmplxMatViewLong::ShowNumber(int id, double value, const CGridRect& rect) {
    char text[kNumberTextSize];
    if (m_bLongDisplay)
        FormatLongTo(text, value);
    else
        FormatCellTo(text, value, m_nDigits);
    m_controls.MoveControl(id, ToControlRect(rect));
    m_controls.SetText(id, text);
    // Must be exactly the text given to the control. IsAsShown compares the two, and on a match
    // the store takes the element itself instead of the shortened text, so a 1/3 displayed to a
    // few digits stays 1/3.
    m_shownText[CellIndex(id)] = text;
    m_shown[CellIndex(id)] = true;
    if (m_pPresentation != nullptr) m_pPresentation->SetToolTip(id, FormatFull(value));
}

void CcmplxMatViewLong::FillCells(const CMatrix& u, const CGridBlock& block,
                                  const CGridGeometry& geometry) {
    const std::uint32_t e = block.m_nRowsPerElement;
    for (std::uint32_t i = 0; i < block.m_nShownRows; ++i) {
        // One row copy per matrix row; a transpose-marked U gives its conjugate column.
        const CVector row = u.GetRow(block.ElementRow(i));
        for (std::uint32_t j = 0; j < block.m_nShownCols; ++j) {
            const CComplex value = row.ElementAt(block.ElementCol(j));
            // Holds the unrounded element behind the text, for ReadGridBlock to give back. m_grid
            // must already have the block's size.
            m_grid.SetElement(i, j, value);
            const std::uint32_t gridRow = block.GridRowOf(i);
            const int id = ctl::CellId(static_cast<int>(gridRow), static_cast<int>(j));
            ShowNumber(id, value.m_re, CellRect(geometry, gridRow, j));
            // The next id is the cell one row down, so the imaginary part stands under its real
            // part; ReadGridBlock reads the same pair.
            if (e == 2) ShowNumber(id + 1, value.m_im, CellRect(geometry, gridRow + 1, j));
        }
    }
}

// Handles the cells that FillCells left alone. Filled ones are skipped, so their text and tool tip
// survive; the others are moved and lose their tip, but their text goes only where the block says
// it is cleared.
void CcmplxMatViewLong::ClearCells(const CGridBlock& block, const CGridGeometry& geometry) {
    for (std::uint32_t col = 0; col < kGridCols; ++col)
        for (std::uint32_t row = 0; row < kGridRows; ++row) {
            if (block.IsFilled(row, col)) continue;
            const int id = ctl::CellId(static_cast<int>(row), static_cast<int>(col));
            // Every cell follows the pitch, also one that keeps its text: a pitch
            // widened for a larger font must not leave cells overlapping.
            m_controls.MoveControl(id, ToControlRect(CellRect(geometry, row, col)));
            // A cell this display does not fill has no element behind its text.
            if (m_pPresentation != nullptr) m_pPresentation->SetToolTip(id, std::string());
            if (block.IsCleared(row, col)) m_controls.SetText(id, std::string());
        }
}

void CcmplxMatViewLong::WriteLabels(const CGridBlock& block, const CGridGeometry& geometry) {
    for (std::uint32_t k = 0; k < kGridRows; ++k) {
        const int id = ctl::kFirstRowLabel + static_cast<int>(k);
        m_controls.MoveControl(id, ToControlRect(RowLabelRect(geometry, k)));
        m_controls.SetText(id, block.RowLabelText(k));
        // An imaginary row has no label number of its own, so its entry in m_rowLabels keeps the
        // earlier value.
        if (!block.IsImaginaryRow(k)) m_rowLabels[k] = block.m_rowLabels[k];
    }
    for (std::uint32_t k = 0; k < kGridCols; ++k) {
        const int id = ctl::kColumnHeader + static_cast<int>(k);
        m_controls.MoveControl(id, ToControlRect(ColumnLabelRect(geometry, k)));
        m_controls.SetText(id, block.ColumnLabelText(k));
    }
}

// Remembers the text written to the Re box in m_shownScalarText, so that TypedScalarFault lets the
// display's own text pass and checks only what was typed over it. Writing to that box without
// updating the field would make the new text count as typed.
void CcmplxMatViewLong::WriteScalarLine() {
    const CScalarLine line = MakeScalarLine(m_doc.Scalar(), m_expression, m_doc.U(), m_show);
    m_scalarValue = line.m_scalarValue;
    m_controls.SetText(ctl::kScalarLabel, line.m_label);
    m_controls.SetText(ctl::kScalarRe, line.m_reText);
    m_shownScalarText = line.m_reText;
    m_controls.SetText(ctl::kScalarIm, line.m_imText);
}
