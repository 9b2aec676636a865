#pragma once
// Matrix-file images for the file tests, built byte by byte independently of
// the archive under test, and the table of hostile files every loader refuses.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Builds file images byte by byte, independently of the archive under test.
struct Image {
    Bytes bytes;
    Image& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    Image& F64(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, 8);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(std::uint8_t(bits >> (8 * i)));
        return *this;
    }
    Image& Raw(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    Image& ShortText(const std::string& s) {
        bytes.push_back(std::uint8_t(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

// A 2 x 2 complex record with caption "ab": elements re = 1..4, im = -1..-4.
inline Image SmallFile() {
    Image image;
    image.U32(2).U32(2);
    for (int k = 1; k <= 4; ++k)
        image.F64(k);
    for (int k = 1; k <= 4; ++k)
        image.F64(-k);
    image.U32(0).F64(7).F64(8).F64(9).F64(10).U32(0).ShortText("ab").U32(0).ShortText("").ShortText(
        "");
    return image;
}

// Offsets in SmallFile() at which a field ends: a file cut there is complete.
inline const std::size_t kFieldEnds[] = {72, 76, 84, 92, 100, 108, 112, 115, 119, 120, 121};

struct HostileCase {
    friend void PrintTo(const HostileCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    Bytes bytes;
    std::string message;
};

inline Bytes Counts(std::uint32_t rows, std::uint32_t cols) {
    Image image;
    image.U32(rows).U32(cols);
    image.Raw(Bytes(64, 0)); // a little body, far short of what large counts claim
    return image.bytes;
}

inline std::string Oversize(const std::string& size) {
    return "The file holds a " + size +
           " matrix and cannot be opened: a matrix file holds 1 to 80 rows and 1 to 40 "
           "columns.";
}

// SmallFile() up to its caption, then the given caption bytes.
inline Bytes WithCaption(const Bytes& caption) {
    const Bytes full = SmallFile().bytes;
    Image image;
    image.Raw(Bytes(full.begin(), full.begin() + 112)).Raw(caption);
    return image.bytes;
}

inline const char* const kCaptionTooLong =
    "The file is damaged: a text in the file is longer than the rest of the file (caption).";

// Files that no loader may accept, each with the message it must give.
inline std::vector<HostileCase> HostileFiles() {
    return {
        HostileCase{
            "Empty",
            {},
            "The file is too short to be a matrix file: it ends before its row and column counts."},
        HostileCase{"NoRows", Counts(0, 3), Oversize("0 x 3")},
        HostileCase{"NoColumns", Counts(3, 0), Oversize("3 x 0")},
        HostileCase{"Rows81", Counts(81, 1), Oversize("81 x 1")},
        HostileCase{"Columns41", Counts(1, 41), Oversize("1 x 41")},
        HostileCase{"Rows2To31", Counts(0x80000000u, 1), Oversize("2147483648 x 1")},
        HostileCase{"Columns2To31", Counts(1, 0x80000000u), Oversize("1 x 2147483648")},
        HostileCase{"Rows2To32Less1", Counts(0xFFFFFFFFu, 1), Oversize("4294967295 x 1")},
        HostileCase{"BothMax", Counts(0xFFFFFFFFu, 0xFFFFFFFFu),
                    Oversize("4294967295 x 4294967295")},
        HostileCase{"ElementsShort", Counts(3, 3),
                    "The file is damaged: it ends inside its matrix elements (144 bytes expected, "
                    "64 present)."},
        HostileCase{"ElementsShortAtLimit", Counts(80, 40),
                    "The file is damaged: it ends inside its matrix elements (51200 bytes "
                    "expected, 64 present)."},
        HostileCase{"CaptionPrefixMax",
                    WithCaption({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}), kCaptionTooLong},
        HostileCase{"CaptionByteTooLong", WithCaption({0x09, 'x'}), kCaptionTooLong},
        HostileCase{
            "CaptionWide", WithCaption({0xFF, 0xFE, 0xFF, 0x01, 'x'}),
            "The file is damaged: a text in the file uses a wide-character encoding (caption)."},
        HostileCase{"CaptionPrefixCut", WithCaption({0xFF, 0xFF}),
                    "The file is damaged: the file ends inside a text (caption)."}};
}
