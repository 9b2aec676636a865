/*
 * Builds the fixed-size About dialog and supplies the program icon, which is also used outside the
 * dialog. The constructor creates the widgets, wires the two buttons and places everything in a
 * grid of three columns. OK accepts the dialog, while the second button only emits
 * helpIndexRequested and leaves the dialog open, so opening the help is up to whoever connects
 * that signal.
 */
#include "ui/qt/AboutBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor kGround(0, 128, 128);
constexpr int kIconSize = 32;

QLabel* IconLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(ProgramIcon().pixmap(kIconSize, kIconSize));
    label->setAccessibleName(name);
    return label;
}

} // namespace

QIcon ProgramIcon() {
    // Qt needs this explicit registration when the resources are linked in from a static library.
    // The macro does not work inside a namespace, so this function has to stay at global scope.
    Q_INIT_RESOURCE(korvanel);
    return QIcon(QStringLiteral(":/korvanel/korvanel.png"));
}

CAboutBox::CAboutBox(QWidget* parent)
    : QDialog(parent), m_pOk(new QPushButton(QStringLiteral("OK"), this)),
      m_pGettingStarted(new QPushButton(QString::fromLatin1(kGettingStarted), this)) {
    setWindowTitle(QStringLiteral("About korvanel"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, kGround);
    setPalette(ground);

    auto* text = new QLabel(QString::fromLatin1(kAboutText), this);
    m_pOk->setDefault(true);
    m_pOk->setAccessibleName(QStringLiteral("OK"));
    m_pGettingStarted->setAccessibleName(QString::fromLatin1(kGettingStarted));
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pGettingStarted, &QPushButton::clicked, this, &CAboutBox::helpIndexRequested);

    auto* layout = new QGridLayout(this);
    layout->addWidget(IconLabel(QStringLiteral("program icon"), this), 0, 0);
    layout->addWidget(text, 0, 1);
    layout->addWidget(IconLabel(QStringLiteral("program icon"), this), 0, 2);
    layout->addWidget(m_pOk, 1, 0, 1, 3, Qt::AlignCenter);
    layout->addWidget(m_pGettingStarted, 2, 0, 1, 3, Qt::AlignCenter);
    // Ties the dialog to the layout's size hint, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
