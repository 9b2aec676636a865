/*
 * Runs the main window's exchange commands on the active document, which each handler looks up
 * when its action fires; without one the command does nothing. The commands that use a file ask
 * for a path first, and an empty path means the user cancelled. Writing then settles the format or
 * extension, asks about replacing an existing file, and writes last, so giving up at an earlier
 * question leaves the disk alone. Import and Open Workspace change the registers inside
 * TakeIntoUAsStep, which makes each of them one undo step. Notes go to the status bar; errors of
 * exports and workspaces go to message boxes.
 */
#include "ui/qt/ExchangeActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

#include "document/DocumentExchange.h"
#include "document/KorvDoc.h"
#include "document/Workspace.h"
#include "exchange/MatrixExchange.h"
#include "exchange/NumberText.h"
#include "platform/MessageBox.h"
#include "ui/UndoSteps.h"
#include "ui/qt/Clipboard.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/ExpressionHistory.h"
#include "ui/qt/FileChooser.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/RegisterBrowser.h"
#include "ui/qt/ReplaceQuestion.h"
#include "ui/qt/SpreadsheetForm.h"

namespace {

constexpr int kNoteMilliseconds = 8000;

// The dialogs' lists give the choices in the order of the options' enumerators.
static_assert(std::size(kHeaderChoices) == static_cast<std::size_t>(EHeaderMode::No) + 1);
// Import and Export cast the chosen list index straight to the enumerator, so a surplus label
// would give a value past the last one. With three labels here, Pair has to be 2. Only the count
// is checked; the order must be kept by hand.
static_assert(std::size(kComplexChoices) == static_cast<std::size_t>(EComplexFormat::Pair) + 1);

// The filters of the format table, then every file.
QStringList MatrixFileFilters() {
    // The order matters when saving: the dialog starts on the first filter, and a name typed
    // without an extension gets the one of the filter selected.
    QStringList filters;
    for (const std::string& filter : ExchangeDialogFilters())
        filters << QString::fromStdString(filter);
    return filters << QStringLiteral("All files (*)");
}

// The console's message names its own options; the dialog's names the extensions.
std::string UnknownExportExtensionMessage(const QString& name) {
    return "\"" + name.toStdString() +
           "\" has no known extension: name the file .csv, .tsv or .txt for matrix text, or .mm "
           "or .mtx for Matrix Market.";
}

// The window becomes the action's parent and deletes it, so callers keep plain pointers.
QAction* NewAction(CMainWindow& window, const char* text, const char* tip) {
    auto* action = new QAction(QString::fromLatin1(text), &window);
    action->setStatusTip(QString::fromLatin1(tip));
    return action;
}

// The menu of the document menu bar that holds anchor, followed by next.
QMenu* DocumentMenuWith(CMainWindow& window, QAction* anchor, QAction* next) {
    // One action can sit in several menus, so anchor alone may not tell them apart; next must then
    // be the very next entry, and a separator between the two counts as an entry. With next null,
    // the first menu holding anchor is taken.
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        const QList<QAction*> items = menu->actions();
        const qsizetype at = items.indexOf(anchor);
        if (at >= 0 && (next == nullptr || (at + 1 < items.size() && items[at + 1] == next)))
            return menu;
    }
    return nullptr;
}

// Puts actions into menu right after anchor.
void InsertAfter(QMenu* menu, QAction* anchor, const QList<QAction*>& actions) {
    if (menu == nullptr) return;
    const QList<QAction*> items = menu->actions();
    const qsizetype at = items.indexOf(anchor);
    // Qt inserts before an action, so the entry after anchor is the reference. In a menu of Save
    // As and Print with Save As as anchor, at is 0 and the actions go before Print, in their list
    // order. When anchor is last, before is null and insertActions appends.
    QAction* before = at + 1 < items.size() ? items[at + 1] : nullptr;
    menu->insertActions(before, actions);
}

} // namespace

// The window's menus must be filled before this runs, because AddToMenus finds them by the actions
// they already hold. When no menu matches, the new actions are still connected but appear in no
// menu.
CExchangeActions::CExchangeActions(CMainWindow& window, IFileChooser& files, IMessageBox& messages)
    : QObject(&window), m_window(window), m_files(files), m_messages(messages),
      m_pImport(NewAction(window, "&Import...", "Read U from a matrix text file")),
      m_pExport(NewAction(window, "E&xport...", "Write U to a matrix text file")),
      m_pRegisters(NewAction(window, "&Registers", "Show every register of the document")),
      m_pSaveWorkspace(
          NewAction(window, "Save &Workspace...",
                    "Write every register, the scalar and the history to a .npz file")),
      m_pOpenWorkspace(
          NewAction(window, "Open Wor&kspace...",
                    "Read every register, the scalar and the history from a .npz file")) {
    connect(window.CopyAction(), &QAction::triggered, this, &CExchangeActions::Copy);
    connect(window.PasteAction(), &QAction::triggered, this, &CExchangeActions::Paste);
    connect(m_pImport, &QAction::triggered, this, &CExchangeActions::Import);
    connect(m_pExport, &QAction::triggered, this, &CExchangeActions::Export);
    connect(m_pRegisters, &QAction::triggered, this, [this] { ShowRegisters(); });
    connect(m_pSaveWorkspace, &QAction::triggered, this, &CExchangeActions::SaveWorkspace);
    connect(m_pOpenWorkspace, &QAction::triggered, this, &CExchangeActions::OpenWorkspace);
    AddToMenus();
}

