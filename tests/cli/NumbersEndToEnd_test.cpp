// The numerical words at the edges, through the built program: a singular
// operand says so, NaN travels, a failed factorization keeps the caches,
// eigenvectors hold at every scale, and exported numbers read back to the
// same doubles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRunner.h"
#include "cli/MatrixJson.h"
#include "support/RowName.h"

namespace {

// The JSON record of the last of the commands run in one session, after the
// options given first; status is the exit status expected (1 when a command fails).
CJson LastRecord(const std::vector<std::string>& commands, std::vector<std::string> args = {},
                 int status = 0) {
    for (const char* option : {"--json", "--registers", "UXYZ"})
        args.push_back(option);
    for (const std::string& command : commands) {
        args.push_back("-e");
        args.push_back(command);
    }
    const CProgramRun run = RunConsoleProgramProcess(args);
    EXPECT_EQ(run.status, status) << run.err;
    const std::size_t start = run.out.rfind('\n', run.out.size() - 2);
    const std::string last = run.out.substr(start == std::string::npos ? 0 : start + 1);
    EXPECT_TRUE(CJson::accept(last)) << run.out;
    return CJson::accept(last) ? CJson::parse(last) : CJson::object();
}

// The last record of commands run after register A is read from csv.
CJson ImportedRecord(const std::vector<std::string>& commands, const std::string& csv,
                     int status = 0) {
    CScratchFolder folder;
    const std::string path = folder.Path("a.csv");
    std::ofstream(path) << csv;
    return LastRecord(commands, {"--import", "A=" + path}, status);
}

std::vector<std::string> MessageTexts(const CJson& record) {
    std::vector<std::string> texts;
    for (const CJson& message : record["messages"])
        texts.push_back(message["text"].get<std::string>());
    return texts;
}

double Number(const CJson& value) {
    double number = 0.0;
    EXPECT_TRUE(JsonToNumber(value, number)) << value.dump();
    return number;
}

const std::string kNearZeroPivot = "WARNING A near zero pivot was found in findPivot.";

struct SWordCase {
    friend void PrintTo(const SWordCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::vector<std::string> commands;
    bool bWarns; // one near-zero-pivot box with the pivot ratio, else none
};

class SingularOperandWord : public testing::TestWithParam<SWordCase> {};

TEST_P(SingularOperandWord, WarnsOnceWithItsRcondOrStaysSilent) {
    const std::vector<std::string> texts = MessageTexts(LastRecord(GetParam().commands));
    if (!GetParam().bWarns) {
        EXPECT_TRUE(texts.empty()) << texts.front();
        return;
    }
    ASSERT_EQ(texts.size(), 1u) << texts.back();
    EXPECT_EQ(texts[0].rfind(kNearZeroPivot + " rcond about ", 0), 0u) << texts[0];
}

const SWordCase kWordCases[] = {
    {"InvOfSumOfIndices", {"init(\"x+y\",3,3)", "inv(U)"}, true},
    {"PPivotOfSumOfIndices", {"init(\"1\",3,1)", ">>R", "init(\"x+y\",3,3)", "p_pivot(U,R)"}, true},
    {"CPivotOfSumOfIndices", {"init(\"1\",3,1)", ">>R", "init(\"x+y\",3,3)", "c_pivot(U,R)"}, true},
    {"QrSolveOfProductOfIndices",
     {"init(\"1\",3,1)", ">>R", "init(\"x*y\",3,3)", "qr_solve(U,R)"},
     true},
    // 1e-305 times the Hilbert matrix of order 3: cond 748.
    {"InvOfTinyHilbert", {"init(\"1e-305/(x+y-1)\",3,3)", "inv(U)"}, false},
    {"QrSolveOfTinyHilbert",
     {"init(\"1\",3,1)", ">>R", "init(\"1e-305/(x+y-1)\",3,3)", "qr_solve(U,R)"},
     false},
};

INSTANTIATE_TEST_SUITE_P(Words, SingularOperandWord, testing::ValuesIn(kWordCases), RowName());

TEST(SingularOperandWord, CondOfTheZeroMatrixIsInfinite) {
    const CJson record = LastRecord({"init(\"0\",3,3)", "cond(U)"});
    EXPECT_EQ(record["scalarLine"]["re"], "1.#INF");
    EXPECT_EQ(MessageTexts(record).front(), kNearZeroPivot);
}

// [2 3; NaN 4]: the NaN below the pivot reaches the solution and the
// determinant, with one near-zero-pivot box each.
TEST(NaNOperandWord, TravelsToTheSolutionAndTheDeterminant) {
    const std::vector<std::string> setUp = {"init(\"1\",2,1)", ">>R", "init(\"x+y\",2,2)",
                                            "set(\"0/0\",2,1)", ">>A"};
    std::vector<std::string> solve = setUp;
    solve.push_back("p_pivot(A,R)");
    const CJson solved = LastRecord(solve);
    for (const CJson& row : solved["registers"]["X"]["re"])
        EXPECT_TRUE(std::isnan(Number(row[0]))) << row.dump();
    EXPECT_EQ(MessageTexts(solved), std::vector<std::string>{kNearZeroPivot});
    std::vector<std::string> det = setUp;
    det.push_back("det(A)");
    const CJson determinant = LastRecord(det);
    EXPECT_EQ(determinant["scalarLine"]["re"], "1.#QNAN");
    EXPECT_EQ(MessageTexts(determinant), std::vector<std::string>{kNearZeroPivot});
}

// The indefinite [1 2 3; 2 1 4; 3 4 1] has determinant 20; its failed
// Cholesky factorization leaves that value shown and cached.
TEST(FailedCholeskyWord, KeepsTheDeterminantOfItsOperand) {
    // The failed factorization is a failed command: the exit status says so.
    const CJson record = ImportedRecord({"A", "det(U)", "cholesky(U)"}, "1,2,3\n2,1,4\n3,4,1\n", 1);
    EXPECT_EQ(record["scalarLine"]["re"], "20");
    EXPECT_NEAR(Number(record["registers"]["U"]["det"][0]), 20.0, 1e-13);
}

using CPlain = std::vector<std::vector<std::complex<double>>>;

CPlain PlainMatrix(const CJson& m) {
    CPlain plain(m["rows"].get<std::size_t>());
    for (std::size_t i = 0; i < plain.size(); ++i)
        for (std::size_t j = 0; j < m["cols"].get<std::size_t>(); ++j)
            plain[i].emplace_back(Number(m["re"][i][j]), Number(m["im"][i][j]));
    return plain;
}

// The largest ‖A·v − λ·v‖∞ over the columns v of vectors, λ the diagonal of
// values, over n·ε·‖A‖∞; plain std::complex loops.
double WorstEigenResidual(const CPlain& a, const CPlain& values, const CPlain& vectors) {
    const std::size_t n = a.size();
    double norm = 0.0, worst = 0.0;
    for (const auto& row : a) {
        double sum = 0.0;
        for (const std::complex<double>& e : row)
            sum += std::abs(e);
        norm = std::max(norm, sum);
    }
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t i = 0; i < n; ++i) {
            std::complex<double> r = -values[k][k] * vectors[i][k];
            for (std::size_t j = 0; j < n; ++j)
                r += a[i][j] * vectors[j][k];
            const double scaled = std::abs(r) / (n * 2.220446049250313e-16 * norm);
            if (!(scaled <= worst)) worst = scaled; // a NaN stays
        }
    return worst;
}

class ScaledEigenvectors : public testing::TestWithParam<const char*> {};

// qr_alg's vectors (register Y) are eigenvectors of the input (register X)
// at scales near both ends of the double range.
TEST_P(ScaledEigenvectors, AreEigenvectors) {
    const CJson record = LastRecord({std::string("init(\"") + GetParam() + "\",6,6)", "qr_alg(U)"});
    const CJson& registers = record["registers"];
    const double worst = WorstEigenResidual(
        PlainMatrix(registers["X"]), PlainMatrix(registers["U"]), PlainMatrix(registers["Y"]));
    EXPECT_LE(worst, 10.0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledEigenvectors,
                         testing::Values("1e305*sin(x*y+1)", "1e250*cos(x+2*y)",
                                         "1e-300*sin(x*y+1)", "1e-300*(x+y)"));

// The identity of order 4 gets four orthonormal eigenvectors and no box.
TEST(RepeatedEigenvalueWord, IdentityGetsAnOrthonormalBasis) {
    const CJson record = ImportedRecord({"A", "qr_alg(U)"}, "1,0,0,0\n0,1,0,0\n0,0,1,0\n0,0,0,1\n");
    EXPECT_TRUE(MessageTexts(record).empty());
    const CPlain v = PlainMatrix(record["registers"]["Y"]);
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) {
            std::complex<double> dot = 0.0;
            for (std::size_t k = 0; k < 4; ++k)
                dot += std::conj(v[k][i]) * v[k][j];
            EXPECT_NEAR(std::abs(dot - (i == j ? 1.0 : 0.0)), 0.0, 1e-12) << i << "," << j;
        }
}

// A Jordan block keeps its one eigenvector in both columns, with one box.
TEST(RepeatedEigenvalueWord, JordanBlockSaysItsVectorsAreDependent) {
    const CJson record = ImportedRecord({"A", "qr_alg(U)"}, "2,1\n0,2\n");
    EXPECT_EQ(
        MessageTexts(record),
        std::vector<std::string>{kNearZeroPivot + " eigenvectors dependent (repeated eigenvalue)"});
    const CPlain v = PlainMatrix(record["registers"]["Y"]);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(std::abs(v[0][k]), 1.0, 1e-12);
        EXPECT_NEAR(std::abs(v[1][k]), 0.0, 1e-7);
    }
}

