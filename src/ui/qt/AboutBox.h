#pragma once
// The About box: the program's name and version between two program icons on
// a teal ground, OK, and "Getting Started ---", which asks for the help index.

#include <QDialog>
#include <QIcon>

class QPushButton;

inline constexpr const char* kAboutText = "KORVANEL  Version 2.01";
inline constexpr const char* kGettingStarted = "Getting Started ---";

// The program's icon, from the program's resources.
QIcon ProgramIcon();

class CAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit CAboutBox(QWidget* parent = nullptr);

    QPushButton* GettingStartedButton() const { return m_pGettingStarted; }

signals:
    // "Getting Started ---" was pressed: the help index should open.
    void helpIndexRequested();

private:
    QPushButton* m_pOk;
    QPushButton* m_pGettingStarted;
};
