/*
 * Runs one modal file dialog per request and returns the first selected path, or an empty string
 * if nothing was accepted.
 */
#include "ui/qt/FileChooser.h"

#include <QFileDialog>

QString CQtFileChooser::Choose(const SFileRequest& request) {
    QFileDialog dialog(m_pParent, request.title);
    dialog.setNameFilters(request.filters);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The creation and overwrite questions come from our own message boxes.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const bool save = request.mode == SFileRequest::EMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Only Open insists on an existing file. OpenOrNew looks like an open dialog but accepts a
    // name that does not exist yet, as Save does.
    dialog.setFileMode(request.mode == SFileRequest::EMode::Open ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
    if (!request.start.isEmpty()) dialog.selectFile(request.start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}
