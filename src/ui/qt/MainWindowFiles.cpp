// The main window's file commands: File New, Open, Save and Save As, and the
// files dropped on the window. Every open goes through OpenDocument.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "exchange/MatrixExchange.h"
#include "platform/MessageBox.h"
#include "ui/TextMatrixFile.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/FileChooser.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/RecentFiles.h"
#include "ui/qt/ReplaceQuestion.h"

namespace {

const QString kExtension = QStringLiteral(".mtx");

// One filter per document template, then every file.
QStringList FileFilters() {
    return {QStringLiteral("Korv Files (*.mtx)"), QStringLiteral("Korv Files (*.mtx)"),
            QStringLiteral("All Files (*.*)")};
}

// A name without an extension gets the one the filter promises.
QString WithExtension(const QString& path) {
    // Only the text after the last dot counts as the extension, so "run" becomes "run.mtx" while
    // "run.1" keeps its name.
    return QFileInfo(path).suffix().isEmpty() ? path + kExtension : path;
}

std::string CreateQuestion(const QString& path) {
    return QFileInfo(path).fileName().toStdString() +
           "\nThis file does not exist.\nDo you want to create it?";
}

// Asked about the chosen target before a save. A Matrix Market target gets the longer warning
// because the save changes the file's format and not just its contents; any other target gets the
// common question of ExistsQuestion.
std::string ReplaceQuestion(const QString& path) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    // Writing over a Matrix Market text turns it into a binary Korv document.
    if (IsMatrixMarketFile(path.toStdString()))
        return name + " is a Matrix Market text file.\nSaving replaces it with a Korv document, "
                      "which programs that read Matrix Market cannot read.\nDo you want to "
                      "replace it?";
    return ExistsQuestion(path);
}

// Expects at least one document: the single form reads front(), and an empty list would give the
// plural heading with no names below it.
std::string SaveChangesQuestion(const std::vector<CDesktopDocument*>& modified) {
    if (modified.size() == 1)
        return "Save the changes to " + modified.front()->FileName().toStdString() + "?";
    std::string text = "Save the changes to these documents?";
    for (const CDesktopDocument* document : modified)
        text += "\n" + document->FileName().toStdString();
    return text;
}

// The full stop is added here, so refusal has to come without one.
std::string ImportOffer(const std::string& refusal) {
    return refusal + ".\nImport it now into a new document?";
}

// The local regular files among what is dropped.
QStringList DroppedFiles(const QMimeData* data) {
    QStringList files;
    // Text or other data without URLs yields an empty list, which the drag and drop handlers below
    // take as nothing to open.
    if (data == nullptr || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QFileInfo info(url.toLocalFile());
        // Folders and paths that no longer exist are left out, so a mixed drop still opens the
        // files it holds.
        if (info.isFile()) files << info.absoluteFilePath();
    }
    return files;
}

} // namespace

CDocumentWindow* CMainWindow::FileNew() {
    SFileRequest request{SFileRequest::EMode::OpenOrNew, QString::fromLatin1(kNewFileTitle),
                         FileFilters(), QString()};
    QString path = m_files.Choose(request);
    if (path.isEmpty()) return nullptr;
    // The extension is added only when the name as typed does not exist, so an existing file
    // without a suffix can still be picked. The second test is needed because the completed name
    // may exist: typing "a" beside "a.mtx" opens "a.mtx" without asking to create it.
    if (!QFileInfo::exists(path)) path = WithExtension(path);
    if (!QFileInfo::exists(path)) {
        if (m_messages.Show(CreateQuestion(path), EButtons::YesNo) != EAnswer::Yes) return nullptr;
        QFile file(path);
        // NewOnly makes the open fail if the file has appeared since the test above, so its
        // contents are not truncated. The new file is empty and is closed at the end of this
        // block, before OpenDocument reads it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_messages.Show(kCannotOpen, EButtons::OK);
            return nullptr;
        }
    }
    return OpenDocument(path.toStdString());
}