struct SExportCase {
    friend void PrintTo(const SExportCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::string csv;               // what register A is read from
    std::vector<std::string> args; // after the import: how A is written to standard output
    std::string written;
};

class ExportedNumbers : public testing::TestWithParam<SExportCase> {};

// Exported texts read back finite, and by default to the same doubles.
TEST_P(ExportedNumbers, ReadBackToTheirValues) {
    const SExportCase& c = GetParam();
    CScratchFolder folder;
    const std::string path = folder.Path("a.csv");
    std::ofstream(path) << c.csv;
    std::vector<std::string> args = {"-q", "--import", "A=" + path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CProgramRun run = RunConsoleProgramProcess(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.written);
}

const std::string kExtremes = "1.7976931348623157e308,0.1\n-0,0.3333333333333333\n";

const SExportCase kExportCases[] = {
    {"ShortestByDefault",
     kExtremes,
     {"-e", ":export A -"},
     "1.7976931348623157e+308,0.1\n-0,0.3333333333333333\n"},
    {"RoundedTowardZeroWhenRoundingWouldOverflow",
     kExtremes,
     {"-e", ":export A - --digits 15"},
     "1.79769313486231e+308,0.1\n-0,0.333333333333333\n"},
    {"ExportOptionShortestByDefault",
     kExtremes,
     {"--export", "A=-"},
     "1.7976931348623157e+308,0.1\n-0,0.3333333333333333\n"},
    {"ExportOptionRoundedStaysFinite",
     kExtremes,
     {"--digits", "15", "--export", "A=-"},
     "1.79769313486231e+308,0.1\n-0,0.333333333333333\n"},
    {"ComplexNegativeZeroParts", "-0+1i,1-0i\n", {"-e", ":export A -"}, "-0+1i,1-0i\n"},
};

INSTANTIATE_TEST_SUITE_P(Texts, ExportedNumbers, testing::ValuesIn(kExportCases), RowName());

} // namespace
