/*
 * Carries out Edit Copy and Edit Paste, choosing between the line being edited and the document's
 * matrix U. Copy writes U as delimited text into a QMimeData; Paste reads text back through
 * MatrixTextOf and hands it to PasteIntoU within a TakeIntoUAsStep call. Both ask EditedLine
 * first, so a focused line edit can take the command.
 */
#include "ui/qt/Clipboard.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

#include "document/DocumentExchange.h"
#include "document/KorvDoc.h"
#include "exchange/DelimitedText.h"
#include "exchange/MatrixExchange.h"
#include "exchange/NumberText.h"
#include "ui/UndoSteps.h"

namespace {

// A cell or box being edited: a line edit that accepts typing.
QLineEdit* EditedLine(QWidget* focus) {
    // A null focus or a widget of another type makes the cast give nullptr, so callers need only
    // one test.
    auto* line = qobject_cast<QLineEdit*>(focus);
    return line != nullptr && !line->isReadOnly() ? line : nullptr;
}

// One value and no separators: text for a cell rather than a matrix.
bool IsSingleValue(const QString& text) {
    // Trimming first lets "3.5" with a trailing newline, as a spreadsheet may copy it, count as
    // one value; "1,2" does not.
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && !trimmed.contains(QLatin1Char('\n')) &&
           !trimmed.contains(QLatin1Char('\t')) && !trimmed.contains(QLatin1Char(';')) &&
           !trimmed.contains(QLatin1Char(','));
}

} // namespace

QMimeData* MatrixMimeData(const CMatrix& matrix) {
    return MatrixTextMimeData(
        QString::fromStdString(WriteDelimitedText(matrix, '\t', kExchangeDigits)));
}

QMimeData* MatrixTextMimeData(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QString::fromLatin1(kCsvMimeType), text.toUtf8());
    return data;
}

QString MatrixTextOf(const QMimeData* data) {
    if (data == nullptr) return QString();
    if (data->hasText()) return data->text();
    return QString::fromUtf8(data->data(QString::fromLatin1(kCsvMimeType)));
}

void CopyCommand(CKorvDoc& doc, QWidget* focus, QClipboard& clipboard) {
    if (QLineEdit* line = EditedLine(focus); line != nullptr && line->hasSelectedText()) {
        line->copy();
        return;
    }
    // The clipboard takes ownership of the new data.
    clipboard.setMimeData(MatrixMimeData(doc.U()));
}

bool PasteCommand(CKorvDoc& doc, QWidget* focus, const QClipboard& clipboard, QString& note) {
    note.clear();
    const QString text = MatrixTextOf(clipboard.mimeData());
    // Selected text makes any paste go to the line. Without a selection only a single value does,
    // so a matrix still reaches U while a cell is being edited.
    if (QLineEdit* line = EditedLine(focus);
        line != nullptr && (line->hasSelectedText() || IsSingleValue(text))) {
        line->paste();
        return false;
    }
    std::string said;
    const QByteArray bytes = text.toUtf8();
    const bool bPasted = TakeIntoUAsStep(doc, kPasteStep, [&] {
        return PasteIntoU(doc, std::string_view(bytes.constData(), bytes.size()), said);
    });
    note = QString::fromStdString(said);
    return bPasted;
}
