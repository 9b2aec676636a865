#pragma once
// The status bar's own line: the idle text, or what the active spreadsheet has
// to say about its last command. A text longer than the line ends in an
// ellipsis instead of being cut, and never widens the window; the tooltip and
// the accessible description hold it whole.

#include <QLabel>
#include <QString>

class CStatusLine : public QLabel {
    Q_OBJECT

public:
    explicit CStatusLine(const QString& idle, QWidget* parent = nullptr);

    // Shows message, or the idle text when message is empty.
    void ShowMessage(const QString& message);
    // The text shown in full, before any ellipsis.
    const QString& Message() const { return m_shown; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    QString m_idle;
    QString m_shown;
};
