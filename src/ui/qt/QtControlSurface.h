#pragma once
// Binds the control surface of the view logic to real widgets by control id.

#include <QString>
#include <array>
#include <functional>
#include <map>

#include "platform/ControlSurface.h"
#include "ui/GridPresentation.h"

class QLineEdit;
class QWidget;

// The width inside edit that shows text: its contents less the frame, the
// text margins and the edit's own margin on either side.
int EditTextWidth(const QLineEdit& edit);

// The index in text (UTF-16 code units) of the character after the first
// characters code points; the end of text when it has fewer.
int Utf16Index(const QString& text, std::size_t characters);

class CQtControlSurface : public IControlSurface, public IGridPresentation {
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
    // In a line edit or an editable combo box's edit.
    void SelectText(int id, std::size_t first, std::size_t count) override;
    // Handed to the sink, when one is set.
    void ShowStatus(const std::string& text) override;
    void SetStatusSink(std::function<void(const QString&)> sink) { m_statusSink = std::move(sink); }

    // Measured on the first cell of the grid in the font it has now.
    int CellWidthShowing(std::span<const std::string_view> texts) const override;
    void SetToolTip(int id, const std::string& text) override;

private:
    // The last widths measured, by the texts' address and the font they were
    // measured in: every display asks again, and the answer changes only with the font.
    struct SMeasured {
        const void* texts = nullptr;
        QString font;
        int width = 0;
    };
    mutable std::array<SMeasured, 2> m_measured;
    std::map<int, QWidget*> m_widgets;
    std::function<void(const QString&)> m_statusSink;
};
