// numpy's .npy and .npz: files numpy wrote (tests/data/numpy) read with the
// values they hold, what is written here read back bit for bit, and the
// arrays that are no matrix refused by name.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "exchange/ExchangeFormats.h"
#include "exchange/MatrixExchange.h"
#include "exchange/NumpyArchive.h"
#include "exchange/NumpyArray.h"
#include "exchange/ZipArchive.h"
#include "support/Approx.h"
#include "support/ScratchFolder.h"

namespace {

// Checks reading and writing of .npy and .npz data, and the table that maps file extensions to
// formats. Fixture files are loaded as raw bytes, parsed, and compared with expected matrices by
// their bit patterns, so signed zeros and NaNs count. Other tests write matrices, then parse the
// bytes in memory, or alter valid bytes in one spot and expect an exact refusal. The tests share
// just the constant folder and the comparison helper, so their order does not matter.
const std::string kFixtures = KORV_TEST_DATA "/numpy/";

std::string Fixture(const std::string& name) {
    return CScratchFolder::Read(kFixtures + name);
}

// Succeeds when both matrices have the same shape and identical bits in every real and imaginary
// part. A failure names the shapes or the first differing element, counted from 1.
testing::AssertionResult SameBits(const CMatrix& a, const CMatrix& b) {
    // Shapes must be compared first: it keeps the loops within both matrices, and a 3 x 0 matrix
    // would otherwise pass as equal to a 0 x 0 one, since neither has elements to compare.
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols())
        return testing::AssertionFailure()
               << a.Rows() << "x" << a.Cols() << " for " << b.Rows() << "x" << b.Cols();
    for (std::uint32_t r = 0; r < a.Rows(); ++r)
        for (std::uint32_t c = 0; c < a.Cols(); ++c) {
            const CComplex x = a.ElementAt(r, c), y = b.ElementAt(r, c);
            // Plain == would treat -0.0 and 0.0 as equal and a NaN as different from itself, so
            // the 64-bit patterns are compared instead.
            if (std::bit_cast<std::uint64_t>(x.m_re) != std::bit_cast<std::uint64_t>(y.m_re) ||
                std::bit_cast<std::uint64_t>(x.m_im) != std::bit_cast<std::uint64_t>(y.m_im))
                return testing::AssertionFailure() << "element " << r + 1 << "," << c + 1;
        }
    return testing::AssertionSuccess();
}

TEST(NumpyFixtures, ReadWithTheirValues) {
    const CMatrixReadResult real = ReadNpy(Fixture("real_c.npy"));
    ASSERT_TRUE(real.m_bOk) << real.m_error;
    // 5e-324 is the smallest positive double and -0.0 differs from 0 in its sign bit alone, so
    // flushing or normalising either one fails here.
    EXPECT_TRUE(SameBits(real.m_matrix, FromRows({{1.5, -2.0, 0.25}, {4.0, 5e-324, -0.0}})));
    EXPECT_TRUE(real.m_matrix.IsReal());

    // Written in Fortran order: column by column.
    const CMatrixReadResult complex = ReadNpy(Fixture("complex_f.npy"));
    ASSERT_TRUE(complex.m_bOk) << complex.m_error;
    // Column by column the file holds 1+2i, 0.5, -0-3.5i, 7+8i; reading these row by row would
    // swap the two off-diagonal elements.
    EXPECT_TRUE(SameBits(complex.m_matrix, FromRows({{{1, 2}, {-0.0, -3.5}}, {{0.5, 0}, {7, 8}}})));
    EXPECT_FALSE(complex.m_matrix.IsReal());

    const CMatrixReadResult version3 = ReadNpy(Fixture("real_v3.npy"));
    ASSERT_TRUE(version3.m_bOk) << version3.m_error;
    EXPECT_TRUE(SameBits(version3.m_matrix, FromRows({{1, 2}, {3, 4}})));

    const CMatrixReadResult vector = ReadNpy(Fixture("vector.npy"));
    ASSERT_TRUE(vector.m_bOk) << vector.m_error;
    EXPECT_TRUE(SameBits(vector.m_matrix, FromRows({{1}, {2}, {3}})));
    EXPECT_EQ(vector.m_note, "The 1-D array of 3 was read as a column.");

    // numpy.savetxt of complex numbers: "(re+imj)" with "+-" for a negative part.
    const CMatrixReadResult text = ReadMatrixText(Fixture("savetxt_complex.txt"));
    ASSERT_TRUE(text.m_bOk) << text.m_error;
    // The text must give the same bits as the binary file, including the negative zero in the real
    // part of row 1, column 2.
    EXPECT_TRUE(SameBits(text.m_matrix, complex.m_matrix));
    EXPECT_EQ(text.m_note, "");
}