void CExchangeActions::AddToMenus() {
    const SMainActions& a = m_window.Actions();
    // The document bar's File menu is the one with Print Preview after Print.
    InsertAfter(DocumentMenuWith(m_window, a.print, a.printPreview), a.saveAs,
                {m_pImport, m_pExport, m_pSaveWorkspace, m_pOpenWorkspace});
    InsertAfter(DocumentMenuWith(m_window, a.split, nullptr), a.split, {m_pRegisters});
}

void CExchangeActions::ShowNote(const QString& note) {
    // An empty note is skipped so that it does not wipe a message still on display.
    if (!note.isEmpty()) m_window.statusBar()->showMessage(note, kNoteMilliseconds);
}

void CExchangeActions::Copy() {
    if (CDesktopDocument* document = m_window.ActiveDocument())
        CopyCommand(document->Document(), m_window.focusWidget(), *QApplication::clipboard());
}

void CExchangeActions::Paste() {
    CDesktopDocument* document = m_window.ActiveDocument();
    if (document == nullptr) return;
    QString note;
    PasteCommand(document->Document(), m_window.focusWidget(), *QApplication::clipboard(), note);
    ShowNote(note);
}

void CExchangeActions::Import() {
    CDesktopDocument* document = m_window.ActiveDocument();
    if (document == nullptr) return;
    // The list starts at the choice of the previous import. The chooser writes the new index back
    // into header.chosen through the pointer in the request, so header has to live until Choose
    // returns.
    SFileChoice header{QString::fromLatin1(kHeaderChoiceLabel), {}, m_nHeaderChoice};
    for (const char* item : kHeaderChoices)
        header.items << QString::fromLatin1(item);
    const QString path = m_files.Choose({SFileRequest::EMode::Open,
                                         QString::fromLatin1(kImportTitle),
                                         MatrixFileFilters(),
                                         {},
                                         &header});
    if (path.isEmpty()) return;
    // Stored only after the cancel check, and before reading, so the choice is remembered even if
    // the import then fails.
    m_nHeaderChoice = header.chosen;
    SReadOptions options;
    options.header = static_cast<EHeaderMode>(header.chosen);
    std::string note;
    CKorvDoc& doc = document->Document();
    // The lambda fills note by reference, and the note is shown after the step has ended.
    TakeIntoUAsStep(doc, kImportStep,
                    [&] { return ImportIntoU(doc, path.toStdString(), note, options); });
    ShowNote(QString::fromStdString(note));
}

// Files are written with the shortest text that reads back to the same double.
void CExchangeActions::Export() {
    CDesktopDocument* document = m_window.ActiveDocument();
    if (document == nullptr) return;
    SFileChoice complex{QString::fromLatin1(kComplexChoiceLabel), {}, m_nComplexChoice};
    for (const char* item : kComplexChoices)
        complex.items << QString::fromLatin1(item);
    const QString path = m_files.Choose({SFileRequest::EMode::Save,
                                         QString::fromLatin1(kExportTitle),
                                         MatrixFileFilters(),
                                         {},
                                         &complex});
    if (path.isEmpty()) return;
    m_nComplexChoice = complex.chosen;
    const std::string name = path.toStdString();
    // A .mtx name chosen here is asked for Matrix Market explicitly.
    const SExchangeFormat* row = FormatOfExtension(name);
    // row is null for an extension the format table does not have. A document extension sets
    // bMarket, which skips the check for an unknown extension below and is handed to ExportFormat
    // as the explicit request.
    const bool bMarket = row != nullptr && row->bDocumentExtension;
    EMatrixFormat format = EMatrixFormat::Csv;
    std::string error;
    // Sniffed means that the name settles no format. Reading could look at the contents instead,
    // but a file still to be written has none, so the user is asked for a better name.
    if (!bMarket && FormatOfPath(name) == EMatrixFormat::Sniffed) {
        m_messages.Show(UnknownExportExtensionMessage(QFileInfo(path).fileName()), EButtons::OK);
        return;
    }
    // This comes before the replace question, so nobody agrees to overwrite a file that the export
    // then refuses. The full stop is added because these errors arrive without one, while those of
    // ExportMatrixFile are shown as they are.
    if (!ExportFormat(name, bMarket, format, error)) {
        m_messages.Show(error + ".", EButtons::OK);
        return;
    }
    const SReplaceAnswer answer = AskBeforeReplacing(m_messages, path, ExistsQuestion(path));
    if (!answer.bGoOn) return;
    SWriteOptions options;
    options.complexFormat = static_cast<EComplexFormat>(complex.chosen);
    // The answer about a read-only file travels with the call, so the writer replaces such a file
    // only if the user agreed to it.
    if (!ExportMatrixFile(document->Document().U(), name, format, options, error,
                          answer.bReplaceReadOnly))
        m_messages.Show(error, EButtons::OK);
}

