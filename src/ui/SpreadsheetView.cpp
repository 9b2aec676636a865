#include "ui/SpreadsheetView.h"

#include "document/KorvDoc.h"
#include "document/UndoHistory.h"
#include "platform/ControlSurface.h"
#include "platform/MessageBox.h"
#include "ui/BlockCaption.h"
#include "ui/CommandFeedback.h"
#include "ui/ControlIds.h"
#include "ui/GridPresentation.h"
#include "ui/UndoSteps.h"

CcmplxMatViewLong::CcmplxMatViewLong(CKorvDoc& doc, IControlSurface& controls,
                                     IMessageBox& messages, CSpreadsheetShared& shared)
    : m_doc(doc), m_controls(controls),
      m_pPresentation(dynamic_cast<IGridPresentation*>(&controls)), m_messages(messages),
      m_shared(shared) {
    m_doc.AddView(*this);
}

CcmplxMatViewLong::~CcmplxMatViewLong() {
    m_doc.RemoveView(*this);
}

void CcmplxMatViewLong::UpdateData(bool store) {
    // Warnings of the view itself go to the views' own reporter; the commands a
    // view runs (Evaluate, Save) install the document's reporter themselves.
    m_shared.s_viewReporter.SetMessageBox(&m_messages);
    CWarningScope scope(m_shared.s_viewReporter);
    m_bStoring = m_doc.SaveAndValidate();
    const bool tooLarge = !m_bStoring && !m_bPaging && TooLargeForDisplay();
    // A refusal changes nothing and refreshes nothing; the typed text stays until a command runs.
    if (!m_bStoring) {
        m_bRefusalPending =
            m_bRefusalPending && m_doc.LastOutcome().m_status == ECommandStatus::Refused;
        // A command issued elsewhere (a calculator bar button) shows its accuracy here too.
        const std::optional<SAccuracy>& accuracy = m_doc.LastAccuracy();
        if (!m_bRefusalPending && !m_bPaging)
            ShowStatus(accuracy ? AccuracyLine(*accuracy) : std::string());
        if (m_pPresentation != nullptr)
            m_pPresentation->SetToolTip(ctl::kScalarLabel,
                                        accuracy ? AccuracyLine(*accuracy) : std::string());
    }
    m_show.m_bShowDeterminant = m_doc.ShowsDeterminant();
    m_show.m_bShowCondition = m_doc.ShowsCondition();
    m_show.m_bShowNorm = m_doc.ShowsNorm();
    if (!m_bSaveGrid) m_expression = m_doc.Command();
    const bool firstBlock = m_nBlockRow == 1 && m_nBlockCol == 1;
    m_contents = firstBlock ? m_doc.U().Caption() : m_doc.DisplayCaption();
    m_controls.SetFocus(ctl::kExpression);
    if (!m_bSaveGrid) {
        if (store)
            m_expression = m_controls.GetText(ctl::kExpression);
        else if (!m_bRefusalPending)
            m_controls.SetText(ctl::kExpression, m_expression);
    }
    UpdateHistory();
    // The document's flag gives the direction; every caller passes the same value.
    if (m_bStoring) {
        if (!StoreGrid()) return; // a bad dimension text ends the exchange here
    } else {
        LoadGrid();
    }
    m_bSaveGrid = false;
    // Said once the grid shows what it can reach of U, not over the old block.
    if (tooLarge) m_messages.Show(std::string(kTooLargeForDisplayMessage), EButtons::OK);
}

// U is kept as it is and the blocks show the part of it they reach. So the
// message comes once for the display of a new result: not again in the store
// before the next command, nor while this view pages or toggles its display.
bool CcmplxMatViewLong::TooLargeForDisplay() const {
    const CMatrix& u = m_doc.U();
    return IsTooLargeForDisplay(u.Rows(), u.Cols(), m_doc.RealDisplay());
}

void CcmplxMatViewLong::UpdateHistory() {
    const int count = m_controls.ListCount(ctl::kExpression);
    if (m_shared.s_bSeparatorPending) {
        m_controls.ListInsert(ctl::kExpression, 0, kHistorySeparator);
        m_shared.s_bSeparatorPending = false;
    }
    m_bHistoryInserted = false;
    if (count > 23) {
        m_controls.ListDelete(ctl::kExpression, 14);
        return;
    }
    // A refused text enters the list once it runs, not when another command stores the view.
    if (m_bRefusalPending && m_expression == m_refusedText) return;
    if (m_expression != m_controls.ListItem(ctl::kExpression, 0)) {
        m_controls.ListInsert(ctl::kExpression, 0, m_expression);
        m_bHistoryInserted = true;
    }
}

