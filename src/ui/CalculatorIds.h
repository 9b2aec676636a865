#pragma once
// Control ids of the calculator bar, the Buttons menu's command ids, and the
// data the bar is built from: its buttons with their captions and groups, the
// letter boxes' starting items and the items of the Buttons menu.

#include <array>

namespace calc {

// Save U into a register.
inline constexpr int kSaveA = 2015;
inline constexpr int kSaveB = 2016;
inline constexpr int kSaveC = 2017;
inline constexpr int kSaveD = 2042;
inline constexpr int kSaveRhs = 2011;
inline constexpr int kSaveToLetter = 2044; // "--->": the letter of box kSaveLetterBox
inline constexpr int kSaveLetterBox = 3021;

// Recall a register into U.
inline constexpr int kRecallA = 2019;
inline constexpr int kRecallB = 2021;
inline constexpr int kRecallC = 2022;
inline constexpr int kRecallD = 2033;
inline constexpr int kRecallX = 2050;
inline constexpr int kRecallRhs = 2068;
inline constexpr int kRecallFromLetter = 2049; // "<---": the letter of box kRecallLetterBox
inline constexpr int kRecallLetterBox = 3022;

// Matrix operations.
inline constexpr int kIdentity = 2018;
inline constexpr int kTranspose = 2031;
inline constexpr int kInverse = 3017;
inline constexpr int kUpperHess = 2070;

// Scalar results.
inline constexpr int kDeterminant = 101;
inline constexpr int kCondition = 3065;
inline constexpr int kNorm = 2054;
inline constexpr int kButton14 = 3054; // issues nothing

// The three buttons whose caption names their command, and the substitutions.
inline constexpr int kSolve = 2037;
inline constexpr int kFactor = 2032;
inline constexpr int kEigen = 2073;
inline constexpr int kForwardSub = 3019;
inline constexpr int kBackwardSub = 3018;

// The Buttons menu.
inline constexpr int kSetSolveComplete = 32782;
inline constexpr int kSetSolvePartial = 32783;
inline constexpr int kSetSolveQR = 32785;
inline constexpr int kSetFactorLU = 32786;
inline constexpr int kSetFactorQR = 32787;
inline constexpr int kSetFactorCholesky = 32788;
inline constexpr int kSetEigenQR = 32791;
inline constexpr int kSetEigenPower = 32792;
inline constexpr int kSetFactorSvd = 32789;
inline constexpr int kSetEigenHermitian = 32793;

// Captions the Solve, Factor and Eigen buttons can carry.
inline constexpr const char* kCompletePivoting = "Complete pivoting";
inline constexpr const char* kPartialPivoting = "Partial pivoting";
inline constexpr const char* kQRFactors = "Q*R factors";
inline constexpr const char* kLUDecomposition = "L*U decomposition";
inline constexpr const char* kCholeskyFactors = "Cholesky factors";
inline constexpr const char* kQRAlgorithm = "QR algorithm";
inline constexpr const char* kPowerMethod = "Power method";
inline constexpr const char* kSingularValues = "Singular values";
inline constexpr const char* kHermitianEigen = "Hermitian eigen";

struct SButtonsMenuItem {
    int id;
    const char* submenu; // the popup the item sits in
    const char* item;    // the item's text with its mnemonic
    int buttonId;        // the button whose caption the item sets
    const char* caption; // the caption set
    const char* prompt;  // the status-bar prompt, or ""
};

// Each table below takes its size from its rows, so a row left out cannot
// leave an empty entry behind.
inline constexpr auto kButtonsMenu = std::to_array<SButtonsMenuItem>({
    {kSetSolveComplete, "Set &Solve button", "&Complete pivoting", kSolve, kCompletePivoting,
     "Solve <display> * X = RHS via Complete pivoting"},
    {kSetSolvePartial, "Set &Solve button", "&Partial pivoting", kSolve, kPartialPivoting,
     "Solve <display> * X = RHS via Partial pivoting"},
    {kSetSolveQR, "Set &Solve button", "&Q*R factors", kSolve, kQRFactors,
     "Solve <display> * X = RHS via Q*R factors"},
    {kSetFactorLU, "Set &Factor button", "&L*U Decomposition", kFactor, kLUDecomposition, ""},
    {kSetFactorQR, "Set &Factor button", "Q*R factors", kFactor, kQRFactors, ""},
    {kSetFactorCholesky, "Set &Factor button", "Cholesky factors", kFactor, kCholeskyFactors, ""},
    {kSetFactorSvd, "Set &Factor button", "&Singular value decomposition", kFactor, kSingularValues,
     ""},
    {kSetEigenQR, "Set &Eigen button", "QR algorithm", kEigen, kQRAlgorithm, ""},
    {kSetEigenPower, "Set &Eigen button", "Power Method", kEigen, kPowerMethod, ""},
    {kSetEigenHermitian, "Set &Eigen button", "&Hermitian eigensolver", kEigen, kHermitianEigen,
     ""},
});

// The groups the form lays its controls out in.
enum class EGroup { Save, Recall, Operations, Scalars, Solve, Factor, Eigen, Forward, Backward };

struct SCalculatorButton {
    int id;
    const char* caption; // the starting caption, blanks included
    EGroup group;
    // What a screen reader adds to the caption: the register saved or recalled; or "".
    const char* description = "";
};

// Every button, in reading order within its group.
inline constexpr SCalculatorButton kButtons[] = {
    {kSaveA, " A", EGroup::Save, "save the display into register A"},
    {kSaveB, " B", EGroup::Save, "save the display into register B"},
    {kSaveC, " C", EGroup::Save, "save the display into register C"},
    {kSaveD, " D", EGroup::Save, "save the display into register D"},
    {kSaveRhs, "R.H.Side", EGroup::Save, "save the display into register R"},
    {kSaveToLetter, "--->", EGroup::Save, "save the display into the register named in the box"},
    {kRecallA, " A", EGroup::Recall, "recall register A into the display"},
    {kRecallB, " B", EGroup::Recall, "recall register B into the display"},
    {kRecallC, " C", EGroup::Recall, "recall register C into the display"},
    {kRecallD, " D", EGroup::Recall, "recall register D into the display"},
    {kRecallX, " X", EGroup::Recall, "recall register X into the display"},
    {kRecallRhs, "RHS", EGroup::Recall, "recall register R into the display"},
    {kRecallFromLetter, "<---", EGroup::Recall,
     "recall the register named in the box into the display"},
    {kIdentity, "Identity", EGroup::Operations},
    {kTranspose, "Transpose", EGroup::Operations},
    {kInverse, "Inverse", EGroup::Operations},
    {kUpperHess, "Upper Hess", EGroup::Operations},
    {kDeterminant, "Determinant", EGroup::Scalars},
    {kCondition, "Condition", EGroup::Scalars},
    {kNorm, " Norm", EGroup::Scalars},
    {kButton14, "Button14", EGroup::Scalars},
    {kSolve, kPartialPivoting, EGroup::Solve},
    {kFactor, kLUDecomposition, EGroup::Factor},
    {kEigen, kPowerMethod, EGroup::Eigen},
    {kForwardSub, " X * Z = RHS", EGroup::Forward},
    {kBackwardSub, "Y * X = Z", EGroup::Backward},
};

// The static texts of the form.
inline constexpr const char* kSaveTitle = "Save----->>";
inline constexpr const char* kRecallTitle = "<<----Recall";
inline constexpr const char* kSolveText = "SOLVE <Display>*X = RHS with --->        ";
inline constexpr const char* kFactorText = "FACTOR <Display> into  -------->                    ";
inline constexpr const char* kEigenText =
    "Evaluate EIGEN Systems via  ------>                       ";
inline constexpr const char* kForwardText = "FORWARD Substitution of ----->           ";
inline constexpr const char* kBackwardText =
    "BACKWARD Substitution of ----->                           ";

// The letter boxes' starting items (both lists are kept sorted).
inline constexpr auto kSaveLetterItems =
    std::to_array<const char*>({"E", "F", "G", "H", "I", "J", "K", "O", "P", "Q"});
inline constexpr auto kRecallLetterItems =
    std::to_array<const char*>({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K",
                                "O", "P", "Q", "R", "U", "V", "W", "X", "Y", "Z"});

// Accessible names of the letter boxes.
inline constexpr const char* kSaveLetterName = "save to register";
inline constexpr const char* kRecallLetterName = "recall register";

} // namespace calc
