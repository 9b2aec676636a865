/*
 * Tests FileMatrix, the record behind a matrix file, without a document around it. Written records
 * are compared with images built byte by byte, so a mistake shared by the writer and the reader
 * cannot hide. For reading, a record filled with recognizable values is given damaged or shortened
 * input: a refused read must keep those values, and an accepted one must replace them with the
 * file's fields or the defaults.
 */
#include "document/FileMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "document/ByteArchive.h"
#include "document/FileImage.h"
#include "support/RowName.h"

namespace {
// A record filled with values no file below holds, to see that failures keep it.
FileMatrix Prefilled() {
    FileMatrix record;
    record.SetSize(1, 1);
    record.SetElement(0, 0, CComplex(99, 98));
    record.m_nRealFlag = 1;
    record.m_det = CComplex(5, 6);
    record.m_norm1 = 11;
    record.m_cond = 12;
    record.m_caption = "before";
    return record;
}

// Looks for the values set by Prefilled, including the 1 x 1 size, so a failed read that had
// already resized the record is noticed too.
void ExpectPrefilled(const FileMatrix& record) {
    EXPECT_EQ(record.m_nRows, 1u);
    EXPECT_EQ(record.m_nCols, 1u);
    EXPECT_EQ(record.Real(0, 0), 99);
    EXPECT_EQ(record.Imag(0, 0), 98);
    EXPECT_EQ(record.m_nRealFlag, 1u);
    EXPECT_EQ(record.m_caption, "before");
}
} // namespace

TEST(FileMatrixWrite, OneByOneRealTwoIsTheSeventyOneByteLayout) {
    FileMatrix record;
    record.SetSize(1, 1);
    record.SetElement(0, 0, CComplex(2, 0));
    record.m_nRealFlag = 1;
    CByteArchive archive;
    record.Write(archive);
    Image expected;
    expected.U32(1).U32(1).F64(2).F64(0).U32(1);
    // These are the defaults of a new record, in file order: determinant real and imaginary part,
    // norm, condition.
    expected.F64(-123456.0).F64(-123456.0).F64(-123456.0).F64(-123456.0);
    expected.U32(0).ShortText("").U32(0).ShortText("").ShortText("");
    EXPECT_EQ(archive.Buffer().size(), 71u);
    EXPECT_EQ(archive.Buffer(), expected.bytes);
    EXPECT_EQ(record.FileBytes(), 71u);
}

TEST(FileMatrixWrite, FileBytesMatchesWhatIsWrittenForEveryPrefixForm) {
    // The lengths cover the 1-, 3- and 7-byte prefixes. A 3 x 2 record with an empty caption takes
    // 151 bytes; with 255 characters it takes 151 + 2 + 255 = 408, because the prefix grows by
    // two.
    for (std::size_t length : {0u, 254u, 255u, 65533u, 65534u, 70000u}) {
        FileMatrix record;
        record.SetSize(3, 2);
        record.m_caption.assign(length, 'c');
        CByteArchive archive;
        record.Write(archive);
        EXPECT_EQ(record.FileBytes(), archive.Buffer().size()) << length;
    }
}

TEST(FileMatrixRead, ReadsEveryFieldOfASmallFileAndIgnoresTrailingBytes) {
    Image image = SmallFile();
    image.Raw({0xDE, 0xAD, 0xBE, 0xEF, 0xFF});
    CByteArchive archive(image.bytes);
    FileMatrix record;
    std::string error;
    ASSERT_TRUE(record.Read(archive, error)) << error;
    EXPECT_EQ(record.m_nRows, 2u);
    EXPECT_EQ(record.m_nCols, 2u);
    // Real parts are stored together, row by row, and the imaginary parts follow: the reals 1, 2,
    // 3, 4 put 2 at (0, 1) and 3 at (1, 0).
    EXPECT_EQ(record.Real(0, 1), 2);
    EXPECT_EQ(record.Real(1, 0), 3);
    EXPECT_EQ(record.Imag(1, 1), -4);
    EXPECT_EQ(record.m_nRealFlag, 0u);
    EXPECT_EQ(record.m_det, CComplex(7, 8));
    EXPECT_EQ(record.m_norm1, 9);
    EXPECT_EQ(record.m_cond, 10);
    EXPECT_EQ(record.m_caption, "ab");
}

