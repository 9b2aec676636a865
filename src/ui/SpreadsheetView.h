#pragma once
// The spreadsheet view of a document: the display register U seen through a
// 20 x 8 grid of edit cells one block at a time, the expression box with its
// history list, the dimension boxes, Save and Evaluate, the contents box and
// the scalar boxes. All of it talks to the controls through IControlSurface,
// so the logic runs and is tested without a window system.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "document/CommandOutcome.h"
#include "document/DocumentView.h"
#include "language/CommandCheck.h"
#include "language/ScalarEvaluator.h"
#include "matrix/Complex.h"
#include "matrix/Matrix.h"
#include "matrix/Warnings.h"
#include "ui/DisplayFormat.h"
#include "ui/GridBlocks.h"

class CKorvDoc;
class IControlSurface;
class IGridPresentation;
class IMessageBox;

// The example commands the expression box's list starts with, in order.
inline constexpr std::array<const char*, 13> kExampleCommands = {
    "init(\"x+y^x\",5,5)",
    "init(\"x+i(y^x)\",5,5)",
    "init(\"x\",5,1)",
    "init(\"1/(x+y-1)\",8,8)",
    "p_pivot(U,R)",
    "lu_decomp(U)",
    "qr_alg(U)",
    "rows(1..3)",
    "A%+B",
    "A$+B",
    "@1/5",
    "elmrowop(2,1,1/4)",
    "@sin(exp(ln(10)))^2+cos(sqrt(100))^2",
};

inline constexpr const char* kHistorySeparator = "--------------------------------";
inline constexpr const char* kSaveCommand = ">>U";
inline constexpr const char* kNotAnUnsignedMessage = "Please enter a positive integer.";
inline constexpr const char* kRowLimitMessage = "Row dimension cannot exceed 40 rows";
inline constexpr const char* kColLimitMessage = " Col dimension cannot exceed 16 columns";
// Asked (Save / Discard / Cancel) before a block button replaces typed cells;
// the block's name follows.
inline constexpr const char* kTypedCellsQuestion =
    "The typed cells are not stored in U yet.\nSave them into U before showing block ";

// State every spreadsheet view of one program shares: the history separator is
// inserted once, the first display clears the whole grid, and the clearing rule
// remembers whether the last display (of any view) was long, and the views'
// warnings share one reporter whose count is never reset. The program owns one
// and hands it to each view.
struct CSpreadsheetShared {
    bool s_bSeparatorPending = true;
    bool s_bFirstDisplay = true;
    bool s_bPrevLongDisplay = false;
    CWarningReporter s_viewReporter;
};

class CcmplxMatViewLong : public IDocumentView {
public:
    // Adds itself to doc's views; controls, messages and shared outlive the view.
    CcmplxMatViewLong(CKorvDoc& doc, IControlSurface& controls, IMessageBox& messages,
                      CSpreadsheetShared& shared);
    ~CcmplxMatViewLong() override;
    CcmplxMatViewLong(const CcmplxMatViewLong&) = delete;
    CcmplxMatViewLong& operator=(const CcmplxMatViewLong&) = delete;

    // The exchange: every refresh of the view, in the direction store gives.
    void UpdateData(bool store) override;
    // The first display of a new window.
    void OnInitialUpdate() { UpdateData(false); }

    // Command handlers. A typed cell or Re box text that does not read whole
    // stops either before anything is stored: the message names the control,
    // which gets the focus with the text not understood selected.
    void OnEvaluate();
    void OnSave();
    // A block button: block row 1..4, block column 1..2; other blocks do nothing.
    // Typed cells not yet stored are asked about first: Save stores them (as
    // the Save button does), Discard drops them, Cancel stays on the block.
    void OnBlock(std::uint32_t blockRow, std::uint32_t blockCol);
    // The button of control id, when it is one of the eight that act.
    void OnBlockButton(int id);
    void OnForceComplex();
    void OnLongDisplay();

    bool ForceComplex() const { return m_bForceComplex; }
    bool LongDisplay() const { return m_bLongDisplay; }

    // The view's copies, as the last exchange left them.
    const std::string& Expression() const { return m_expression; }
    // The block shown: block row 1..4, block column 1..2.
    std::uint32_t BlockRow() const { return m_nBlockRow; }
    std::uint32_t BlockCol() const { return m_nBlockCol; }
    // The grid rows one matrix row takes: 1 for a real display, 2 for a complex one.
    std::uint32_t RowsPerElement() const { return m_nRowsPerElement; }
    // The matrix row (1-based) in the block's first grid row.
    std::uint32_t FirstRow() const { return m_nFirstRow; }
    // The grid rows and columns the last display filled with U's elements.
    std::uint32_t FilledGridRows() const { return m_nFilledGridRows; }
    std::uint32_t FilledGridCols() const { return m_nFilledGridCols; }
    // The dimension boxes' values.
    std::uint32_t DimensionRows() const { return m_nRows; }
    std::uint32_t DimensionCols() const { return m_nCols; }
    // The value the scalar boxes show.
    const CComplex& ScalarValue() const { return m_scalarValue; }
    // A cell holds text the user typed over what the last display wrote.
    bool HasTypedCells() const;
    // Save is under way: its exchanges leave the expression box alone.
    bool SavingGrid() const { return m_bSaveGrid; }
    // The last command from the expression box was refused and nothing has run
    // since: the box keeps the text the user typed through every refresh.
    bool KeepsRefusedText() const { return m_bRefusalPending; }

private:
    // U does not fit the display (U is kept and its reachable part shown).
    bool TooLargeForDisplay() const;
    // Loads every view after this view changed its block or a display flag.
    void RefreshOwnDisplay();
    // The history list of the expression box, at every exchange.
    void UpdateHistory();
    // Stores the view's data, runs m_expression and tells what became of it.
    void RunExpression();
    void ShowOutcome(const SCommandOutcome& outcome);
    void ShowStatus(const std::string& text);

