/*
 * Runs the toolkit's file dialog for a request and returns one path, or an empty string on cancel.
 * An extra drop-down list can be built into the dialog, and its index goes back to the caller
 * through the request. In save mode a bare name is completed from the selected filter.
 */
#include "ui/qt/FileChooser.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

namespace {

// The choice as one more row of the dialog's own grid, below its file type
// row; only the toolkit's own dialog has a layout to add it to.
QComboBox* AddChoice(QFileDialog& dialog, const SFileChoice& choice) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr) return nullptr;
    auto* list = new QComboBox(&dialog);
    list->addItems(choice.items);
    list->setCurrentIndex(choice.chosen);
    list->setAccessibleName(choice.label);
    auto* label = new QLabel(choice.label, &dialog);
    label->setBuddy(list);
    // Read once before adding, since the first addWidget raises the row count and would push the
    // list one row below its label.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(list, row, 1);
    return list;
}

} // namespace

QString WithFilterExtension(const QString& path, const QString& filter) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    // Only the first pattern counts: "data" with "Text (*.csv *.tsv)" becomes data.csv.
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
    // OpenOrNew needs AnyFile, because ExistingFile would refuse a name that does not exist yet.
    dialog.setFileMode(request.mode == SFileRequest::EMode::Open ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
    if (!request.start.isEmpty()) dialog.selectFile(request.start);
    QComboBox* choice = request.pChoice != nullptr ? AddChoice(dialog, *request.pChoice) : nullptr;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    // Written only after acceptance, so cancelling leaves the caller's choice as it was. choice is
    // null if none was asked for or the dialog had no grid.
    if (choice != nullptr) request.pChoice->chosen = choice->currentIndex();
    const QString chosen = dialog.selectedFiles().constFirst();
    return save ? WithFilterExtension(chosen, dialog.selectedNameFilter()) : chosen;
}
