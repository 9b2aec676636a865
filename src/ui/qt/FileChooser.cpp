#include "ui/qt/FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

QString WithFilterExtension(const QString& path, const QString& filter) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch first = pattern.match(filter);
    return first.hasMatch() ? path + QLatin1Char('.') + first.captured(1) : path;
}

QString CQtFileChooser::Choose(const SFileRequest& request) {
    QFileDialog dialog(m_pParent, request.title);
    dialog.setNameFilters(request.filters);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The creation and overwrite questions come from our own message boxes.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const bool save = request.mode == SFileRequest::EMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == SFileRequest::EMode::Open ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
    if (!request.start.isEmpty()) dialog.selectFile(request.start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    return save ? WithFilterExtension(chosen, dialog.selectedNameFilter()) : chosen;
}
