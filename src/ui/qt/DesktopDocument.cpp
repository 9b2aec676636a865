#include "ui/qt/DesktopDocument.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "document/DocumentFile.h"
#include "document/KorvDoc.h"
#include "ui/CalculatorForm.h"
#include "ui/SpreadsheetView.h"
#include "ui/qt/CalculatorBar.h"
#include "ui/qt/DocumentWindow.h"

CDesktopDocument::CDesktopDocument(IMessageBox& messages, CSpreadsheetShared& spreadsheetShared,
                                   CCalculatorShared& calculatorShared, QMdiArea& area,
                                   QObject* parent)
    : QObject(parent), m_messages(messages), m_spreadsheetShared(spreadsheetShared),
      m_calculatorShared(calculatorShared), m_area(area), m_progress(area.window()),
      m_pDoc(std::make_unique<CKorvDoc>(messages)) {
    m_pDoc->SetProgress(&m_progress);
}

// The windows hold views of the document: they go first.
CDesktopDocument::~CDesktopDocument() {
    for (const SChild& child : m_children) {
        child.widget->disconnect(this);
        delete child.frame.data();
    }
}

bool CDesktopDocument::Open(const std::string& path, std::string& error) {
    // An empty file holds nothing to read: it opens as a new calculator.
    const QFileInfo file(QString::fromStdString(path));
    const bool empty = file.isFile() && file.isReadable() && file.size() == 0;
    if (empty)
        m_pDoc->OnNewDocument();
    else if (!OpenDocumentFile(*m_pDoc, path, error, &m_bImported))
        return false;
    m_path = path;
    AddCalculatorBar();
    OpenSpreadsheet();
    return true;
}

bool CDesktopDocument::SaveAs(const std::string& path, std::string& error) {
    if (!SaveDocumentFile(*m_pDoc, path, error)) return false;
    m_path = path;
    m_bImported = false;
    for (const SChild& child : m_children)
        if (!child.frame.isNull()) child.frame->widget()->setWindowTitle(Title());
    return true;
}

QString CDesktopDocument::Title() const {
    return QFileInfo(QString::fromStdString(m_path)).fileName();
}

QMdiSubWindow* CDesktopDocument::AddChild(QWidget* widget) {
    widget->setWindowTitle(Title());
    QMdiSubWindow* child = m_area.addSubWindow(widget);
    child->setAttribute(Qt::WA_DeleteOnClose);
    m_children.push_back({child, widget});
    connect(widget, &QObject::destroyed, this, &CDesktopDocument::OnWindowGone);
    return child;
}

CCalculatorBar* CDesktopDocument::AddCalculatorBar() {
    auto* bar = new CCalculatorBar(*m_pDoc, m_messages, m_calculatorShared);
    m_bars.push_back(bar);
    KeepCalculatorFirst();
    QMdiSubWindow* child = AddChild(bar);
    // Sized to fit the form; the area chooses where it goes.
    child->resize(child->sizeHint());
    child->show();
    m_area.setActiveSubWindow(child);
    return bar;
}

void CDesktopDocument::OpenSpreadsheet() {
    m_pSpreadsheet = new CDocumentWindow(*m_pDoc, m_messages, m_spreadsheetShared);
    m_pSpreadsheet->Start();
    QMdiSubWindow* child = AddChild(m_pSpreadsheet);
    // Below the calculator bar: from 22% of the area's height, 75% tall, full width.
    const QSize area = m_area.viewport()->size();
    child->setGeometry(0, area.height() * 22 / 100, area.width(), area.height() * 75 / 100);
    child->show();
    m_area.setActiveSubWindow(child);
}

std::vector<CCalculatorBar*> CDesktopDocument::CalculatorBars() const {
    return m_bars;
}

bool CDesktopDocument::Holds(const QMdiSubWindow* child) const {
    return child != nullptr &&
           std::any_of(m_children.begin(), m_children.end(),
                       [child](const SChild& own) { return own.frame == child; });
}

void CDesktopDocument::Close() {
    for (const SChild& child : m_children)
        if (!child.frame.isNull()) child.frame->close();
}

// Runs once the widget's own destructor is done, so its view has left the document.
void CDesktopDocument::OnWindowGone(QObject* widget) {
    std::erase_if(m_children, [widget](const SChild& child) { return child.widget == widget; });
    std::erase(m_bars, widget);
    if (widget == m_pSpreadsheet) {
        m_pSpreadsheet = nullptr;
        Close();
    }
    if (m_children.empty()) {
        emit closed(this);
        deleteLater();
        return;
    }
    KeepCalculatorFirst();
}

void CDesktopDocument::KeepCalculatorFirst() {
    const std::vector<IDocumentView*>& views = m_pDoc->Views();
    const bool barFirst =
        !m_bars.empty() && !views.empty() && views.front() == &m_bars.front()->Form();
    if (barFirst) {
        m_pDoc->RemoveView(m_firstViewPlace);
        return;
    }
    // Every view after the first keeps its order; the spreadsheet goes last.
    IDocumentView* spreadsheet = m_pSpreadsheet ? &m_pSpreadsheet->View() : nullptr;
    m_pDoc->RemoveView(m_firstViewPlace);
    if (spreadsheet) m_pDoc->RemoveView(*spreadsheet);
    if (m_bars.empty()) m_pDoc->AddView(m_firstViewPlace);
    if (spreadsheet) m_pDoc->AddView(*spreadsheet);
}
