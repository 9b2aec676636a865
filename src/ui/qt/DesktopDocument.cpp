#include "ui/qt/DesktopDocument.h"

#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <functional>
#include <utility>

#include "document/DocumentFile.h"
#include "document/KorvDoc.h"
#include "ui/CalculatorForm.h"
#include "ui/SpreadsheetView.h"
#include "ui/TextMatrixFile.h"
#include "ui/qt/CalculatorBar.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/MdiArrange.h"
#include "ui/qt/SpreadsheetForm.h"

namespace {

// How far each document's windows start down and right of the one opened before.
constexpr int kCascadeStep = 28;

// Calls back whenever the watched widget changes size.
class CResizeWatch : public QObject {
public:
    CResizeWatch(QObject* parent, std::function<void()> onResize)
        : QObject(parent), m_onResize(std::move(onResize)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) m_onResize();
        return false;
    }

private:
    std::function<void()> m_onResize;
};

// Fits a calculator bar's window into the area's width and the band above the
// spreadsheet (22% of the area's height), and moves it back inside the area
// where it stuck out on the left or right.
void FitBarWindow(CCalculatorBar& bar, const QMdiArea& area) {
    auto* child = qobject_cast<QMdiSubWindow*>(bar.parentWidget());
    if (child == nullptr || child->isMinimized() || child->isMaximized()) return;
    const QSize frame = child->sizeHint() - bar.sizeHint();
    const QSize room = area.viewport()->size();
    bar.FitTo(QSize(room.width(), room.height() * 22 / 100) - frame);
    child->resize(child->sizeHint());
    const int x = std::clamp(child->x(), 0, std::max(0, room.width() - child->width()));
    child->move(x, std::max(0, child->y()));
}

} // namespace

CDesktopDocument::CDesktopDocument(IMessageBox& messages, CSpreadsheetShared& spreadsheetShared,
                                   CCalculatorShared& calculatorShared, QMdiArea& area,
                                   QObject* parent)
    : QObject(parent), m_messages(messages), m_spreadsheetShared(spreadsheetShared),
      m_calculatorShared(calculatorShared), m_area(area), m_progress(area.window()),
      m_pDoc(std::make_unique<CKorvDoc>(messages)) {
    m_pDoc->SetProgress(&m_progress);
    m_area.viewport()->installEventFilter(new CResizeWatch(this, [this] {
        for (CCalculatorBar* bar : m_bars)
            FitBarWindow(*bar, m_area);
        KeepSpreadsheetBelowBars();
        FitSpreadsheetForm();
    }));
}

