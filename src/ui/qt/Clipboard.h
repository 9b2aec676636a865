#pragma once
// Matrices on the clipboard: Edit Copy puts U there as tab-separated text in
// the long display's digits (text/plain and text/csv), so it pastes into a
// spreadsheet or an editor; Edit Paste reads delimited text or Matrix Market
// into U. In a cell being edited the two commands keep their cell meaning:
// Copy with cell text selected copies that text, Paste with cell text
// selected, or of a single value, pastes into the cell.

#include <QString>

class CKorvDoc;
class CMatrix;
class QClipboard;
class QMimeData;
class QWidget;

inline constexpr const char* kCsvMimeType = "text/csv";

// The clipboard data of matrix: its tab-separated text under text/plain and text/csv.
QMimeData* MatrixMimeData(const CMatrix& matrix);
// Clipboard data of a matrix text already made, under the same two types.
QMimeData* MatrixTextMimeData(const QString& text);

// The text of clipboard data a matrix can be read from: text/plain, else text/csv.
QString MatrixTextOf(const QMimeData* data);

// Edit Copy for a document, focus the widget with the keyboard focus.
void CopyCommand(CKorvDoc& doc, QWidget* focus, QClipboard& clipboard);

// Edit Paste for a document; false when nothing was pasted into U (a refusal
// is shown through the document's message box). note receives what the
// reader said about an accepted text (a skipped header line), or "".
bool PasteCommand(CKorvDoc& doc, QWidget* focus, const QClipboard& clipboard, QString& note);
