#include "ui/qt/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "platform/MessageBox.h"
#include "ui/qt/DocumentWindow.h"

namespace {

const QString kFileFilter = QStringLiteral("Korv Files (*.mtx);;All Files (*.*)");
constexpr const char* kCannotOpen = "Cannot open the Calculator Form";

} // namespace

CMainWindow::CMainWindow(IMessageBox& messages, QWidget* parent)
    : QMainWindow(parent), m_messages(messages), m_pMdiArea(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("korvanel"));
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdiArea);
    CreateFileMenu();
    CreateViewMenu();
    CreateWindowMenu();
    // The idle text: a message (a menu item's prompt) covers it while it shows.
    statusBar()->addWidget(new QLabel(QStringLiteral("For Help, press F1")), 1);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMainWindow::UpdateActions);
    UpdateActions();
}

// Closing the children while the base class destroys them activates others;
// this part of the window is gone by then and must not hear of it.
CMainWindow::~CMainWindow() {
    m_pMdiArea->disconnect(this);
}

template <typename Command> void CMainWindow::ToActive(Command command) {
    if (CDocumentWindow* window = ActiveDocumentWindow()) (window->*command)();
}

void CMainWindow::CreateFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* newDocument = file->addAction(QStringLiteral("&New"));
    newDocument->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newDocument, &QAction::triggered, this, &CMainWindow::NewDocument);
    QAction* open = file->addAction(QStringLiteral("&Open..."));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &CMainWindow::AskOpenDocument);
    m_pClose = file->addAction(QStringLiteral("&Close"));
    connect(m_pClose, &QAction::triggered, this, &CMainWindow::CloseActiveDocument);
    // The document's save: not in the menu, Ctrl+S only.
    m_pSave = new QAction(QStringLiteral("Save"), this);
    m_pSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_pSave, &QAction::triggered, this, [this] { SaveActiveDocument(false); });
    addAction(m_pSave);
    m_pSaveAs = file->addAction(QStringLiteral("Save &As..."));
    connect(m_pSaveAs, &QAction::triggered, this, [this] { SaveActiveDocument(true); });
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    m_pSaveGrid = new QAction(QStringLiteral("Save grid"), this);
    m_pSaveGrid->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    m_pSaveGrid->setStatusTip(QStringLiteral("Store the typed cells into U"));
    connect(m_pSaveGrid, &QAction::triggered, this, [this] { ToActive(&CDocumentWindow::Save); });
    m_pToolBar = addToolBar(QStringLiteral("Toolbar"));
    m_pToolBar->addAction(open);
    m_pToolBar->addAction(m_pSaveAs);
    m_pToolBar->addAction(m_pSaveGrid);
    addAction(m_pSaveGrid);
}

void CMainWindow::CreateViewMenu() {
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* toolbar = m_pToolBar->toggleViewAction();
    toolbar->setText(QStringLiteral("&Toolbar"));
    view->addAction(toolbar);
    QAction* status = view->addAction(QStringLiteral("&Status Bar"));
    status->setCheckable(true);
    status->setChecked(true);
    connect(status, &QAction::toggled, statusBar(), &QStatusBar::setVisible);
    m_pForceComplex = view->addAction(QStringLiteral("Force Complex Display"));
    m_pForceComplex->setCheckable(true);
    m_pForceComplex->setStatusTip(
        QStringLiteral("Force the display to show a real and imaginary row"));
    connect(m_pForceComplex, &QAction::triggered, this,
            [this] { ToActive(&CDocumentWindow::ToggleForceComplex); });
    m_pLongDisplay = view->addAction(QStringLiteral("&Long Display"));
    m_pLongDisplay->setCheckable(true);
    m_pLongDisplay->setStatusTip(QStringLiteral("Display 15 decimal places"));
    connect(m_pLongDisplay, &QAction::triggered, this,
            [this] { ToActive(&CDocumentWindow::ToggleLongDisplay); });
}

void CMainWindow::CreateWindowMenu() {
    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    QAction* cascade = window->addAction(QStringLiteral("&Cascade"));
    connect(cascade, &QAction::triggered, m_pMdiArea, &QMdiArea::cascadeSubWindows);
    QAction* tile = window->addAction(QStringLiteral("&Tile"));
    connect(tile, &QAction::triggered, m_pMdiArea, &QMdiArea::tileSubWindows);
}

CDocumentWindow* CMainWindow::NewDocument() {
    auto* window = new CDocumentWindow(m_messages, m_shared);
    window->StartNew();
    // A document without a file is named by the document name and a count.
    window->setWindowTitle(QStringLiteral("Radiv%1").arg(++m_nUntitledCount));
    AddDocumentWindow(window);
    return window;
}

CDocumentWindow* CMainWindow::OpenDocument(const std::string& path) {
    auto* window = new CDocumentWindow(m_messages, m_shared);
    std::string error;
    if (!window->StartFromFile(path, error)) {
        delete window;
        m_messages.Show(error, EButtons::OK);
        m_messages.Show(kCannotOpen, EButtons::OK);
        return nullptr;
    }
    AddDocumentWindow(window);
    return window;
}

void CMainWindow::AskOpenDocument() {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), kFileFilter);
    if (!path.isEmpty()) OpenDocument(path.toStdString());
}

void CMainWindow::SaveActiveDocument(bool askForName) {
    CDocumentWindow* window = ActiveDocumentWindow();
    if (window == nullptr) return;
    QString path = QString::fromStdString(window->Path());
    if (askForName || path.isEmpty())
        path = QFileDialog::getSaveFileName(this, QString(), path, kFileFilter);
    if (path.isEmpty()) return;
    std::string error;
    if (!window->SaveToFile(path.toStdString(), error)) m_messages.Show(error, EButtons::OK);
}

void CMainWindow::AddDocumentWindow(CDocumentWindow* window) {
    QMdiSubWindow* child = m_pMdiArea->addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &CDocumentWindow::displayFlagsChanged, this, &CMainWindow::UpdateActions);
    // The spreadsheet lies below the calculator bar: from 22% of the height, 75% tall.
    const QSize area = m_pMdiArea->size();
    child->setGeometry(0, area.height() * 22 / 100, area.width(), area.height() * 75 / 100);
    child->show();
    m_pMdiArea->setActiveSubWindow(child);
    UpdateActions();
}

CDocumentWindow* CMainWindow::ActiveDocumentWindow() const {
    QMdiSubWindow* child = m_pMdiArea->activeSubWindow();
    if (child == nullptr) child = m_pMdiArea->currentSubWindow();
    return child == nullptr ? nullptr : qobject_cast<CDocumentWindow*>(child->widget());
}

void CMainWindow::CloseActiveDocument() {
    if (QMdiSubWindow* child = m_pMdiArea->currentSubWindow()) child->close();
}

void CMainWindow::UpdateActions() {
    CDocumentWindow* window = ActiveDocumentWindow();
    const bool hasDocument = window != nullptr;
    for (QAction* action :
         {m_pClose, m_pSave, m_pSaveAs, m_pForceComplex, m_pLongDisplay, m_pSaveGrid})
        action->setEnabled(hasDocument);
    m_pForceComplex->setChecked(hasDocument && window->ForceComplex());
    m_pLongDisplay->setChecked(hasDocument && window->LongDisplay());
}