void CcmplxMatViewLong::OnEvaluate() {
    if (ReportTypedFault(false)) return;
    RunExpression();
}

void CcmplxMatViewLong::OnSave() {
    if (ReportTypedFault(true)) return;
    m_expression = kSaveCommand;
    m_bSaveGrid = true;
    // A typed >>U stores U into itself: only this store of the grid has its own name.
    m_doc.History().NameNextCommand(kSaveGridStep);
    RunExpression();
    m_doc.History().NameNextCommand(std::string()); // a command that did not start
}

void CcmplxMatViewLong::RunExpression() {
    m_doc.StoreFromView(*this);
    m_controls.SetWaitCursor(true);
    m_doc.EvaluateCommand(m_expression);
    const SCommandOutcome& outcome = m_doc.LastOutcome();
    // A refused command changed nothing, the caption that follows the command included.
    if (outcome.m_status != ECommandStatus::Refused) m_doc.SetDisplayCaption(m_doc.Command());
    m_controls.SetWaitCursor(false);
    ShowOutcome(outcome);
}

// The document has shown its box. A refused text leaves the history list
// again (the list keeps commands that were understood; the text itself stays
// in the box to be mended), and the box marks where it went wrong.
void CcmplxMatViewLong::ShowOutcome(const SCommandOutcome& outcome) {
    if (outcome.m_status == ECommandStatus::Refused) {
        m_bRefusalPending = true;
        m_refusedText = m_expression;
        if (m_bHistoryInserted && m_controls.ListItem(ctl::kExpression, 0) == m_expression)
            m_controls.ListDelete(ctl::kExpression, 0);
        m_bHistoryInserted = false;
    }
    ShowStatus(OutcomeStatusText(outcome, m_doc.LastAccuracy()));
    MarkOutcomePlace(m_controls, ctl::kExpression, outcome);
}

void CcmplxMatViewLong::ShowStatus(const std::string& text) {
    if (text.empty() && !m_bStatusShown) return;
    m_controls.ShowStatus(text);
    m_bStatusShown = !text.empty();
}

bool CcmplxMatViewLong::ReportTypedFault(bool withGrid) {
    const std::optional<STypedFault> found = FindTypedFault(withGrid);
    if (!found) return false;
    const std::string text = TypedFaultText(*found);
    m_messages.Show(text, EButtons::OK);
    m_controls.SetFocus(found->m_nId);
    const std::size_t column = found->m_fault.m_nColumn;
    m_controls.SelectText(found->m_nId, column > 0 ? column - 1 : 0, found->m_fault.m_nLength);
    ShowStatus(text);
    return true;
}

void CcmplxMatViewLong::OnBlock(std::uint32_t blockRow, std::uint32_t blockCol) {
    if (blockRow < 1 || blockRow > kBlockRowCount || blockCol < 1 || blockCol > kBlockColCount)
        return;
    if (!SettleTypedCells(blockRow, blockCol)) return;
    m_nBlockRow = blockRow;
    m_nBlockCol = blockCol;
    RefreshWithBlockCaption(m_doc, blockRow, blockCol, [this] { RefreshOwnDisplay(); });
}

void CcmplxMatViewLong::OnBlockButton(int id) {
    if (id < ctl::kFirstBlockButton || id > ctl::kLastBlockButton) return;
    const int index = id - ctl::kFirstBlockButton;
    OnBlock(static_cast<std::uint32_t>(index / 4 + 1), static_cast<std::uint32_t>(index % 4 + 1));
}

void CcmplxMatViewLong::OnForceComplex() {
    m_bForceComplex = !m_bForceComplex;
    RefreshOwnDisplay();
}

void CcmplxMatViewLong::OnLongDisplay() {
    m_bLongDisplay = !m_bLongDisplay;
    RefreshOwnDisplay();
}

void CcmplxMatViewLong::RefreshOwnDisplay() {
    m_bPaging = true;
    m_doc.LoadAllViews();
    m_bPaging = false;
}
