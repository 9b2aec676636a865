#include "ui/qt/ScriptDocument.h"

#include <QFileInfo>
#include <utility>

#include "document/DocumentFile.h"
#include "ui/TextMatrixFile.h"

CScriptDocument::CScriptDocument() : m_doc(m_messages) {
    m_doc.AddView(m_firstView);
}

bool CScriptDocument::Open(const std::string& filePath, const std::string& outPath,
                           const char* doing, std::string& error) {
    if (!OpenDocumentFile(m_doc, filePath, error)) {
        // A text matrix read as a Korv document gives nonsense counts: say what it is.
        if (std::string text = TextMatrixMessage(filePath); !text.empty()) error = std::move(text);
        return false;
    }
    // Writing the output over the matrix file would lose the matrix.
    const QFileInfo in(QString::fromStdString(filePath));
    const QFileInfo out(QString::fromStdString(outPath));
    if (out.exists() && in.canonicalFilePath() == out.canonicalFilePath()) {
        error = "Cannot write \"" + outPath + "\": it is the matrix file being " + doing + ".";
        return false;
    }
    return true;
}
