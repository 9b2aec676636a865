#include "ui/qt/DocumentWindow.h"

#include <QFileInfo>
#include <QScrollBar>

#include "document/DocumentFile.h"

#include "document/KorvDoc.h"
#include "ui/SpreadsheetView.h"
#include "ui/qt/SpreadsheetForm.h"

namespace {

// The scroll steps of the form: a page is 600 x 280 pixels.
constexpr int kPageWidth = 600;
constexpr int kPageHeight = 280;

} // namespace

CDocumentWindow::CDocumentWindow(IMessageBox& messages, CSpreadsheetShared& shared, QWidget* parent)
    : QScrollArea(parent), m_messages(messages), m_shared(shared),
      m_pDoc(std::make_unique<CKorvDoc>(messages)), m_pForm(new CSpreadsheetForm) {
    setWidget(m_pForm);
    m_pDoc->AddView(m_calculatorBarPlace);
    connect(m_pForm, &CSpreadsheetForm::evaluateRequested, this, &CDocumentWindow::Evaluate);
    connect(m_pForm, &CSpreadsheetForm::saveRequested, this, &CDocumentWindow::Save);
    connect(m_pForm, &CSpreadsheetForm::blockRequested, this,
            [this](int id) { m_pView->OnBlockButton(id); });
}

CDocumentWindow::~CDocumentWindow() = default;

void CDocumentWindow::StartNew() {
    m_pDoc->OnNewDocument();
    ShowView();
}

bool CDocumentWindow::StartFromFile(const std::string& path, std::string& error) {
    if (!OpenDocumentFile(*m_pDoc, path, error)) return false;
    m_path = path;
    setWindowTitle(QFileInfo(QString::fromStdString(path)).fileName());
    ShowView();
    return true;
}

bool CDocumentWindow::SaveToFile(const std::string& path, std::string& error) {
    if (!SaveDocumentFile(*m_pDoc, path, error)) return false;
    m_path = path;
    setWindowTitle(QFileInfo(QString::fromStdString(path)).fileName());
    return true;
}

void CDocumentWindow::ShowView() {
    m_pView =
        std::make_unique<CcmplxMatViewLong>(*m_pDoc, m_pForm->Surface(), m_messages, m_shared);
    m_pView->OnInitialUpdate();
}

void CDocumentWindow::Evaluate() {
    if (m_pView) m_pView->OnEvaluate();
}

void CDocumentWindow::Save() {
    if (m_pView) m_pView->OnSave();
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
    horizontalScrollBar()->setPageStep(kPageWidth);
    verticalScrollBar()->setPageStep(kPageHeight);
}
