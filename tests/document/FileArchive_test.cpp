/*
 * Checks CByteArchive by writing values into a buffer, comparing the raw bytes, and then building
 * a second archive from those bytes to read them back. Numbers come first, then texts, whose
 * length prefix grows with the length. Reads have to follow the order of the writes, because the
 * bytes carry no field names or types. The malformed inputs pin down how a read fails: it returns
 * false, leaves the position and the caller's variable alone, and sets a failure that a later good
 * read does not clear.
 */
#include "document/ByteArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/RowName.h"

using Bytes = std::vector<std::uint8_t>;

TEST(ByteArchive, WritesLittleEndianCountsAndBinary64) {
    CByteArchive archive;
    // Neighbouring bytes differ in both integers, so a swapped byte order shows up: 0x01020304 has
    // to be stored as 04 03 02 01.
    archive.WriteUInt32(0x01020304u);
    archive.WriteUInt16(0xA1B2u);
    archive.WriteDouble(1.0);  // 0x3FF0000000000000
    archive.WriteDouble(-2.5); // 0xC004000000000000
    const Bytes expected = {0x04, 0x03, 0x02, 0x01, 0xB2, 0xA1, 0, 0, 0, 0,    0,
                            0,    0xF0, 0x3F, 0,    0,    0,    0, 0, 0, 0x04, 0xC0};
    EXPECT_EQ(archive.Buffer(), expected);

    CByteArchive reader(archive.Buffer());
    std::uint32_t count = 0;
    std::uint16_t word = 0;
    double one = 0, minus = 0;
    EXPECT_TRUE(reader.ReadUInt32(count) && reader.ReadUInt16(word) && reader.ReadDouble(one) &&
                reader.ReadDouble(minus));
    EXPECT_EQ(count, 0x01020304u);
    EXPECT_EQ(word, 0xA1B2u);
    EXPECT_EQ(one, 1.0);
    EXPECT_EQ(minus, -2.5);
    EXPECT_FALSE(reader.HasData());
    EXPECT_FALSE(reader.Failed());
}

TEST(ByteArchive, DoublesKeepEveryBitPattern) {
    const double values[] = {0.0, -0.0, INFINITY, -INFINITY, 5e-324, 1.7976931348623157e308};
    CByteArchive archive;
    for (double v : values)
        archive.WriteDouble(v);
    // NaN is kept out of the table because it compares unequal even to itself; it needs the isnan
    // check at the end.
    archive.WriteDouble(std::nan(""));
    CByteArchive reader(archive.Buffer());
    for (double v : values) {
        // Starts at 1, a value the table does not hold, so a read that succeeds without storing
        // anything is noticed.
        double got = 1;
        ASSERT_TRUE(reader.ReadDouble(got));
        EXPECT_EQ(got, v);
        // 0.0 and -0.0 compare equal, so the sign bit has to be checked on its own.
        EXPECT_EQ(std::signbit(got), std::signbit(v));
    }
    double nan = 0;
    ASSERT_TRUE(reader.ReadDouble(nan));
    EXPECT_TRUE(std::isnan(nan));
}

struct StringPrefixCase {
    friend void PrintTo(const StringPrefixCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::size_t length;
    Bytes prefix;
};

class StringEncoding : public testing::TestWithParam<StringPrefixCase> {};

TEST_P(StringEncoding, WritesItsPrefixAndReadsBack) {
    const StringPrefixCase& c = GetParam();
    std::string text(c.length, 'x');
    // The product is reduced first, so the bytes run from 0x20 to 0xF9 in steps of 7 and repeat
    // after 32 characters (32 * 7 = 0xE0). A shifted read therefore gives a different text.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = char(0x20 + i * 7 % 0xE0);
    CByteArchive archive;
    archive.WriteString(text);
    const Bytes& out = archive.Buffer();
    ASSERT_EQ(out.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + c.prefix.size()), c.prefix);

    CByteArchive reader(out);
    std::string back;
    ASSERT_TRUE(reader.ReadString(back));
    EXPECT_EQ(back, text);
    EXPECT_FALSE(reader.HasData());
}

