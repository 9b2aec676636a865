#include "ui/SpreadsheetView.h"

#include "document/KorvDoc.h"
#include "platform/ControlSurface.h"
#include "platform/MessageBox.h"
#include "ui/ControlIds.h"

CcmplxMatViewLong::CcmplxMatViewLong(CKorvDoc& doc, IControlSurface& controls,
                                     IMessageBox& messages, CSpreadsheetShared& shared)
    : m_doc(doc), m_controls(controls), m_messages(messages), m_shared(shared) {
    m_doc.AddView(*this);
}

CcmplxMatViewLong::~CcmplxMatViewLong() {
    m_doc.RemoveView(*this);
}

void CcmplxMatViewLong::UpdateData(bool store) {
    CWarningScope scope(m_doc.Reporter());
    CheckSize();
    m_bStoring = m_doc.m_bSaveAndValidate;
    m_show.m_bShowDeterminant = m_doc.m_bDeterminant;
    m_show.m_bShowCondition = m_doc.m_bCondition;
    m_show.m_bShowNorm = m_doc.m_bNorm;
    if (!m_bSaveGrid) m_expression = m_doc.m_command;
    const bool firstBlock = m_nBlockRow == 1 && m_nBlockCol == 1;
    m_contents = firstBlock ? m_doc.U().m_caption : m_doc.m_displayCaption;
    m_controls.SetFocus(ctl::kExpression);
    if (!m_bSaveGrid) {
        if (store)
            m_expression = m_controls.GetText(ctl::kExpression);
        else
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
}

void CcmplxMatViewLong::CheckSize() {
    const CMatrix& u = m_doc.U();
    // U is kept as it is: the blocks show the part of it they reach.
    if (IsTooLargeForDisplay(u.Rows(), u.Cols(), m_doc.m_bRealDisplay))
        m_messages.Show(std::string(kTooLargeMessage), EButtons::OK);
}

void CcmplxMatViewLong::UpdateHistory() {
    const int count = m_controls.ListCount(ctl::kExpression);
    if (m_shared.s_bSeparatorPending) {
        m_controls.ListInsert(ctl::kExpression, 0, kHistorySeparator);
        m_shared.s_bSeparatorPending = false;
    }
    if (count > 23) {
        m_controls.ListDelete(ctl::kExpression, 14);
        return;
    }
    if (m_expression != m_controls.ListItem(ctl::kExpression, 0))
        m_controls.ListInsert(ctl::kExpression, 0, m_expression);
}

void CcmplxMatViewLong::OnEvaluate() {
    m_doc.m_bSaveAndValidate = true;
    UpdateData(true);
    m_controls.SetWaitCursor(true);
    m_doc.EvaluateCommand(m_expression);
    m_doc.m_displayCaption = m_doc.m_command;
    m_controls.SetWaitCursor(false);
}

void CcmplxMatViewLong::OnSave() {
    m_expression = kSaveCommand;
    m_bSaveGrid = true;
    OnEvaluate();
}

void CcmplxMatViewLong::OnBlock(std::uint32_t blockRow, std::uint32_t blockCol) {
    if (blockRow < 1 || blockRow > kBlockRowCount || blockCol < 1 || blockCol > kBlockColCount)
        return;
    m_nBlockRow = blockRow;
    m_nBlockCol = blockCol;
    const std::string caption = m_doc.m_displayCaption;
    m_doc.m_displayCaption += BlockCaptionSuffix(blockRow, blockCol);
    m_doc.m_bSaveAndValidate = false;
    m_doc.UpdateAllViewsData();
    m_doc.m_displayCaption = caption;
}

void CcmplxMatViewLong::OnBlockButton(int id) {
    if (id < ctl::kFirstBlockButton || id > ctl::kLastBlockButton) return;
    const int index = id - ctl::kFirstBlockButton;
    OnBlock(static_cast<std::uint32_t>(index / 4 + 1), static_cast<std::uint32_t>(index % 4 + 1));
}

void CcmplxMatViewLong::OnForceComplex() {
    m_bForceComplex = !m_bForceComplex;
    m_doc.m_bSaveAndValidate = false;
    m_doc.UpdateAllViewsData();
}

void CcmplxMatViewLong::OnLongDisplay() {
    m_bLongDisplay = !m_bLongDisplay;
    m_doc.m_bSaveAndValidate = false;
    m_doc.UpdateAllViewsData();
}
