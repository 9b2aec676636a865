/*
 * Checks the matrix file format and the document's promise around it: a save yields exact bytes,
 * and a failed open or save changes nothing. Most tests work in memory, where Save and Open pass
 * byte vectors through a CByteArchive; the later ones use real paths in a temporary folder.
 * Snapshot turns a document into text, taken before and after a failing call and compared. The
 * fixture holds two documents: m_doc has a state of its own to lose, and m_fresh serves as a
 * source or an empty target. Hand-built images keep the loader's input independent of the saver.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "document/ByteArchive.h"
#include "document/DocumentFile.h"
#include "document/FileImage.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"

namespace fs = std::filesystem;

namespace {
// Everything a failed open or save must leave as it was, as one comparable text.
std::string Snapshot(const CKorvDoc& doc) {
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
    // values and not merely equal roundings.
    out.precision(17);
    // The loop stops at a zero character, so the letters must be followed by one.
    for (const char* letter = registers::kAllLetters.data(); *letter; ++letter) {
        const CMatrix& m = *doc.GetRegister(*letter);
        // The Has flags are written beside the cached values, because a value can be present
        // without being marked as computed.
        out << *letter << ' ' << m.Rows() << 'x' << m.Cols() << " '" << m.Caption() << "' "
            << m.IsReal() << m.IsRealKnown() << m.HasDeterminant() << m.HasCondition()
            << m.HasNorm1() << ' ' << m.Determinant().m_re << ',' << m.Determinant().m_im << ' '
            << m.Condition() << ' ' << m.Norm1();
        for (std::uint32_t r = 0; r < m.Rows(); ++r)
            for (std::uint32_t c = 0; c < m.Cols(); ++c)
                out << ' ' << m.Row(r).ElementAt(c).m_re << ',' << m.Row(r).ElementAt(c).m_im;
        out << '\n';
    }
    out << doc.Scalar().m_re << ',' << doc.Scalar().m_im << " '" << doc.Command() << "' '"
        << doc.DisplayCaption() << "' " << doc.RealDisplay();
    return out.str();
}

// Takes the elements row by row: element (r, c) is elements[r * cols + c], so in a matrix of 2
// columns (1, 0) is entry 2. The list needs at least rows * cols entries.
void SetU(CKorvDoc& doc, std::uint32_t rows, std::uint32_t cols,
          const std::vector<CComplex>& elements, const std::string& caption) {
    CMatrix& u = doc.U();
    u.SetSize(rows, cols);
    for (std::uint32_t r = 0; r < rows; ++r)
        for (std::uint32_t c = 0; c < cols; ++c)
            u.SetElement(r, c, elements[r * cols + c]);
    u.SetCaption(caption);
}

// The document is not const because a save also settles whether U is real and records it there. A
// failed save is reported but does not stop the test, and the buffer is returned all the same.
Bytes Save(CKorvDoc& doc) {
    CByteArchive archive;
    std::string error;
    EXPECT_TRUE(doc.Serialize(archive, true, error)) << error;
    return archive.Buffer();
}

bool Open(CKorvDoc& doc, const Bytes& bytes, std::string& error) {
    CByteArchive archive(bytes);
    return doc.OnOpenDocument(archive, error);
}

// Copies the bytes because an offset need not be aligned for a double. The value is read in the
// host's byte order, and the caller must ensure that 8 bytes follow the offset.
double DoubleAt(const Bytes& bytes, std::size_t offset) {
    double value;
    std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

class FileDocument : public testing::Test {
protected:
    // A document that already holds a state of its own.
    void SetUp() override {
        SetU(m_doc, 2, 1, {CComplex(5, 0), CComplex(6, 1)}, "old");
        m_doc.InitCalculator();
        // Command and scalar are set after InitCalculator, since the calculator starts with an
        // empty command and a zero scalar.
        m_doc.SetCommand("previous");
        m_doc.SetScalar(CComplex(1, 2));
    }

    CRecordingMessageBox m_messages;
    CKorvDoc m_doc{m_messages};
    // A separate message box, so that messages of m_fresh cannot appear among those checked for
    // m_doc.
    CRecordingMessageBox m_otherMessages;
    CKorvDoc m_fresh{m_otherMessages};
};
} // namespace

TEST_F(FileDocument, OneByOneRealTwoSavesAsSeventyOneBytes) {
    SetU(m_fresh, 1, 1, {CComplex(2, 0)}, "");
    const Bytes bytes = Save(m_fresh);
    // 8 bytes of counts, 16 for the element, 4 for the real flag, 32 for the four cached doubles,
    // 4 for an integer, 1 for the empty caption, 4 for another integer and 2 for two empty texts
    // make 71.
    ASSERT_EQ(bytes.size(), 71u);
    EXPECT_EQ(DoubleAt(bytes, 8), 2.0);
    EXPECT_EQ(bytes[24], 1); // real flag, decided by the save
    EXPECT_TRUE(m_fresh.U().IsRealKnown());
    EXPECT_TRUE(m_fresh.U().IsReal());
}

TEST_F(FileDocument, ComplexMatrixRoundTripsIntoANewDocument) {
    // The caption holds bytes above 0x7F, which must come back unchanged and without any text
    // conversion.
    SetU(m_fresh, 2, 2, {CComplex(1, 2), CComplex(-3, 0), CComplex(0.5, -4), CComplex(7, 8)},
         "Inverse \xB5\xE9");
    const Bytes bytes = Save(m_fresh);
    // Four elements of 16 bytes follow the 8 bytes of counts, so the real flag starts at 72.
    EXPECT_EQ(bytes[8 + 64], 0); // not real

    std::string error;
    ASSERT_TRUE(Open(m_doc, bytes, error)) << error;
    const CMatrix& u = m_doc.U();
    ASSERT_EQ(u.Rows(), 2u);
    ASSERT_EQ(u.Cols(), 2u);
    EXPECT_EQ(u.ElementAt(0, 0), CComplex(1, 2));
    EXPECT_EQ(u.ElementAt(0, 1), CComplex(-3, 0));
    EXPECT_EQ(u.ElementAt(1, 0), CComplex(0.5, -4));
    EXPECT_EQ(u.ElementAt(1, 1), CComplex(7, 8));
    EXPECT_EQ(u.Caption(), "Inverse \xB5\xE9");
    EXPECT_FALSE(u.IsReal());
    // Open ends with the calculator's starting values around the loaded U.
    for (char letter : {'A', 'B'}) {
        const CMatrix& copy = *m_doc.GetRegister(letter);
        ASSERT_EQ(copy.Rows(), 2u) << letter;
        EXPECT_EQ(copy.ElementAt(1, 0), CComplex(0.5, -4)) << letter;
        EXPECT_EQ(copy.Caption(), u.Caption()) << letter;
    }
    EXPECT_EQ(m_doc.GetRegister('R')->Rows(), 3u);
    EXPECT_EQ(m_doc.Command(), "");
    EXPECT_EQ(m_doc.DisplayCaption(), u.Caption());
    EXPECT_EQ(m_doc.Scalar(), CComplex(0, 0));
}

TEST_F(FileDocument, RealDisplayWritesZeroImaginaryParts) {
    SetU(m_fresh, 1, 2, {CComplex(1, 3), CComplex(2, 0)}, "");
    m_fresh.SetRealDisplay(true);
    const Bytes bytes = Save(m_fresh);
    // All real parts come before the imaginary ones: two reals fill bytes 8 to 23, and the first
    // imaginary part, 3 in U, stands at 24 and is written as 0.
    EXPECT_EQ(DoubleAt(bytes, 8 + 16), 0.0);
    EXPECT_EQ(bytes[8 + 32], 0); // the scan still finds U complex
    EXPECT_FALSE(m_fresh.U().IsReal());
}

TEST_F(FileDocument, RealFlagOneFileOpensWithZeroImaginaryParts) {
    Image image;
    // A 1 x 2 matrix with real parts 1 and 2, imaginary parts 9 and -9, and the real flag set. The
    // flag wins over the stored imaginary parts, and the file may end right after it.
    image.U32(1).U32(2).F64(1).F64(2).F64(9).F64(-9).U32(1);
    std::string error;
    ASSERT_TRUE(Open(m_doc, image.bytes, error)) << error;
    EXPECT_EQ(m_doc.U().ElementAt(0, 0), CComplex(1, 0));
    EXPECT_EQ(m_doc.U().ElementAt(0, 1), CComplex(2, 0));
    EXPECT_TRUE(m_doc.U().IsReal());
}

TEST_F(FileDocument, FileEndingAfterTheElementsOpensWithDefaults) {
    Image image;
    image.U32(1).U32(1).F64(3).F64(4);
    std::string error;
    ASSERT_TRUE(Open(m_doc, image.bytes, error)) << error;
    const CMatrix& u = m_doc.U();
    EXPECT_EQ(u.ElementAt(0, 0), CComplex(3, 4));
    EXPECT_EQ(u.Caption(), "");
    EXPECT_FALSE(u.IsReal());
    // Cached results that the file does not hold take this default, and the caption becomes empty.
    EXPECT_EQ(u.Determinant(), CComplex(-123456.0, -123456.0));
    EXPECT_EQ(u.Condition(), -123456.0);
}

TEST_F(FileDocument, CachesComeBackAsValuesNotAsComputed) {
    SetU(m_fresh, 1, 1, {CComplex(2, 0)}, "");
    CMatrix& u = m_fresh.U();
    u.SetDeterminant(CComplex(3, -4));
    u.SetCondition(5);
    u.SetNorm1(6);
    std::string error;
    ASSERT_TRUE(Open(m_doc, Save(m_fresh), error)) << error;
    const CMatrix& back = m_doc.U();
    EXPECT_EQ(back.Determinant(), CComplex(3, -4));
    EXPECT_EQ(back.Condition(), 5);
    EXPECT_EQ(back.Norm1(), 6);
    // The numbers return but are not marked as computed, so code that asks the Has flags first
    // does not take a stored value for a result of its own.
    EXPECT_FALSE(back.HasDeterminant() || back.HasCondition() || back.HasNorm1());
}

TEST_F(FileDocument, CaptionsRoundTripWithThePrefixTheirLengthNeeds) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // A length up to 254 fits one byte. From 255 on, 0xFF announces two more bytes, low byte
    // first, so 255 is FF FF 00. A length of 65534 in that form would read FF FE FF, which marks a
    // wide-character text, and 65535 would be the two-byte escape itself; both therefore take the
    // four-byte form.
    const Case cases[] = {{254, {0xFE}},
                          {255, {0xFF, 0xFF, 0x00}},
                          {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                          {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}}};
    for (const Case& c : cases) {
        std::string caption(c.length, '\0');
        // Runs through the bytes 0x80 to 0xFF, so a lost, shifted or converted byte changes the
        // text.
        for (std::size_t i = 0; i < c.length; ++i)
            caption[i] = char(0x80 + i % 0x80);
        SetU(m_fresh, 1, 1, {CComplex(1, 0)}, caption);
        const Bytes bytes = Save(m_fresh);
        // The caption starts at 64 in a 1 x 1 file: 48 bytes of counts, real flag, cached values
        // and an integer, plus 16 bytes for the element.
        const std::size_t at = 48 + 16;
        EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + c.prefix.size()), c.prefix)
            << c.length;
        std::string error;
        ASSERT_TRUE(Open(m_doc, bytes, error)) << error;
        EXPECT_EQ(m_doc.U().Caption(), caption) << c.length;
    }
}

TEST_F(FileDocument, SavingAMatrixTheFileCannotHoldIsRefused) {
    struct Case {
        std::uint32_t rows, cols;
        std::string message;
    };
    const std::string limits = " matrix and cannot be saved: a matrix file holds 1 to 80 rows "
                               "and 1 to 40 columns.";
    const Case cases[] = {{0, 3, "U is a 0 x 3" + limits},
                          {3, 0, "U is a 3 x 0" + limits},
                          {81, 1, "U is a 81 x 1" + limits},
                          {1, 41, "U is a 1 x 41" + limits}};
    for (const Case& c : cases) {
        m_doc.U().SetSize(c.rows, c.cols);
        // Taken after the resize, so it holds the unsavable U, and the comparison sees only what
        // the refused save did.
        const std::string before = Snapshot(m_doc);
        CByteArchive archive;
        std::string error;
        EXPECT_FALSE(m_doc.Serialize(archive, true, error));
        EXPECT_EQ(error, c.message);
        // The size must be refused before the first byte is written, or a partial record would be
        // left in the archive.
        EXPECT_TRUE(archive.Buffer().empty());
        EXPECT_EQ(Snapshot(m_doc), before);
    }
}

TEST_F(FileDocument, EveryTruncationEitherOpensOrLeavesTheDocumentAsItWas) {
    const Bytes full = SmallFile().bytes;
    const std::string before = Snapshot(m_doc);
    // Tries the lengths 0 to 120 of a 121-byte image; the whole file is not among them.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        CRecordingMessageBox messages;
        // Each cut gets a new document, because a cut that opens replaces the state. The assertion
        // below makes sure that it starts equal to the fixture's.
        CKorvDoc doc(messages);
        SetU(doc, 2, 1, {CComplex(5, 0), CComplex(6, 1)}, "old");
        doc.InitCalculator();
        doc.SetCommand("previous");
        doc.SetScalar(CComplex(1, 2));
        ASSERT_EQ(Snapshot(doc), before);
        std::string error;
        // A cut at a field end counts as a shorter but complete file: 72 bytes end after the
        // elements and open, while 73 end inside the real flag and are refused.
        const bool complete =
            std::find(std::begin(kFieldEnds), std::end(kFieldEnds), cut) != std::end(kFieldEnds);
        EXPECT_EQ(Open(doc, Bytes(full.begin(), full.begin() + cut), error), complete) << error;
        if (complete) {
            EXPECT_EQ(doc.U().ElementAt(1, 1), CComplex(4, -4));
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(Snapshot(doc), before);
        }
    }
}

class FileDocumentHostile : public FileDocument, public testing::WithParamInterface<HostileCase> {};

TEST_P(FileDocumentHostile, GivesItsMessageAndLeavesTheDocumentAsItWas) {
    const std::string before = Snapshot(m_doc);
    std::string error;
    EXPECT_FALSE(Open(m_doc, GetParam().bytes, error));
    EXPECT_EQ(error, GetParam().message);
    EXPECT_EQ(Snapshot(m_doc), before);
    // The failure is returned as text to the caller; the document itself must not show it as well.
    EXPECT_TRUE(m_messages.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, FileDocumentHostile, testing::ValuesIn(HostileFiles()), RowName());

namespace {
class FileDocumentOnDisk : public FileDocument {
protected:
    void SetUp() override {
        FileDocument::SetUp();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // afterwards holds the folder's real name.
        std::string pattern = testing::TempDir() + "korv-doc-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    fs::path m_folder;
};
} // namespace

TEST_F(FileDocumentOnDisk, SaveThenOpenByPath) {
    const std::string path = PathOf("m.mtx");
    std::string error;
    ASSERT_TRUE(SaveDocumentFile(m_doc, path, error)) << error;
    // For a 2 x 1 matrix with the caption "old" this is 90 bytes: the elements take 32, and the
    // caption takes 4 with its length byte.
    EXPECT_EQ(fs::file_size(path), 8u + 16 * 2 + 4 + 32 + 4 + 4 + 4 + 2);
    ASSERT_TRUE(OpenDocumentFile(m_fresh, path, error)) << error;
    EXPECT_EQ(m_fresh.U().ElementAt(1, 0), CComplex(6, 1));
    EXPECT_EQ(m_fresh.GetRegister('A')->Caption(), "old");
}

TEST_F(FileDocumentOnDisk, FailuresNameTheFileAndChangeNothing) {
    const std::string path = PathOf("keep.mtx");
    std::string error;
    ASSERT_TRUE(SaveDocumentFile(m_doc, path, error)) << error;
    const auto savedSize = fs::file_size(path);

    // The good file already exists, so the refused save must also leave it on disk, which the size
    // comparison checks.
    m_doc.U().SetSize(0, 2);
    EXPECT_FALSE(SaveDocumentFile(m_doc, path, error));
    EXPECT_EQ(error, "Cannot save \"" + path +
                         "\". U is a 0 x 2 matrix and cannot be saved: a matrix file holds 1 to "
                         "80 rows and 1 to 40 columns.");
    EXPECT_EQ(fs::file_size(path), savedSize);

    // The bytes are the counts 81 and 1, low byte first. The length is given because the text
    // contains zeros, and the temporary stream closes at the end of the statement, so the file is
    // complete before it is opened.
    std::ofstream(PathOf("bad.mtx"), std::ios::binary).write("\x51\0\0\0\1\0\0\0", 8);
    const std::string before = Snapshot(m_fresh);
    EXPECT_FALSE(OpenDocumentFile(m_fresh, PathOf("bad.mtx"), error));
    EXPECT_EQ(error, "Cannot open \"" + PathOf("bad.mtx") + "\". " + Oversize("81 x 1"));
    EXPECT_FALSE(OpenDocumentFile(m_fresh, PathOf("none.mtx"), error));
    // A failure of the file system gives the path, a colon and the system's reason; a failure in
    // the contents gives the path, a full stop and the loader's sentence.
    EXPECT_EQ(error, "Cannot open \"" + PathOf("none.mtx") + "\": No such file or directory.");
    EXPECT_EQ(Snapshot(m_fresh), before);
}

// The open every front end goes through refuses a pipe at once and a file past
// the matrix file's limit before reading it.
TEST_F(FileDocumentOnDisk, APipeOrAFilePastTheLimitIsRefusedUnread) {
    const std::string fifo = PathOf("pipe.mtx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0); // no writer: a blocking open would hang
    const std::string huge = PathOf("huge.mtx");
    {
        // The inner block closes the stream, so the file has its full size when the open looks at
        // it.
        std::ofstream out(huge, std::ios::binary);
        out.seekp(std::streamoff(kMaxArchiveFileBytes)); // sparse: one byte over the limit
        out.put('\0');
    }
    const std::string before = Snapshot(m_fresh);
    std::string error;
    EXPECT_FALSE(OpenDocumentFile(m_fresh, fifo, error));
    EXPECT_EQ(error, "Cannot open \"" + fifo +
                         "\": it is not a regular file (a pipe or a device), not a matrix file.");
    EXPECT_FALSE(OpenDocumentFile(m_fresh, huge, error));
    EXPECT_EQ(error, "Cannot open \"" + huge +
                         "\": the file is larger than 64 MB and cannot be a matrix file.");
    EXPECT_EQ(Snapshot(m_fresh), before);
}