// The rows sit on both sides of each change of prefix. Lengths to 254 take one byte, 255 to 65533
// take FF and 16 bits, and longer ones take FF FF FF and 32 bits. 65534 cannot use the 16-bit
// form: it would be FF FE FF, the wide-character marker refused further down.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StringEncoding,
    testing::Values(StringPrefixCase{"Empty", 0, {0x00}}, StringPrefixCase{"One", 1, {0x01}},
                    StringPrefixCase{"Byte254", 254, {0xFE}},
                    StringPrefixCase{"Word255", 255, {0xFF, 0xFF, 0x00}},
                    StringPrefixCase{"Word65533", 65533, {0xFF, 0xFD, 0xFF}},
                    StringPrefixCase{"Long65534", 65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}},
                    StringPrefixCase{"Long65535", 65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
                    StringPrefixCase{"Long70000", 70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 1, 0}}),
    RowName());

TEST(ByteArchive, TextBytesAbove127RoundTripUnchanged) {
    std::string text;
    // With the zero byte added below, the text is 256 bytes long, so it also goes through the
    // 16-bit prefix.
    for (int b = 1; b < 256; ++b)
        text.push_back(char(b));
    text.push_back('\0'); // an embedded zero byte is a character like any other
    CByteArchive archive;
    archive.WriteString(text);
    CByteArchive reader(archive.Buffer());
    std::string back;
    ASSERT_TRUE(reader.ReadString(back));
    EXPECT_EQ(back, text);
}

TEST(ByteArchive, ReadsNonMinimalPrefixes) {
    // A short length in the 16-bit form is still a valid length.
    CByteArchive reader(Bytes{0xFF, 0x02, 0x00, 'h', 'i', 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, '!'});
    std::string first, second;
    ASSERT_TRUE(reader.ReadString(first));
    ASSERT_TRUE(reader.ReadString(second));
    EXPECT_EQ(first, "hi");
    EXPECT_EQ(second, "!");
}

struct BadTextCase {
    friend void PrintTo(const BadTextCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    Bytes bytes;
    const char* failure;
};

class BadText : public testing::TestWithParam<BadTextCase> {};

// The reader is at position 0 when it fails, so a prefix that was already consumed has to be given
// back too.
TEST_P(BadText, FailsWithoutMovingOrAllocating) {
    const BadTextCase& c = GetParam();
    CByteArchive reader(c.bytes);
    std::string text = "unchanged";
    EXPECT_FALSE(reader.ReadString(text));
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.FailureText(), c.failure);
    EXPECT_EQ(reader.Position(), 0u);
    EXPECT_EQ(text, "unchanged");
}

// The rows either cut the prefix itself or let it claim more than is left. LongOneOver claims 3
// bytes with 2 present, and LongMax claims 0xFFFFFFFF, where adding the length to a 32-bit
// position would wrap around.
INSTANTIATE_TEST_SUITE_P(
    Hostile, BadText,
    testing::Values(BadTextCase{"Nothing", {}, "the file ends inside a text"},
                    BadTextCase{"ByteLengthTooLong",
                                {0x05, 'a', 'b'},
                                "a text in the file is longer than the rest of the file"},
                    BadTextCase{"WordCut", {0xFF, 0x01}, "the file ends inside a text"},
                    BadTextCase{"WordTooLong",
                                {0xFF, 0x00, 0x01, 'a'},
                                "a text in the file is longer than the rest of the file"},
                    BadTextCase{"WideMarker",
                                {0xFF, 0xFE, 0xFF, 0x01, 'a'},
                                "a text in the file uses a wide-character encoding"},
                    BadTextCase{
                        "LongCut", {0xFF, 0xFF, 0xFF, 0x01, 0x00}, "the file ends inside a text"},
                    BadTextCase{"LongMax",
                                {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},
                                "a text in the file is longer than the rest of the file"},
                    BadTextCase{"LongOneOver",
                                {0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0, 'a', 'b'},
                                "a text in the file is longer than the rest of the file"}),
    RowName());

TEST(ByteArchive, ShortReadFailsStickilyAndKeepsPosition) {
    CByteArchive reader(Bytes{1, 2, 3, 4, 5, 6, 7});
    std::uint32_t count = 0;
    ASSERT_TRUE(reader.ReadUInt32(count));
    double value = 42;
    // Four of the seven bytes are used, so a double needing 8 finds 3. The read must fail without
    // consuming those 3.
    EXPECT_FALSE(reader.ReadDouble(value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(reader.Position(), 4u);
    EXPECT_EQ(reader.Remaining(), 3u);
    std::uint16_t word = 0;
    EXPECT_TRUE(reader.ReadUInt16(word)); // enough bytes: reads, but the failure stays
    EXPECT_EQ(word, 0x0605);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.FailureText(), "the file ends inside a field");
}