    // A typed text that does not read whole: the control it is in and why.
    struct STypedFault {
        int m_nId = 0;
        std::string m_place; // the control as the user sees it: "Cell row 2, column 3"
        SCommandFault m_fault;
    };
    // The first such text in the Re box, then (withGrid) in the cells Save would
    // read, in reading order; nothing when every text reads whole.
    std::optional<STypedFault> FindTypedFault(bool withGrid) const;
    std::optional<STypedFault> FindCellFault(std::uint32_t rows, std::uint32_t cols) const;
    std::optional<SCommandFault> TypedScalarFault(const std::string& text) const;
    // Shows the first typed fault, if any, and selects it; true when there was one.
    bool ReportTypedFault(bool withGrid);
    // "Cell row 2, column 3, character 2: <why>"
    static std::string TypedFaultText(const STypedFault& fault);

    // Loading the grid from U (the load direction).
    void LoadGrid();
    CGridBlock ComputeBlock(const CMatrix& u) const;
    void FillCells(const CMatrix& u, const CGridBlock& block, const CGridGeometry& geometry);
    void ClearCells(const CGridBlock& block, const CGridGeometry& geometry);
    void WriteLabels(const CGridBlock& block, const CGridGeometry& geometry);
    void WriteScalarLine();
    void ShowNumber(int id, double value, const CGridRect& rect);
    // The width that shows the widest number text of the display mode, 0 when unknown.
    int FittingCellWidth() const;

    // Storing the grid into U (the store direction); false when the exchange stops.
    bool StoreGrid();
    void StoreScalar();
    bool ReadDimensions();
    void ReadGridBlock();
    // A typed number: the text evaluated by the view's scalar evaluator at x = y = z = 1.
    CComplex EvaluateTypedNumber(const std::string& text);
    // The value of a cell's text: the displayed part while the text is the one the
    // last display wrote there, else the text evaluated (empty reads as zero).
    CComplex ReadCellPart(int id, double shownPart);
    // Cell id still holds the text the last display wrote into it.
    bool IsAsShown(int id, const std::string& text) const;
    // Before the block changes: true when the typed cells were stored or
    // dropped as the user chose, false to stay.
    bool SettleTypedCells(std::uint32_t blockRow, std::uint32_t blockCol);
    // Puts back what the last display wrote into every typed cell.
    void DropTypedCells();

    std::uint32_t m_nFirstCol = 1;
    std::uint32_t m_nFirstRow = 1;
    std::array<std::uint32_t, kGridRows> m_rowLabels{};
    std::uint32_t m_nMaxRows = kMaxDisplayRows;
    std::uint32_t m_nMaxCols = kMaxDisplayCols;
    CScalarEvaluator m_evaluator;
    CComplex m_scalarValue;
    std::int32_t m_nDigits = kCellDigits;
    CMatrix m_grid{kGridRows, kGridCols};
    CMatrix m_prevGrid{m_grid};
    std::uint32_t m_nBlockRow = 1;
    std::uint32_t m_nBlockCol = 1;
    std::uint32_t m_nRows = 3;
    std::uint32_t m_nCols = 1;
    std::uint32_t m_nRowsPerElement = 1;
    std::uint32_t m_nFilledGridRows = 0; // see FilledGridRows
    std::uint32_t m_nFilledGridCols = 0;
    std::string m_expression;
    std::string m_contents = "Initial Matrix";
    bool m_bStoring = false;
    bool m_bForceComplex = false;
    bool m_bLongDisplay = false;
    bool m_bSaveGrid = false;
    bool m_bRefusalPending = false;  // see KeepsRefusedText
    std::string m_refusedText;       // the text refused, while m_bRefusalPending
    bool m_bHistoryInserted = false; // the last exchange put m_expression into the list
    bool m_bStatusShown = false;     // the status line holds a message of this view
    CScalarLineFlags m_show;         // m_bShowDeterminant, m_bShowCondition, m_bShowNorm

    // The text the last display wrote into each cell; empty where it wrote none
    // (cleared cells and cells it left alone). Save keeps the full value of a cell
    // whose text is unchanged, since its text is only a rounding of that value.
    std::array<std::string, kGridRows * kGridCols> m_shownText;
    std::array<bool, kGridRows * kGridCols> m_shown{};
    // The Re box's text as the last display wrote it: only a text typed over it is checked.
    std::string m_shownScalarText;

    CKorvDoc& m_doc;
    IControlSurface& m_controls;
    IGridPresentation* m_pPresentation; // the surface's cell widths and tooltips, if it has them
    IMessageBox& m_messages;
    CSpreadsheetShared& m_shared;
    bool m_bPaging = false; // the refresh running is this view's own block or flag change
};