// Compares canonical paths, so a relative path or a symbolic link finds the document already open
// on the same file.
CDesktopDocument* CMainWindow::FindDocument(const std::string& path) const {
    const QString wanted = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist. Without this return, such a path
    // would match an open document whose own file has been deleted, since both would be empty.
    if (wanted.isEmpty()) return nullptr;
    for (CDesktopDocument* document : m_documents)
        if (QFileInfo(QString::fromStdString(document->Path())).canonicalFilePath() == wanted)
            return document;
    return nullptr;
}

CDocumentWindow* CMainWindow::OpenDocument(const std::string& path) {
    std::string error;
    CDocumentWindow* opened = TryOpenDocument(path, error);
    // A null result with an empty error stays silent. That is how a declined import ends, where
    // the user has already answered a question about the file.
    if (opened == nullptr && !error.empty()) {
        m_messages.Show(error, EButtons::OK);
        m_messages.Show(kCannotOpen, EButtons::OK);
    }
    return opened;
}

// Opens several paths and gathers their errors into one message, one line for each path, where
// OpenDocument would show two boxes for each failure. An import question can still come up between
// files.
void CMainWindow::OpenHandedOver(const QStringList& paths) {
    std::string failures;
    for (const QString& path : paths) {
        std::string error;
        if (TryOpenDocument(path.toStdString(), error) == nullptr && !error.empty())
            failures += "\n" + path.toStdString() + ": " + error;
    }
    if (!failures.empty()) m_messages.Show(std::string(kCannotOpen) + failures, EButtons::OK);
    raise();
    activateWindow();
}

// Does the opening for OpenDocument and OpenHandedOver and leaves the reporting of error to them.
// A file already open is brought to the front rather than loaded again, so two documents don't
// edit the same file.
CDocumentWindow* CMainWindow::TryOpenDocument(const std::string& path, std::string& error) {
    if (CDesktopDocument* open = FindDocument(path)) {
        if (CDocumentWindow* spreadsheet = open->Spreadsheet())
            MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(spreadsheet->parent()));
        return open->Spreadsheet();
    }
    auto* document =
        new CDesktopDocument(m_messages, m_spreadsheetShared, m_calculatorShared, *MdiArea(), this);
    // The import is tried only after the normal open fails. The && chain keeps its order: the
    // question is put only if TextMatrixMessage has something to say, and OpenImported runs only
    // after a Yes.
    if (!document->Open(path, error)) {
        // A matrix written as text is no document, but Import reads it.
        const std::string textMatrix = TextMatrixMessage(path);
        const bool imported =
            !textMatrix.empty() &&
            m_messages.Show(ImportOffer(textMatrix), EButtons::YesNo) == EAnswer::Yes &&
            document->OpenImported(path, error);
        if (!imported) {
            // The document is not yet in m_documents and has no connections to this window, so it
            // can be deleted directly.
            delete document;
            // The question already said what the text file is.
            if (!textMatrix.empty()) error.clear();
            // A path that did not open leaves the recent files, also when the user declined the
            // import.
            m_pRecent->Remove(QString::fromStdString(path));
            return nullptr;
        }
    }
    // Reached only with a loaded document, so m_documents, which FindDocument searches, holds no
    // failed ones.
    m_documents.push_back(document);
    // Closing one document asks the same question as closing several, through a list of one.
    document->SetCloseCheck(
        [this](CDesktopDocument& closing) { return MayCloseModified({&closing}); });
    connect(document, &CDesktopDocument::closed, this, &CMainWindow::OnDocumentClosed);
    connect(document, &CDesktopDocument::shown, this, &CMainWindow::documentShown);
    connect(document->Spreadsheet(), &CDocumentWindow::displayFlagsChanged, this,
            &CMainWindow::UpdateActions);
    connect(document->Spreadsheet(), &CDocumentWindow::statusChanged, this,
            &CMainWindow::ShowCommandStatus);
    m_pRecent->Add(QString::fromStdString(path));
    UpdateActions();
    return document->Spreadsheet();
}

void CMainWindow::AskOpenDocument() {
    const QString path = m_files.Choose({SFileRequest::EMode::Open, QString(), FileFilters(), {}});
    if (!path.isEmpty()) OpenDocument(path.toStdString());
}

