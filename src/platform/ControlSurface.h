#pragma once
// The control surface: the only way view logic reaches its controls. A view
// reads and writes a control's text by id, moves a control, edits a combo
// box's list and sets the input focus; the desktop program binds these to real
// widgets, and tests use the table implementation below.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct SControlRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline bool operator==(const SControlRect& a, const SControlRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

class IControlSurface {
public:
    virtual ~IControlSurface() = default;

    // Text of control id; empty for an unknown id.
    virtual std::string GetText(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;

    // Position and size of control id in the view's client area.
    virtual SControlRect GetRect(int id) const = 0;
    virtual void MoveControl(int id, const SControlRect& rect) = 0;

    // The drop-down list of combo box id. Inserting at an index out of range
    // appends; reading or deleting one out of range does nothing.
    virtual int ListCount(int id) const = 0;
    virtual std::string ListItem(int id, int index) const = 0;
    virtual void ListInsert(int id, int index, const std::string& text) = 0;
    virtual void ListDelete(int id, int index) = 0;

    virtual void SetFocus(int id) = 0;
    // Shows (on) or removes the wait cursor while a command runs.
    virtual void SetWaitCursor(bool on) = 0;

    // Selects count characters of control id's text from character first
    // (0-based; characters are the code points of the UTF-8 text), with the
    // caret at first; count 0 only places the caret. Positions past the end
    // of the text stop at its end.
    virtual void SelectText(int id, std::size_t first, std::size_t count) = 0;
    // The window's status line: what became of the last command, empty for nothing to say.
    virtual void ShowStatus(const std::string& text) = 0;
};

// A table of controls for tests: every id that is written exists from then on;
// it also counts writes so a test can tell which controls a display touched.
class CTableControlSurface : public IControlSurface {
public:
    struct SControl {
        std::string text;
        SControlRect rect;
        std::vector<std::string> list;
        int writes = 0;
        std::pair<std::size_t, std::size_t> selection;
    };

    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    SControlRect GetRect(int id) const override;
    void MoveControl(int id, const SControlRect& rect) override;
    int ListCount(int id) const override;
    std::string ListItem(int id, int index) const override;
    void ListInsert(int id, int index, const std::string& text) override;
    void ListDelete(int id, int index) override;
    void SetFocus(int id) override { m_nFocus = id; }
    void SetWaitCursor(bool on) override { m_bWaitCursor = on; }
    void SelectText(int id, std::size_t first, std::size_t count) override {
        m_controls[id].selection = {first, count};
    }
    void ShowStatus(const std::string& text) override { m_status = text; }

    int Focus() const { return m_nFocus; }
    // The last selection asked of control id (first character, count); {0, 0} when none.
    std::pair<std::size_t, std::size_t> Selection(int id) const;
    const std::string& Status() const { return m_status; }
    bool WaitCursor() const { return m_bWaitCursor; }
    int Writes(int id) const;
    void ResetWrites();
    const std::vector<std::string>& List(int id) const;

private:
    std::map<int, SControl> m_controls;
    int m_nFocus = 0;
    bool m_bWaitCursor = false;
    std::string m_status;
};
