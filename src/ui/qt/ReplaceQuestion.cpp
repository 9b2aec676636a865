#include "ui/qt/ReplaceQuestion.h"

#include <QFileInfo>

#include "platform/MessageBox.h"
#include "platform/WholeFile.h"

std::string ExistsQuestion(const QString& path) {
    return QFileInfo(path).fileName().toStdString() +
           " already exists.\nDo you want to replace it?";
}

SReplaceAnswer AskBeforeReplacing(IMessageBox& messages, const QString& path,
                                  const std::string& existsQuestion) {
    const QString name = QFileInfo(path).fileName();
    if (IsReadOnlyFileRootMayReplace(path.toStdString())) {
        const bool yes =
            messages.Show(name.toStdString() + " is read-only.\nDo you want to replace it?",
                          EButtons::YesNo) == EAnswer::Yes;
        return {yes, yes};
    }
    if (existsQuestion.empty() || !QFileInfo::exists(path)) return {};
    return {messages.Show(existsQuestion, EButtons::YesNo) == EAnswer::Yes, false};
}