void CMainWindow::SaveActiveDocument(bool askForName) {
    if (CDesktopDocument* document = ActiveDocument()) SaveDocument(*document, askForName);
}

// Gives the name the save dialog starts with. A document that was not imported offers its own
// path; an imported one offers a .mtx name beside its source that is not taken yet.
QString CMainWindow::OfferedName(const CDesktopDocument& document) const {
    QString path = QString::fromStdString(document.Path()); // not const: returned by move
    if (!document.Imported()) return path;
    const QFileInfo source(path);
    const QString stem = source.absolutePath() + QLatin1Char('/') + source.completeBaseName();
    QString offered = stem + kExtension;
    // Importing "a.txt" offers "a.mtx" if that is free. Importing "a.mtx" finds its own source in
    // the way and offers "a-korv.mtx" at n = 1, then "a-korv2.mtx" at n = 2, and so on.
    for (int n = 1; QFileInfo::exists(offered); ++n)
        offered =
            stem + QStringLiteral("-korv") + (n > 1 ? QString::number(n) : QString()) + kExtension;
    return offered;
}

// Returns false both when the user backs out and when writing fails; MayCloseModified relies on
// this to keep the document open.
bool CMainWindow::SaveDocument(CDesktopDocument& document, bool askForName) {
    QString path = QString::fromStdString(document.Path());
    std::string existsQuestion;
    // An imported document's file is a text another program wrote: it is
    // replaced only when the user names it and says so.
    if (askForName || document.Imported()) {
        path = m_files.Choose(
            {SFileRequest::EMode::Save, QString(), FileFilters(), OfferedName(document)});
        if (path.isEmpty()) return false;
        // Completed before the comparison and the question below, so both concern the file that is
        // really written.
        path = WithExtension(path);
        // Saving under the document's own name needs no replace question. An imported document
        // does not count as owning its file, so choosing the source text again still asks.
        const bool own = !document.Imported() &&
                         QFileInfo(path).absoluteFilePath() ==
                             QFileInfo(QString::fromStdString(document.Path())).absoluteFilePath();
        if (!own) existsQuestion = ReplaceQuestion(path);
    }
    // Called for a plain save too, with an empty question, because its answer also says whether a
    // read-only file may be replaced.
    const SReplaceAnswer answer = AskBeforeReplacing(m_messages, path, existsQuestion);
    if (!answer.bGoOn) return false;
    std::string error;
    if (!document.SaveAs(path.toStdString(), error, answer.bReplaceReadOnly)) {
        m_messages.Show(error, EButtons::OK);
        return false;
    }
    m_pRecent->Add(path);
    return true;
}

// Cancel, or closing the question any other way, keeps the documents open. With Save, all_of stops
// at the first save that fails or is cancelled; documents saved before it stay saved, and the
// later ones are not tried.
bool CMainWindow::MayCloseModified(const std::vector<CDesktopDocument*>& modified) {
    switch (m_messages.Show(SaveChangesQuestion(modified), EButtons::SaveDiscardCancel)) {
    case EAnswer::Discard:
        return true;
    case EAnswer::Save:
        return std::all_of(modified.begin(), modified.end(), [this](CDesktopDocument* document) {
            return SaveDocument(*document, false);
        });
    default:
        return false;
    }
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // An event left unaccepted shows the user that the drop is refused, so a folder or a web link
    // is turned away while still being dragged.
    if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// Lets files be dropped on the child widgets of this window as well as on its bare parts.
// Returning true keeps the event from the child.
bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events for the main window itself go on to its own handlers, which would otherwise do the
    // work twice; widgets of other top-level windows, such as dialogs, are left alone.
    if (widget == nullptr || widget == this || widget->window() != this) return false;
    // Valid for the three types let through above, since QDragEnterEvent and QDragMoveEvent both
    // derive from QDropEvent.
    auto* drag = static_cast<QDropEvent*>(event);
    if (DroppedFiles(drag->mimeData()).isEmpty()) return false;
    if (type == QEvent::Drop)
        dropEvent(drag);
    else
        drag->acceptProposedAction();
    return true;
}

void CMainWindow::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    for (const QString& path : files)
        OpenDocument(path.toStdString());
}
