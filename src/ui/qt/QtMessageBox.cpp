/*
 * Shows a modal message box and turns the way it was closed into an EAnswer. Show translates the
 * button set with ButtonsOf, waits in exec(), and hands the result to AnswerOf together with the
 * same set, which decides the answer when no button was pressed.
 */
#include "ui/qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::StandardButtons ButtonsOf(EButtons buttons) {
    switch (buttons) {
    case EButtons::OK:
        return QMessageBox::Ok;
    case EButtons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case EButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case EButtons::SaveDiscardCancel:
        return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    }
    // Reached only by a value outside the cases above; the box still gets a button to close it
    // with.
    return QMessageBox::Ok;
}

EAnswer AnswerOf(int result, EButtons buttons) {
    switch (result) {
    case QMessageBox::Ok:
        return EAnswer::OK;
    case QMessageBox::Cancel:
        return EAnswer::Cancel;
    case QMessageBox::Yes:
        return EAnswer::Yes;
    case QMessageBox::No:
        return EAnswer::No;
    case QMessageBox::Save:
        return EAnswer::Save;
    case QMessageBox::Discard:
        return EAnswer::Discard;
    default:
        break;
    }
    // Closed without a button (Escape, the window's close box): the negative answer.
    switch (buttons) {
    case EButtons::YesNo:
        return EAnswer::No;
    case EButtons::OKCancel:
    case EButtons::SaveDiscardCancel:
        return EAnswer::Cancel;
    default:
        // With OK as the only button, closing the box means the same as pressing it.
        return EAnswer::OK;
    }
}

} // namespace

EAnswer CQtMessageBox::Show(const std::string& text, EButtons buttons) {
    const bool question = buttons == EButtons::YesNo || buttons == EButtons::SaveDiscardCancel;
    QMessageBox box(question ? QMessageBox::Question : QMessageBox::Warning,
                    QString::fromUtf8(kApplicationTitle), QString::fromStdString(text),
                    ButtonsOf(buttons), m_pParent);
    // A command may have set the wait cursor; the user must see a pointer to answer.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    // The arrow goes on top of Qt's stack of override cursors and is taken off after exec(), which
    // brings the wait cursor back.
    if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (waiting) QApplication::restoreOverrideCursor();
    return AnswerOf(result, buttons);
}
