#pragma once
// A document with a spreadsheet view on a table of control texts, laid out like
// the desktop form: the first cell at (22, 118), 90 x 20, and the expression box's
// list holding the example commands.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/DocumentView.h"
#include "document/KorvDoc.h"
#include "platform/ControlSurface.h"
#include "platform/MessageBox.h"
#include "ui/ControlIds.h"
#include "ui/SpreadsheetView.h"

class SpreadsheetFixture : public ::testing::Test {
protected:
    static constexpr int kX0 = 22;
    static constexpr int kY0 = 118;
    static constexpr int kH = 20;

    // The calculator bar's place as first view, so the spreadsheet gets both directions.
    struct CFirstView : IDocumentView {
        int loads = 0;
        void UpdateData(bool store) override { loads += store ? 0 : 1; }
    };

    void SetUp() override {
        controls.MoveControl(ctl::kFirstCell, {kX0, kY0, 90, kH});
        for (const char* command : kExampleCommands)
            controls.ListInsert(ctl::kExpression, -1, command);
        doc.AddView(firstView);
        doc.OnNewDocument();
        view = std::make_unique<CcmplxMatViewLong>(doc, controls, messages, shared);
        view->OnInitialUpdate();
    }

    // Puts m into U and refreshes every view in the load direction.
    void Show(const CMatrix& m) {
        doc.U() = m;
        doc.LoadAllViews();
    }

    std::string Cell(int gridRow, int gridCol) const {
        return controls.GetText(ctl::CellId(gridRow, gridCol));
    }
    void Type(int gridRow, int gridCol, const std::string& text) {
        controls.SetText(ctl::CellId(gridRow, gridCol), text);
    }
    void TypeDimensions(const std::string& rows, const std::string& cols) {
        controls.SetText(ctl::kRowDim, rows);
        controls.SetText(ctl::kColDim, cols);
    }
    std::string RowLabel(int k) const { return controls.GetText(ctl::kFirstRowLabel + k); }

    CRecordingMessageBox messages;
    CKorvDoc doc{messages};
    CTableControlSurface controls;
    CSpreadsheetShared shared;
    CFirstView firstView;
    std::unique_ptr<CcmplxMatViewLong> view;
};

// A real rows x cols matrix whose element (i, j) is 100 (i + 1) + (j + 1).
inline CMatrix NumberedMatrix(std::uint32_t rows, std::uint32_t cols) {
    CMatrix m(rows, cols);
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint32_t j = 0; j < cols; ++j)
            m.SetElement(i, j, CComplex(100.0 * (i + 1) + (j + 1)));
    return m;
}

// The normal cell text of a whole number below 10^7: its digits and a point.
inline std::string IntegerCellText(double value) {
    return std::to_string(static_cast<long long>(value)) + ".";
}
