#include "ui/qt/LockIndicators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace {

constexpr std::array<const char*, 3> kTexts = {"CAP", "NUM", "SCRL"};
constexpr std::array<const char*, 3> kNames = {"Caps Lock", "Num Lock", "Scroll Lock"};
constexpr std::array<int, 3> kKeys = {Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_ScrollLock};

// The keyboard's lights as the X server has them; false when there is no X server.
bool ReadKeyboardLights(std::array<bool, 3>& on);

} // namespace

CLockIndicators::CLockIndicators(QStatusBar& bar) : QObject(&bar) {
    for (std::size_t k = 0; k < m_panes.size(); ++k) {
        auto* pane = new QLabel(&bar);
        pane->setAccessibleName(QString::fromLatin1(kNames[k]));
        pane->setAlignment(Qt::AlignCenter);
        // Wide enough for its text, so the bar does not move when a lock changes.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(kTexts[k]) + 8);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        bar.addPermanentWidget(pane);
        m_panes[k] = pane;
    }
    Refresh();
    qApp->installEventFilter(this);
}

bool CLockIndicators::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Each key once: at the top-level window it comes to, before any widget.
        if (watched->isWindowType()) OnKey(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::ApplicationActivate:
        Refresh();
        break;
    default:
        break;
    }
    return false;
}

void CLockIndicators::Refresh() {
    ReadStates();
    Show();
}

void CLockIndicators::OnKey(const QKeyEvent& event) {
    if (ReadStates()) {
        Show();
        return;
    }
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) return;
    for (std::size_t k = 0; k < kKeys.size(); ++k)
        if (event.key() == kKeys[k]) m_on[k] = !m_on[k];
    Show();
}

bool CLockIndicators::ReadStates() {
    return ReadKeyboardLights(m_on);
}

void CLockIndicators::Show() {
    for (std::size_t k = 0; k < m_panes.size(); ++k) {
        m_panes[k]->setText(m_on[k] ? QString::fromLatin1(kTexts[k]) : QString());
        // A screen reader says the lock's name and then this.
        m_panes[k]->setAccessibleDescription(m_on[k] ? QStringLiteral("on")
                                                     : QStringLiteral("off"));
    }
}

// Last in the file: the X headers define names (KeyPress, None) that Qt uses.
#ifdef KORV_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace {

bool ReadKeyboardLights(std::array<bool, 3>& on) {
#ifdef KORV_HAVE_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (display == nullptr) return false;
    for (std::size_t k = 0; k < kNames.size(); ++k) {
        const Atom atom = XInternAtom(display, kNames[k], True);
        Bool lit = False;
        if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &lit, nullptr, nullptr))
            lit = False;
        on[k] = lit != False;
    }
    return true;
#else
    (void)on;
    return false;
#endif
}

} // namespace
