#pragma once
// Message boxes of the desktop program: a modal QMessageBox captioned with the
// application title.

#include "platform/MessageBox.h"

class QWidget;

class CQtMessageBox : public IMessageBox {
public:
    // parent may be nullptr; it must outlive every Show while set.
    explicit CQtMessageBox(QWidget* parent = nullptr) : m_pParent(parent) {}
    void SetParent(QWidget* parent) { m_pParent = parent; }

    EAnswer Show(const std::string& text, EButtons buttons) override;

private:
    QWidget* m_pParent;
};