// The windows hold views of the document: they go first.
CDesktopDocument::~CDesktopDocument() {
    m_pDoc->SetShownListener({});
    for (const SChild& child : m_children) {
        child.widget->disconnect(this);
        // A frame deletes its view first and then still has events to send:
        // this document must not see them with its view pointers gone.
        if (!child.frame.isNull()) child.frame->removeEventFilter(this);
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
    ShowWindows(path);
    return true;
}

bool CDesktopDocument::OpenImported(const std::string& path, std::string& error) {
    if (!OpenTextMatrixDocument(*m_pDoc, path, error)) return false;
    m_bImported = true;
    ShowWindows(path);
    return true;
}

void CDesktopDocument::ShowWindows(const std::string& path) {
    m_path = path;
    // Each document opened beside others starts one step further down and
    // right, back at the corner once the steps would leave too little room.
    const QSize area = m_area.viewport()->size();
    const qsizetype open = m_area.subWindowList().size();
    const int steps = std::max(1, std::min(area.width(), area.height()) / 4 / kCascadeStep);
    m_nCascade = static_cast<int>((open / 2) % steps) * kCascadeStep;
    AddCalculatorBar();
    OpenSpreadsheet();
    // Every display may follow a change: the titles show the modified mark.
    m_pDoc->SetShownListener([this] {
        UpdateTitles();
        emit shown();
    });
    UpdateTitles();
}

bool CDesktopDocument::SaveAs(const std::string& path, std::string& error, bool bReplaceReadOnly) {
    if (!SaveDocumentFile(*m_pDoc, path, error, bReplaceReadOnly)) return false;
    m_path = path;
    m_bImported = false;
    m_pDoc->MarkSaved();
    UpdateTitles();
    return true;
}

bool CDesktopDocument::Modified() const {
    return m_pDoc->Modified();
}

QString CDesktopDocument::FileName() const {
    return QFileInfo(QString::fromStdString(m_path)).fileName();
}

QString CDesktopDocument::Title() const {
    return Modified() ? FileName() + QLatin1Char('*') : FileName();
}

void CDesktopDocument::UpdateTitles() {
    // The calculator bars and the spreadsheet, numbered in the order they
    // opened once there is more than one of them.
    std::vector<QWidget*> views;
    for (const SChild& child : m_children)
        if (!child.frame.isNull() &&
            (child.widget == m_pSpreadsheet ||
             std::find(m_bars.begin(), m_bars.end(), child.widget) != m_bars.end()))
            views.push_back(child.frame->widget());
    for (std::size_t k = 0; k < views.size(); ++k)
        views[k]->setWindowTitle(views.size() > 1 ? Title() + QStringLiteral(":%1").arg(k + 1)
                                                  : Title());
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
    // A document's first bar takes the document's cascade place; a further
    // one goes where the area chooses. Its size fits the form to the area.
    child->show();
    if (m_pSpreadsheet == nullptr) child->move(m_nCascade, m_nCascade);
    UpdateTitles();
    FitBarWindow(*bar, m_area);
    m_area.setActiveSubWindow(child);
    return bar;
}

void CDesktopDocument::OpenSpreadsheet() {
    m_pSpreadsheet = new CDocumentWindow(*m_pDoc, m_messages, m_spreadsheetShared);
    m_pSpreadsheet->Start();
    QMdiSubWindow* child = AddChild(m_pSpreadsheet);
    child->installEventFilter(this);
    // Below the calculator bar, to the bottom of the area, as wide as the area
    // from the document's cascade step: the whole form shows on a 1024 x 768 screen.
    const QSize area = m_area.viewport()->size();
    const int top = BarsBottom();
    PlaceSpreadsheet(QRect(m_nCascade, top, std::max(area.width() - m_nCascade, 0),
                           std::max(area.height() - top, 0)));
    child->show(); // delivers the moves the hidden window put off
    m_bStacked = true;
    FitSpreadsheetForm();
    m_area.setActiveSubWindow(child);
}

int CDesktopDocument::BarsBottom() const {
    int bottom = m_nCascade;
    for (const CCalculatorBar* bar : m_bars)
        if (bar->parentWidget()->isVisible() && !bar->parentWidget()->isMinimized())
            bottom = std::max(bottom, bar->parentWidget()->geometry().bottom() + 1);
    return bottom;
}

// A bar refitted to a smaller area may grow taller: the spreadsheet moves down
// rather than cover it.
void CDesktopDocument::KeepSpreadsheetBelowBars() {
    if (m_pSpreadsheet == nullptr || !m_bStacked) return;
    auto* child = qobject_cast<QMdiSubWindow*>(m_pSpreadsheet->parentWidget());
    if (child == nullptr || child->isMinimized() || child->isMaximized()) return;
    const int top = BarsBottom();
    if (child->y() >= top) return;
    const int bottom = std::max(child->geometry().bottom(), top + child->minimumHeight());
    PlaceSpreadsheet(QRect(child->x(), top, child->width(), bottom - top + 1));
}

void CDesktopDocument::FitFormToHeight(int height) {
    const auto* child = qobject_cast<QMdiSubWindow*>(m_pSpreadsheet->parentWidget());
    CSpreadsheetForm& form = m_pSpreadsheet->Form();
    const int saving = form.Compact() ? CSpreadsheetForm::kCompactSaving : 0;
    form.SetCompact(LeastFrameSize(*child).height() + saving > height);
}

void CDesktopDocument::FitSpreadsheetForm() {
    if (m_pSpreadsheet == nullptr || !m_bStacked) return;
    auto* child = qobject_cast<QMdiSubWindow*>(m_pSpreadsheet->parentWidget());
    if (child == nullptr || child->isMinimized() || child->isMaximized()) return;
    const int room = m_area.viewport()->height() - BarsBottom();
    FitFormToHeight(room);
    // The window grows to its form as far as the area allows, stepping back
    // from its cascade place towards the left edge for the width it needs.
    const QSize least = LeastFrameSize(*child);
    const QSize area = m_area.viewport()->size();
    QRect place = child->geometry();
    if (place.height() < least.height())
        place.setHeight(std::max(place.height(), std::min(least.height(), room)));
    if (place.width() < least.width()) {
        const int width = std::min(least.width(), area.width());
        place =
            QRect(std::clamp(area.width() - width, 0, place.x()), place.y(), width, place.height());
    }
    if (place != child->geometry()) PlaceSpreadsheet(place);
}

void CDesktopDocument::PlaceSpreadsheet(const QRect& place) {
    m_bPlacing = true;
    m_pSpreadsheet->parentWidget()->setGeometry(place);
    m_bPlacing = false;
    m_bStacked = true;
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
    m_bClosing = true;
    for (const SChild& child : m_children)
        if (!child.frame.isNull()) child.frame->close();
}

bool CDesktopDocument::MayClose() {
    return m_bClosing || !Modified() || !m_closeCheck || m_closeCheck(*this);
}

bool CDesktopDocument::RequestClose() {
    if (!MayClose()) return false;
    Close();
    return true;
}

bool CDesktopDocument::eventFilter(QObject* watched, QEvent* event) {
    const bool spreadsheetFrame =
        m_pSpreadsheet != nullptr && watched == m_pSpreadsheet->parentWidget();
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    // Moved by the user or an arrangement: no longer stacked under its bars,
    // and the form takes the compact form only while the window is too low
    // for the whole form.
    if (spreadsheetFrame && moved && !m_bPlacing) {
        m_bStacked = false;
        const auto* child = static_cast<const QWidget*>(watched);
        if (event->type() == QEvent::Resize && !child->isMinimized())
            FitFormToHeight(child->height());
    }
    if (event->type() != QEvent::Close || !spreadsheetFrame || m_bClosing) return false;
    if (!MayClose()) {
        event->ignore();
        return true;
    }
    m_bClosing = true;
    return false;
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
    UpdateTitles();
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
