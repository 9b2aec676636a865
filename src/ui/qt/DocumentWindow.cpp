#include "ui/qt/DocumentWindow.h"

#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "document/KorvDoc.h"
#include "ui/SpreadsheetView.h"
#include "ui/qt/SpreadsheetForm.h"

namespace {

// The scroll steps of the form: a page is 600 x 280 pixels.
constexpr int kPageWidth = 600;
constexpr int kPageHeight = 280;

} // namespace

CDocumentWindow::CDocumentWindow(CKorvDoc& doc, IMessageBox& messages, CSpreadsheetShared& shared,
                                 QWidget* parent)
    : QScrollArea(parent), m_doc(doc), m_messages(messages), m_shared(shared),
      m_pForm(new CSpreadsheetForm) {
    setWidget(m_pForm);
    setAccessibleName(QStringLiteral("spreadsheet"));
    connect(m_pForm, &CSpreadsheetForm::evaluateRequested, this, &CDocumentWindow::Evaluate);
    connect(m_pForm, &CSpreadsheetForm::saveRequested, this, &CDocumentWindow::Save);
    connect(m_pForm, &CSpreadsheetForm::blockRequested, this,
            [this](int id) { m_pView->OnBlockButton(id); });
    connect(m_pForm, &CSpreadsheetForm::gridKeyPressed, this, &CDocumentWindow::MoveInGrid);
    m_pForm->Surface().SetStatusSink([this](const QString& text) {
        m_status = text;
        emit statusChanged();
    });
}

// Defined here because the view's full type is needed to delete it. The view, a member, goes
// before the base class deletes the form it was built on.
CDocumentWindow::~CDocumentWindow() = default;

void CDocumentWindow::Start() {
    m_pView = std::make_unique<CcmplxMatViewLong>(m_doc, m_pForm->Surface(), m_messages, m_shared);
    m_pView->OnInitialUpdate();
}

void CDocumentWindow::Evaluate() {
    if (m_pView) m_pView->OnEvaluate();
}

void CDocumentWindow::Save() {
    if (m_pView) m_pView->OnSave();
}

void CDocumentWindow::MoveInGrid(EGridKey key, SGridCell from) {
    if (!m_pView) return;
    // End and Ctrl+End reach the block's elements and the cells typed beyond them.
    const SGridCell used = m_pForm->UsedExtent();
    const std::uint32_t rows = std::max(m_pView->FilledGridRows(), std::uint32_t(used.m_nRow));
    const std::uint32_t cols = std::max(m_pView->FilledGridCols(), std::uint32_t(used.m_nCol));
    const SGridMove move =
        ::MoveInGrid(key, from, rows, cols, m_pView->BlockRow(), m_pView->BlockCol());
    if (move.m_nBlockRowStep != 0 || move.m_nBlockColStep != 0) {
        const std::uint32_t row = m_pView->BlockRow() + move.m_nBlockRowStep;
        const std::uint32_t col = m_pView->BlockCol() + move.m_nBlockColStep;
        m_pView->OnBlock(row, col);
        // Staying (Cancel, or typed cells that did not read): the focus stays
        // where the question or the message left it.
        if (m_pView->BlockRow() != row || m_pView->BlockCol() != col) return;
    }
    // The display of another block puts the focus into the expression box:
    // the cursor comes back to the cell it paged from.
    m_pForm->EnterCell(move.m_cell);
    ensureWidgetVisible(m_pForm->Cell(move.m_cell.m_nRow, move.m_cell.m_nCol));
}

void CDocumentWindow::ToggleForceComplex() {
    if (!m_pView) return;
    m_pView->OnForceComplex();
    emit displayFlagsChanged();
}

void CDocumentWindow::ToggleLongDisplay() {
    if (!m_pView) return;
    m_pView->OnLongDisplay();
    emit displayFlagsChanged();
}

bool CDocumentWindow::ForceComplex() const {
    return m_pView && m_pView->ForceComplex();
}

bool CDocumentWindow::LongDisplay() const {
    return m_pView && m_pView->LongDisplay();
}

void CDocumentWindow::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The base class sets the page steps to the viewport's size on a resize, so these must follow
    // its call.
    horizontalScrollBar()->setPageStep(kPageWidth);
    verticalScrollBar()->setPageStep(kPageHeight);
}
