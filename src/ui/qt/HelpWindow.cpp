/*
 * Keeps one help window per owner and routes the ways into it to a page of the built-in help. The
 * F1 commands turn the focus into a topic, a topic into a page and anchor, and ShowPage hands the
 * result to the browser as a URL. The browser then asks loadResource for that URL, which looks the
 * HTML up among the pages in the program. Each change of source comes back through sourceChanged
 * to mark the matching row of the topic list. The search runs on the browser's cursor first and
 * moves to another page only after a match there is certain.
 */
#include "ui/qt/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/Help.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SpreadsheetForm.h"

namespace {

// Open looks for an existing window by this object name and the constructor sets it. If the two
// differed, each call of Open would make another window.
constexpr const char* kWindowName = "korvanel-help";
constexpr const char* kLanguageTopic = "language";
constexpr const char* kGridTopic = "grid";
constexpr const char* kUsingHelpTopic = "using-help";

// Where the focus is in window's active document: the expression box, the
// rest of the spreadsheet form (the grid, its boxes and buttons), or elsewhere.
EHelpPlace FocusPlace(const CMainWindow& window) {
    CDocumentWindow* document = window.ActiveDocumentWindow();
    QWidget* focus = QApplication::focusWidget();
    if (document == nullptr || focus == nullptr) return EHelpPlace::Elsewhere;
    // The focus may sit on a child of the expression widget, so its descendants count too. This
    // test comes before the wider one for the document, which would also accept the expression box
    // and report Spreadsheet.
    QWidget* expression = document->Form().Expression();
    if (focus == expression || expression->isAncestorOf(focus)) return EHelpPlace::ExpressionBox;
    return document->isAncestorOf(focus) ? EHelpPlace::Spreadsheet : EHelpPlace::Elsewhere;
}

QPushButton* MakeButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    return button;
}

} // namespace

CHelpBrowser::CHelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

// Only the file name of the URL is looked up, so a path before it or a fragment after it makes no
// difference. Other resource types and unknown names are left to QTextBrowser.
QVariant CHelpBrowser::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::HtmlResource)
        if (const SHelpPage* page = FindHelpPage(name.fileName().toStdString()))
            return QString::fromUtf8(page->m_html);
    return QTextBrowser::loadResource(type, name);
}

CHelpWindow::CHelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_pBrowser(new CHelpBrowser(this)),
      m_pTopics(new QListWidget(this)) {
    setObjectName(QString::fromLatin1(kWindowName));
    setWindowTitle(QStringLiteral("korvanel Help"));
    setAccessibleName(QStringLiteral("help"));
    m_pBrowser->setAccessibleName(QStringLiteral("help page"));
    m_pTopics->setAccessibleName(QStringLiteral("help topics"));
    for (const SHelpContentsEntry& entry : HelpContents()) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(QString::fromStdString(entry.m_title), m_pTopics);
        // The page name travels with the row: a click reads it to show the page, and SelectTopicOf
        // compares it with the page shown.
        item->setData(Qt::UserRole, QString::fromStdString(entry.m_page));
    }
    // Enter on a row arrives as itemActivated and a single click as itemClicked. Many styles
    // activate only on a double click, so both are connected.
    connect(m_pTopics, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    connect(m_pTopics, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    // Links, Back and Forward change the source without passing through ShowPage; listening here
    // keeps the list in step with them as well.
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, &CHelpWindow::SelectTopicOf);

    auto* back = MakeButton(QStringLiteral("Back"), this);
    auto* forward = MakeButton(QStringLiteral("Forward"), this);
    auto* contents = MakeButton(QStringLiteral("Contents"), this);
    connect(back, &QPushButton::clicked, m_pBrowser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_pBrowser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, &CHelpWindow::ShowContents);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    // There is no history yet, so both start disabled and the browser's signals enable them.
    back->setEnabled(false);
    forward->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {back, forward, contents})
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_pTopics);
    splitter->addWidget(m_pBrowser);
    // Index 1 is the browser: extra width goes to it rather than to the list.
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    layout->addWidget(CreateSearchBar());

    auto* find = new QAction(QStringLiteral("Find"), this);
    find->setShortcut(QKeySequence::Find);
    // The shortcut works from any widget of the help window, but not while the main window is
    // active. The action must also be added to this widget for the shortcut to work.
    find->setShortcutContext(Qt::WindowShortcut);
    connect(find, &QAction::triggered, this, &CHelpWindow::StartSearch);
    addAction(find);
    resize(900, 650);
    // This comes last because the list is filled and sourceChanged connected by now, so the first
    // page goes through SelectTopicOf like later ones.
    ShowContents();
}

QWidget* CHelpWindow::CreateSearchBar() {
    m_pSearchBar = new QWidget(this);
    auto* label = new QLabel(QStringLiteral("Find:"), m_pSearchBar);
    m_pSearch = new QLineEdit(m_pSearchBar);
    m_pSearch->setAccessibleName(QStringLiteral("find in help"));
    label->setBuddy(m_pSearch);
    m_pNote = new QLabel(m_pSearchBar);
    m_pNote->setAccessibleName(QStringLiteral("search result"));
    auto* layout = new QHBoxLayout(m_pSearchBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_pSearch, 1);
    layout->addWidget(m_pNote);
    connect(m_pSearch, &QLineEdit::returnPressed, this, [this] { FindNext(m_pSearch->text()); });
    m_pSearchBar->hide();
    return m_pSearchBar;
}

