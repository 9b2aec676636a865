#pragma once
// Control and command ids of the spreadsheet form and the view's menu items.

namespace ctl {

inline constexpr int kExpression = 111; // editable combo box with the history list
inline constexpr int kEvaluate = 3011;  // default push button
inline constexpr int kRowDim = 2025;
inline constexpr int kColDim = 2026;
inline constexpr int kSave = 3063;
inline constexpr int kContents = 2023;
inline constexpr int kFirstBlockButton = 3037; // [11]; [44] is 3052
inline constexpr int kLastBlockButton = 3052;
inline constexpr int kScalarLabel = 3053;
inline constexpr int kScalarRe = 3015;
inline constexpr int kScalarIm = 3016;
inline constexpr int kFirstRowLabel = 200; // 200..219
inline constexpr int kColumnHeader = 300;
inline constexpr int kFirstColumnLabel = 301; // 301..307
inline constexpr int kFirstCell = 500;        // 500..659

inline constexpr int kForceComplexCommand = 32775;
inline constexpr int kLongDisplayCommand = 32776;

// Cell of grid row 0..19 and grid column 0..7.
constexpr int CellId(int gridRow, int gridCol) {
    return kFirstCell + 20 * gridCol + gridRow;
}

// Id of the button of block (row 1..4, column 1..4).
constexpr int BlockButtonId(int blockRow, int blockCol) {
    return kFirstBlockButton + 4 * (blockRow - 1) + (blockCol - 1);
}

// Only the first two button columns act; the others are created disabled.
constexpr bool BlockButtonEnabled(int blockCol) {
    return blockCol <= 2;
}

} // namespace ctl