TEST(NumpyFixtures, ArchivesGiveTheArrayAskedFor) {
    const std::string archive = Fixture("arrays.npz");
    SReadOptions options;
    options.member = "B";
    const CMatrixReadResult b = ReadNpz(archive, options);
    ASSERT_TRUE(b.m_bOk) << b.m_error;
    EXPECT_TRUE(SameBits(b.m_matrix, ReadNpy(Fixture("complex_f.npy")).m_matrix));
    options.member = "C";
    // An unknown name is an error that lists what the archive does hold, rather than a fallback to
    // some other array.
    EXPECT_EQ(ReadNpz(archive, options).m_error,
              "the archive holds the arrays A, B and none named C");
    // Found from the bytes when the name does not say.
    EXPECT_TRUE(ReadMatrixText(archive, EMatrixFormat::Sniffed, {EHeaderMode::Auto, "A"}).m_bOk);
}

TEST(NumpyFiles, WrittenFilesReadBackBitForBit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CMatrix real = FromRows({{nan, -inf, 5e-324}, {-0.0, 1.0 / 3.0, 1e308}});
    const CMatrix complex = FromRows({{{1, -0.0}, {nan, inf}}, {{0, 1e-300}, {-2, 3}}});
    // With no elements at all, the shape in the header is the one thing that can bring back the 3
    // rows.
    const CMatrix empty(3, 0);
    for (const CMatrix* m : {&real, &complex, &empty}) {
        const std::string bytes = WriteNpy(*m);
        // The first newline ends the header, so the position after it is where the data begins.
        EXPECT_EQ((bytes.find('\n') + 1) % 64, 0u) << "the data starts on a 64-byte boundary";
        const CMatrixReadResult read = ReadNpy(bytes);
        ASSERT_TRUE(read.m_bOk) << read.m_error;
        EXPECT_TRUE(SameBits(read.m_matrix, *m));
        std::string archive, error;
        ASSERT_TRUE(WriteNpz(*m, SWriteOptions{}, archive, error)) << error;
        // No member is named here, so the archive's single array has to be found without one.
        const CMatrixReadResult unzipped = ReadNpz(archive, {});
        ASSERT_TRUE(unzipped.m_bOk) << unzipped.m_error;
        EXPECT_TRUE(SameBits(unzipped.m_matrix, *m));
    }
    EXPECT_NE(WriteNpy(real).find("'descr': '<f8'"), std::string::npos);
    // A -0 imaginary part is a bit a real array would lose.
    EXPECT_NE(WriteNpy(complex).find("'descr': '<c16'"), std::string::npos);
}

// The bytes are a std::string because they contain zero bytes, at which a C string would end.
struct Refusal {
    const char* name;
    std::string bytes;
    const char* error;
};

// A version 1.0 file that claims 10^10 elements and holds none of them.
std::string TooLargeHeader() {
    const std::string dict =
        "{'descr': '<f8', 'fortran_order': False, 'shape': (100000, 100000), }\n";
    // After the magic come the version bytes 1 and 0, then the header length as two bytes, low
    // byte first. The version needs its explicit length 2, or the string would stop at the zero.
    // The dictionary is 70 characters, so one byte holds its length and the high byte is 0; a text
    // of 256 or more would need both.
    std::string bytes(kNpyMagic);
    bytes += std::string("\x01\x00", 2);
    bytes += static_cast<char>(dict.size());
    bytes += '\0';
    return bytes + dict;
}