// Closing the window only hides it, so a later call finds the same one with its history. Without
// an owner there is nothing to search and each call makes a new window.
CHelpWindow* CHelpWindow::Open(QWidget* owner) {
    auto* window = owner ? owner->findChild<CHelpWindow*>(QString::fromLatin1(kWindowName),
                                                          Qt::FindDirectChildrenOnly)
                         : nullptr;
    if (window == nullptr) window = new CHelpWindow(owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void CHelpWindow::ShowContents() {
    ShowPage(QString::fromLatin1(kHelpContentsPage.data(), kHelpContentsPage.size()));
}

void CHelpWindow::ShowTopic(std::string_view word) {
    const std::optional<SHelpTopic> topic = HelpTopic(word);
    if (!topic) return ShowContents();
    ShowPage(QString::fromStdString(topic->m_page), QString::fromStdString(topic->m_anchor));
}

void CHelpWindow::ShowPage(const QString& page, const QString& anchor) {
    // The anchor becomes the URL's fragment, which fileName() leaves out, so the lookups in
    // loadResource and SelectTopicOf still match the bare page name.
    QUrl url(page);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    m_pBrowser->setSource(url);
}

// Setting the current row emits neither itemClicked nor itemActivated, so this does not load the
// page again. A page without a row leaves nothing selected.
void CHelpWindow::SelectTopicOf(const QUrl& source) {
    for (int row = 0; row < m_pTopics->count(); ++row)
        if (m_pTopics->item(row)->data(Qt::UserRole).toString() == source.fileName())
            return m_pTopics->setCurrentRow(row);
    m_pTopics->clearSelection();
}

void CHelpWindow::StartSearch() {
    m_pSearchBar->show();
    m_pSearch->setFocus();
    m_pSearch->selectAll();
}

QStringList CHelpWindow::PageOrder() const {
    QStringList pages{QString::fromLatin1(kHelpContentsPage.data(), kHelpContentsPage.size())};
    for (const SHelpContentsEntry& entry : HelpContents())
        pages << QString::fromStdString(entry.m_page);
    return pages;
}

// A match stays selected in the browser, so calling again with the same text moves on to the next
// one.
bool CHelpWindow::FindNext(const QString& text) {
    m_pNote->clear();
    if (text.isEmpty()) return false;
    if (m_pBrowser->find(text)) return true;
    const QStringList pages = PageOrder();
    const qsizetype current = pages.indexOf(m_pBrowser->source().fileName());
    // With 4 pages and the third shown (index 2), the steps visit 3, 0, 1 and 2. Ending on the
    // current page finds matches above the cursor. A page not in the list gives index -1, so the
    // search starts at 0.
    for (qsizetype step = 1; step <= pages.size(); ++step) {
        const QString& page = pages.at((current + step) % pages.size());
        const SHelpPage* help = FindHelpPage(page.toStdString());
        if (help == nullptr) continue;
        // The page is searched in a scratch document, so the view and the Back history change only
        // when there is a match. Parsing it first also means that text is matched, not tags.
        QTextDocument probe;
        probe.setHtml(QString::fromUtf8(help->m_html));
        if (probe.find(text).isNull()) continue;
        ShowPage(page);
        // The find below starts at the cursor, which on the last step may still stand past the
        // match in the page already shown.
        m_pBrowser->moveCursor(QTextCursor::Start);
        return m_pBrowser->find(text);
    }
    m_pNote->setText(QStringLiteral("\"%1\" is not in the help").arg(text));
    return false;
}

void OpenContextHelp(QWidget* owner, EHelpPlace place) {
    CHelpWindow* window = CHelpWindow::Open(owner);
    switch (place) {
    case EHelpPlace::ExpressionBox:
        return window->ShowTopic(kLanguageTopic);
    case EHelpPlace::Spreadsheet:
        return window->ShowTopic(kGridTopic);
    case EHelpPlace::Elsewhere:
        return window->ShowContents();
    }
}

void ConnectHelpCommands(CMainWindow& window) {
    const auto contents = [&window] { CHelpWindow::Open(&window)->ShowContents(); };
    QObject::connect(window.HelpIndexAction(), &QAction::triggered, &window, contents);
    QObject::connect(window.HelpContentsAction(), &QAction::triggered, &window, contents);
    QObject::connect(window.UsingHelpAction(), &QAction::triggered, &window,
                     [&window] { CHelpWindow::Open(&window)->ShowTopic(kUsingHelpTopic); });
    // FocusPlace runs as an argument, before OpenContextHelp activates the help window. Asked
    // afterwards, the focus could already have left the document.
    for (QAction* action : {window.HelpAction(), window.ContextHelpAction()})
        QObject::connect(action, &QAction::triggered, &window,
                         [&window] { OpenContextHelp(&window, FocusPlace(window)); });
}
