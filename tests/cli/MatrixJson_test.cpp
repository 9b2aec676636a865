/*
 * Checks how numbers and matrices turn into JSON text and what a reader gets back from it. Single
 * doubles go through JsonNumber, JsonLine, the parser and JsonToNumber, so writer and reader are
 * tested as a pair. Matrices go through CJsonStreamWriter, and their text is compared either
 * literally, which pins member order and number spelling, or after parsing, which compares values
 * only. The later tests cover captions that are not UTF-8, cached results with and without their
 * valid flags, and rows with a narrowed band.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>

#include "cli/MatrixJson.h"

namespace {

// Writes value as a record line and reads it back through the JSON parser.
double RoundTrip(double value) {
    CJson record;
    record["x"] = JsonNumber(value);
    const CJson parsed = CJson::parse(JsonLine(record));
    double back = 0.0;
    EXPECT_TRUE(JsonToNumber(parsed["x"], back)) << JsonLine(record);
    return back;
}

// The matrix as the console's records write it, one line of text.
std::string MatrixText(const CMatrix& matrix) {
    std::ostringstream out;
    CJsonStreamWriter(out).Matrix(matrix);
    return out.str();
}

// Fails by a parse exception if the text is not valid JSON. Parsed numbers compare by value, so 0
// matches a written -0.0 here, while MatrixText tells them apart.
CJson MatrixToJson(const CMatrix& matrix) {
    return CJson::parse(MatrixText(matrix));
}

TEST(MatrixJson, FiniteDoublesReadBackBitForBit) {
    std::vector<double> values = {0.2,
                                  1.0 / 3.0,
                                  -2.5,
                                  0.1 + 0.2,
                                  1e-300,
                                  -1e300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(),
                                  std::numeric_limits<double>::epsilon(),
                                  -0.0,
                                  123456789012345678.0};
    // Random bit patterns cover every exponent and long mantissas.
    std::mt19937_64 random(20261218);
    // The twelve fixed values count towards the 2000. Patterns that are NaN or infinite are
    // dropped, because those are written as strings and NaN payloads would not survive.
    while (values.size() < 2000) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(value);
    }
    // Bits are compared because == would accept 0.0 for -0.0 and so miss a lost sign.
    for (double value : values)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundTrip(value)),
                  std::bit_cast<std::uint64_t>(value))
            << value;
}

TEST(MatrixJson, NonFiniteValuesAreStrings) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(JsonNumber(inf), "Infinity");
    EXPECT_EQ(JsonNumber(-inf), "-Infinity");
    EXPECT_EQ(JsonNumber(std::numeric_limits<double>::quiet_NaN()), "NaN");
    // The sign of a NaN is dropped, unlike that of an infinity.
    EXPECT_EQ(JsonNumber(-std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(RoundTrip(inf), inf);
    EXPECT_EQ(RoundTrip(-inf), -inf);
    EXPECT_TRUE(std::isnan(RoundTrip(std::nan(""))));
    double ignored = 0.0;
    // Other spellings of infinity, and null, are refused rather than read as some number.
    EXPECT_FALSE(JsonToNumber(CJson("inf"), ignored));
    EXPECT_FALSE(JsonToNumber(CJson(), ignored));
}

CMatrix TwoByThree() {
    CMatrix m(2, 3, "full");
    // Element (1,1) is 11-1i. In column 0 the imaginary part is -1.0 * 0, which is -0.0, hence the
    // "-0.0" in the expected text.
    for (std::uint32_t i = 0; i < 2; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            m.SetElement(i, j, CComplex(10.0 * i + j, -1.0 * j));
    // Replaces 12-2i, so one element has a different non-finite value in each part.
    m.SetElement(1, 2, CComplex(std::numeric_limits<double>::infinity(), std::nan("")));
    m.SetCaption("two by three");
    return m;
}

TEST(MatrixJson, MatrixIsWrittenInTheRecordsForm) {
    EXPECT_EQ(MatrixText(TwoByThree()),
              R"({"rows":2,"cols":3,"re":[[0.0,1.0,2.0],[10.0,11.0,"Infinity"]],)"
              R"("im":[[-0.0,-1.0,-2.0],[-0.0,-1.0,"NaN"]],"caption":"two by three",)"
              R"("kind":"full","det":null,"cond":null,"norm1":null,"norm2":null,"normMax":null})");
    // A matrix without columns still writes one empty array per row, so the length of "re" agrees
    // with "rows".
    EXPECT_EQ(MatrixText(CMatrix(3, 0)), R"({"rows":3,"cols":0,"re":[[],[],[]],"im":[[],[],[]],)"
                                         R"("caption":"","kind":"","det":null,"cond":null,)"
                                         R"("norm1":null,"norm2":null,"normMax":null})");
}

TEST(MatrixJson, MatrixHasItsPartsRowByRow) {
    const CJson json = MatrixToJson(TwoByThree());
    EXPECT_EQ(json["rows"], 2);
    EXPECT_EQ(json["cols"], 3);
    EXPECT_EQ(json["re"], CJson::parse(R"([[0,1,2],[10,11,"Infinity"]])"));
    EXPECT_EQ(json["im"], CJson::parse(R"([[0,-1,-2],[0,-1,"NaN"]])"));
    EXPECT_EQ(json["caption"], "two by three");
    EXPECT_EQ(json["kind"], "full");
}

TEST(MatrixJson, CaptionBytesThatAreNotUtf8StillGiveAValidLine) {
    CMatrix m(1, 1);
    // Neither byte forms valid UTF-8 here: 0xe9 would need continuation bytes but a space follows,
    // and 0xff never occurs in UTF-8.
    m.SetCaption("caf\xe9 \xff");
    const std::string line = MatrixText(m);
    ASSERT_TRUE(CJson::accept(line)) << line;
    // Only the ASCII prefix is compared, which leaves open what stands in for the bad bytes.
    EXPECT_EQ(CJson::parse(line)["caption"].get<std::string>().substr(0, 3), "caf");
}

TEST(MatrixJson, CachesAreNullUnlessValid) {
    CMatrix m = TwoByThree();
    // Values without valid flags are leftovers (sentinels) and must not show.
    m.SetNorm2(9.0);
    m.SetNormMax(10.0);
    // Has to follow the two setters, so that 9 and 10 remain as values whose flags are cleared.
    m.InvalidateNorms();
    m.KeepUnverifiedResults(CComplex(5.0, -1.0), 7.0, 8.0);
    CJson json = MatrixToJson(m);
    for (const char* key : {"det", "cond", "norm1", "norm2", "normMax"})
        EXPECT_TRUE(json[key].is_null()) << key;

    // Passing each leftover back through its setter marks it valid without changing it, so 5-1i,
    // 7, 8 and 10 now appear. Norm2 gets infinity instead, to show that a cached result uses the
    // string form too.
    m.SetDeterminant(m.Determinant());
    m.SetCondition(m.Condition());
    m.SetNorm1(m.Norm1());
    m.SetNormMax(m.NormMax());
    m.SetNorm2(std::numeric_limits<double>::infinity());
    json = MatrixToJson(m);
    EXPECT_EQ(json["det"], CJson::parse("[5,-1]"));
    EXPECT_EQ(json["cond"], 7.0);
    EXPECT_EQ(json["norm1"], 8.0);
    EXPECT_EQ(json["norm2"], "Infinity");
    EXPECT_EQ(json["normMax"], 10.0);
}

TEST(MatrixJson, ElementsOutsideTheBandReadZero) {
    CMatrix m(2, 3);
    for (std::uint32_t j = 0; j < 3; ++j)
        m.Row(1).Data()[j] = CComplex(7.0, 7.0);
    // All three columns of row 1 were filled with 7+7i. A band from column 1 to column 1 leaves
    // just the middle one, so the row is written as 0, 7, 0 in both parts.
    m.Row(1).SetBand(1, 1);
    const CJson json = MatrixToJson(m);
    EXPECT_EQ(json["re"][1], CJson::parse("[0,7,0]"));
    EXPECT_EQ(json["im"][1], CJson::parse("[0,7,0]"));
}

} // namespace