TEST(NumpyFiles, WhatIsNoMatrixIsRefusedByName) {
    const std::string real = WriteNpy(FromRows({{1, 2}, {3, 4}}));
    std::string version9 = real;
    // The magic takes bytes 0 to 5, so index 6 is the major version.
    version9[6] = '\x09';
    std::string structured = real;
    // The new text is one byte longer than the old while the header length stays as it was, so the
    // expected message also requires the dtype to be judged before the data bytes are counted.
    structured.replace(structured.find("'<f8'"), 5, "[('a',");
    // A 2 x 2 array of 8-byte doubles needs 32 bytes, hence 31 and 33 for one byte less or more.
    // Cutting at 20 leaves the 10 bytes up to the length field and 10 of the dictionary. TooLarge
    // carries no data, so its message shows that the element limit is checked before the data
    // size.
    const Refusal refusals[] = {
        {"Int64", Fixture("int64.npy"),
         "the array's dtype is int64 ('<i8'): only float64 and complex128 arrays are read"},
        {"ThreeD", Fixture("three_d.npy"), "a 3-dimensional array is not a matrix"},
        {"ShortData", real.substr(0, real.size() - 1),
         "the array data is 31 bytes where a 2 x 2 array needs 32"},
        {"LongData", real + "x", "the array data is 33 bytes where a 2 x 2 array needs 32"},
        {"UnknownVersion", version9, ".npy format version 9 is not known"},
        {"CutHeader", real.substr(0, 20), "the .npy header is cut short"},
        {"Structured", structured, "the array holds records (a structured dtype), not numbers"},
        {"TooLarge", TooLargeHeader(),
         "a 100000 x 100000 matrix is too large: a matrix holds at most 4194304 elements"},
    };
    for (const Refusal& refusal : refusals) {
        const CMatrixReadResult read = ReadNpy(refusal.bytes);
        EXPECT_FALSE(read.m_bOk) << refusal.name;
        EXPECT_EQ(read.m_error, refusal.error) << refusal.name;
    }
}

TEST(NumpyFiles, ADamagedArchiveIsRefused) {
    std::string archive, error;
    // The matrix ends in 2.0, stored as seven zero bytes and 0x40, which is the pattern searched
    // for below. Flipping the lowest bit gives 0x41, still a valid double, so the number itself
    // cannot reveal the damage.
    ASSERT_TRUE(WriteNpz(FromRows({{1, 2}}), SWriteOptions{}, archive, error));
    // The last element's bytes, inside the stored member: its checksum no longer holds.
    archive[archive.find("\x00\x00\x00\x00\x00\x00\x00\x40", 0, 8) + 7] ^= 0x01;
    const CMatrixReadResult read = ReadNpz(archive, {});
    EXPECT_FALSE(read.m_bOk);
    EXPECT_NE(read.m_error.find("the zip archive cannot be read"), std::string::npos)
        << read.m_error;
    // The zip signature alone, with no archive behind it, must also end in a refusal.
    EXPECT_FALSE(ReadNpz("PK\x03\x04 not really", {}).m_bOk);
}

TEST(ExchangeFormatTable, EveryExtensionOnceAndFiltersFromIt) {
    EXPECT_EQ(ExtensionList(), ".csv .tsv .txt .mm .mtx .npy .npz");
    const std::vector<std::string> filters = ExchangeDialogFilters();
    ASSERT_EQ(filters.size(), 7u);
    EXPECT_EQ(filters[0], "Matrix files (*.csv *.tsv *.txt *.mm *.mtx *.npy *.npz)");
    EXPECT_EQ(filters[4], "Matrix Market (*.mm *.mtx)");
    for (const SExchangeFormat& row : ExchangeFormats()) {
        // Comparing addresses requires the lookup to return the very row of the shared table, so a
        // repeated extension would fail at its second row. The dot in the folder name must not be
        // taken for the extension's.
        EXPECT_EQ(FormatOfExtension("dir.x/File" + AsciiLower(row.extension)), &row);
        EXPECT_EQ(FormatOfPath("UPPER" + std::string(row.extension)), row.format);
    }
    // The last dot belongs to the folder and the file itself has no extension, so no format is
    // found.
    EXPECT_EQ(FormatOfExtension("dir.csv/file"), nullptr);
}

} // namespace
