#pragma once
// What a control surface that draws real cells can add to the spreadsheet view:
// how wide a cell must be to show a text whole in the grid's font, and a tooltip
// per cell. A surface without these (a table of texts) keeps the display mode's fixed pitch.

#include <span>
#include <string>
#include <string_view>

class IGridPresentation {
public:
    virtual ~IGridPresentation() = default;

    // The narrowest cell width, in pixels, that shows each of texts whole.
    virtual int CellWidthShowing(std::span<const std::string_view> texts) const = 0;
    // The tooltip of control id.
    virtual void SetToolTip(int id, const std::string& text) = 0;
};