namespace {

QStringList WorkspaceFilters() {
    // The filter text puts only a star before the table's extension, so that extension must carry
    // its own dot; SaveWorkspace relies on the same when it appends it.
    return {QString::fromStdString(std::string(FormatRow(EMatrixFormat::Npz).name) + " (*" +
                                   std::string(FormatRow(EMatrixFormat::Npz).extension) + ")"),
            QStringLiteral("All files (*)")};
}

// The expression box's list, first entry first.
std::vector<std::string> HistoryOf(CDesktopDocument& document) {
    // A document without a spreadsheet window has no expression box; its history is empty and the
    // workspace is saved all the same.
    std::vector<std::string> history;
    if (document.Spreadsheet() == nullptr) return history;
    const QComboBox* box = document.Spreadsheet()->Form().Expression();
    for (int k = 0; k < box->count(); ++k)
        history.push_back(box->itemText(k).toStdString());
    return history;
}

} // namespace

void CExchangeActions::SaveWorkspace() {
    CDesktopDocument* document = m_window.ActiveDocument();
    if (document == nullptr) return;
    QString path = m_files.Choose({SFileRequest::EMode::Save,
                                   QString::fromLatin1(kSaveWorkspaceTitle),
                                   WorkspaceFilters(),
                                   {}});
    if (path.isEmpty()) return;
    const QString extension =
        QString::fromStdString(std::string(FormatRow(EMatrixFormat::Npz).extension));
    // The chooser adds an extension only if the selected filter names one, so under "All files
    // (*)" the name can still be bare here. It is completed before the replace question, which
    // must ask about the file really written. A name such as run.v2 already has a suffix and stays
    // as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += extension;
    const SReplaceAnswer answer = AskBeforeReplacing(m_messages, path, ExistsQuestion(path));
    if (!answer.bGoOn) return;
    std::string error;
    // The leading colons are needed: inside the class, the plain name would find this member
    // instead of the document function.
    if (!::SaveWorkspace(document->Document(), HistoryOf(*document), path.toStdString(), error,
                         answer.bReplaceReadOnly))
        m_messages.Show(error, EButtons::OK);
}

void CExchangeActions::OpenWorkspace() {
    CDesktopDocument* document = m_window.ActiveDocument();
    if (document == nullptr) return;
    const QString path = m_files.Choose({SFileRequest::EMode::Open,
                                         QString::fromLatin1(kOpenWorkspaceTitle),
                                         WorkspaceFilters(),
                                         {}});
    if (path.isEmpty()) return;
    std::vector<std::string> history;
    std::string note;
    std::string error;
    CKorvDoc& doc = document->Document();
    // One undo step gives back every register the archive replaced.
    if (!TakeIntoUAsStep(doc, kOpenWorkspaceStep, [&] {
            return ::OpenWorkspace(doc, path.toStdString(), history, note, error);
        })) {
        // Returning here leaves the expression list untouched when the archive could not be read.
        m_messages.Show(error, EButtons::OK);
        return;
    }
    // An archive without history keeps the present list. Otherwise RestoreExpressionHistory
    // replaces the list but not the text being typed.
    if (!history.empty() && document->Spreadsheet() != nullptr) {
        QStringList entries;
        for (const std::string& entry : history)
            entries << QString::fromStdString(entry);
        RestoreExpressionHistory(*document->Spreadsheet()->Form().Expression(), entries);
    }
    ShowNote(QString::fromStdString(note));
}

CRegisterBrowser* CExchangeActions::ShowRegisters() {
    CDesktopDocument* document = m_window.ActiveDocument();
    if (document == nullptr || document->Spreadsheet() == nullptr) return nullptr;
    // The first request for a document creates a null entry here. QPointer turns null again when
    // its browser is destroyed, so an entry left behind never leads to a deleted widget and the
    // next call builds a new browser.
    QPointer<CRegisterBrowser>& browser = m_browsers[document];
    // The browser lives inside the spreadsheet window, so it goes before the document does.
    if (browser.isNull())
        browser = new CRegisterBrowser(document->Document(), document->Spreadsheet());
    // An open browser may be hidden or covered, so it is shown and brought to the front in either
    // case.
    browser->show();
    browser->raise();
    browser->activateWindow();
    return browser;
}