TEST(FileMatrixRead, WriteThenReadGivesTheRecordBackAtTheLimits) {
    FileMatrix record;
    record.SetSize(kFileMaxRows, kFileMaxCols);
    // r * 100 + c is different for each element because there are fewer than 100 columns; the last
    // one is 7939. A swap of rows and columns cannot go unseen.
    for (std::uint32_t r = 0; r < kFileMaxRows; ++r)
        for (std::uint32_t c = 0; c < kFileMaxCols; ++c)
            record.SetElement(r, c, CComplex(r * 100.0 + c, -(c * 0.5)));
    // The space after \xFC also ends the escape; a letter such as c directly behind it would be
    // taken as another hex digit.
    record.m_caption = "\xE4\xF6\xFC caption \xFF\x80";
    record.m_nRealFlag = 0;
    CByteArchive archive;
    record.Write(archive);
    CByteArchive reader(archive.Buffer());
    FileMatrix back;
    std::string error;
    ASSERT_TRUE(back.Read(reader, error)) << error;
    EXPECT_EQ(back.m_real, record.m_real);
    EXPECT_EQ(back.m_imag, record.m_imag);
    EXPECT_EQ(back.m_caption, record.m_caption);
    EXPECT_FALSE(reader.HasData());
}

// Every cut of a valid file either ends on a field boundary after the elements
// (the fields after it keep their defaults) or is refused, keeping the record.
TEST(FileMatrixRead, TruncatedAtEveryByte) {
    const Bytes full = SmallFile().bytes;
    ASSERT_EQ(full.size(), 121u);
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        CByteArchive archive(Bytes(full.begin(), full.begin() + cut));
        FileMatrix record = Prefilled();
        std::string error;
        const bool complete =
            std::find(std::begin(kFieldEnds), std::end(kFieldEnds), cut) != std::end(kFieldEnds);
        EXPECT_EQ(record.Read(archive, error), complete) << error;
        if (complete) {
            EXPECT_EQ(record.Real(1, 1), 4);
            // The caption ends at 115. At cut 112 the read succeeds with an empty caption, not
            // with "before" from the prefilled record.
            EXPECT_EQ(record.m_caption, cut >= 115 ? "ab" : "");
            EXPECT_EQ(record.m_cond, cut >= 108 ? 10 : -123456.0);
            // The two halves of the determinant are separate fields: at cut 84 the real part is in
            // the file and the imaginary part still gets its default.
            EXPECT_EQ(record.m_det.m_im, cut >= 92 ? 8 : -123456.0);
        } else {
            EXPECT_FALSE(error.empty());
            ExpectPrefilled(record);
        }
    }
}

TEST(FileMatrixRead, EndingAfterTheElementsGivesTheDefaults) {
    const Bytes full = SmallFile().bytes;
    // 72 bytes are the counts (8) and four complex elements (64). The record starts prefilled, so
    // the defaults below must have been set by the read.
    CByteArchive archive(Bytes(full.begin(), full.begin() + 72));
    FileMatrix record = Prefilled();
    std::string error;
    ASSERT_TRUE(record.Read(archive, error)) << error;
    EXPECT_EQ(record.m_nRealFlag, 0u);
    EXPECT_EQ(record.m_det, CComplex(-123456.0, -123456.0));
    EXPECT_EQ(record.m_norm1, -123456.0);
    EXPECT_EQ(record.m_cond, -123456.0);
    EXPECT_EQ(record.m_caption, "");
    EXPECT_EQ(record.Imag(0, 0), -1);
}

class HostileFile : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, IsRefusedWithItsMessageAndKeepsTheRecord) {
    CByteArchive archive(GetParam().bytes);
    FileMatrix record = Prefilled();
    std::string error;
    EXPECT_FALSE(record.Read(archive, error));
    EXPECT_EQ(error, GetParam().message);
    ExpectPrefilled(record);
}

// The same table also runs against the whole document, so a changed message or limit affects both
// suites.
INSTANTIATE_TEST_SUITE_P(Files, HostileFile, testing::ValuesIn(HostileFiles()), RowName());

TEST(FileMatrixRead, ElementsShortByOneByteAreRefused) {
    Bytes full = SmallFile().bytes;
    // One byte less than the shortest acceptable cut: 71 - 8 leaves 63 of the 64 element bytes.
    CByteArchive archive(Bytes(full.begin(), full.begin() + 71));
    FileMatrix record = Prefilled();
    std::string error;
    EXPECT_FALSE(record.Read(archive, error));
    EXPECT_EQ(error, "The file is damaged: it ends inside its matrix elements (64 bytes "
                     "expected, 63 present).");
}
