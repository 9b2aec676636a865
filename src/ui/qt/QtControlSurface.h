#pragma once
// Binds the control surface of the view logic to real widgets by control id.

#include <map>

#include "platform/ControlSurface.h"

class QWidget;

class CQtControlSurface : public IControlSurface {
public:
    // Registers widget as control id; the widget must outlive the surface's use.
    void Bind(int id, QWidget* widget) { m_widgets[id] = widget; }
    QWidget* Control(int id) const;

    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    SControlRect GetRect(int id) const override;
    void MoveControl(int id, const SControlRect& rect) override;
    int ListCount(int id) const override;
    std::string ListItem(int id, int index) const override;
    void ListInsert(int id, int index, const std::string& text) override;
    void ListDelete(int id, int index) override;
    void SetFocus(int id) override;
    void SetWaitCursor(bool on) override;

private:
    std::map<int, QWidget*> m_widgets;
};
