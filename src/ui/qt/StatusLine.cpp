/*
 * Shows a message, or the idle text when it is empty, shortened with an ellipsis; m_shown keeps
 * the whole text, so a wider label shows more again.
 */
#include "ui/qt/StatusLine.h"

#include <QFontMetrics>

CStatusLine::CStatusLine(const QString& idle, QWidget* parent)
    : QLabel(idle, parent), m_idle(idle), m_shown(idle) {
    // Ignored keeps a long text from setting the label's width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAccessibleDescription(idle);
}

void CStatusLine::ShowMessage(const QString& message) {
    m_shown = message.isEmpty() ? m_idle : message;
    setToolTip(message);
    // Its name says what it is; a reader finds what it says here.
    setAccessibleDescription(m_shown);
    Fit();
}

void CStatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void CStatusLine::Fit() {
    const QString fitted =
        fontMetrics().elidedText(m_shown, Qt::ElideRight, contentsRect().width());
    // Setting a label's text can trigger a new layout, so an unchanged one is skipped.
    if (text() != fitted) setText(fitted);
}
