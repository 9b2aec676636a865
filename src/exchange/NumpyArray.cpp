/*
 * Turns the bytes of a .npy file into a matrix and back. ReadNpy works front to back: preamble,
 * header dict, element type, shape, then the data, and nothing is allocated for the matrix until
 * the earlier steps have passed. The header is not parsed as Python; ValueOf looks up each key in
 * the text and small parsers read the value found there. WriteNpy emits one fixed form,
 * little-endian and row by row, while the reader also accepts swapped bytes and column order.
 */
#include "exchange/NumpyArray.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kPreambleV1 = 10; // magic, version, 2-byte header length
constexpr std::size_t kPreambleV2 = 12; // magic, version, 4-byte header length
constexpr std::size_t kHeaderAlignment = 64;

// Goes from the last byte down so that the first ends up lowest: the bytes 0x76 0x00 give 0x0076 =
// 118. The result has 32 bits, so count may be at most 4.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t k = count; k-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

double DoubleAt(const char* data, bool bSwap) {
    std::uint64_t bits = 0;
    // Copied rather than read through a cast pointer, since the data may start at an address not
    // aligned for a double.
    std::memcpy(&bits, data, sizeof bits);
    if (bSwap) bits = __builtin_bswap64(bits);
    return std::bit_cast<double>(bits);
}

// The header fields that matter here.
struct SNpyHeader {
    std::string descr;
    bool bFortran = false;
    std::vector<std::uint64_t> shape;
};

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n'))
        ++at;
    return at;
}

// The position after "'key':" in the dict text, or npos.
std::size_t ValueOf(std::string_view dict, std::string_view key) {
    // Python allows either quote around a key. Only the first occurrence in each style is tried,
    // and it counts only when a colon follows, so the same word used as a value is not taken for
    // the key.
    for (const char quote : {'\'', '"'}) {
        const std::string quoted = quote + std::string(key) + quote;
        std::size_t at = dict.find(quoted);
        if (at == std::string_view::npos) continue;
        at = SkipBlanks(dict, at + quoted.size());
        if (at < dict.size() && dict[at] == ':') return SkipBlanks(dict, at + 1);
    }
    return std::string_view::npos;
}

bool ParseDescr(std::string_view dict, std::string& descr) {
    const std::size_t at = ValueOf(dict, "descr");
    if (at == std::string_view::npos || (dict[at] != '\'' && dict[at] != '"')) return false;
    // The closing quote must be the same character as the opening one.
    const std::size_t end = dict.find(dict[at], at + 1);
    if (end == std::string_view::npos) return false;
    descr = std::string(dict.substr(at + 1, end - at - 1));
    return true;
}

bool ParseShape(std::string_view dict, std::vector<std::uint64_t>& shape) {
    std::size_t at = ValueOf(dict, "shape");
    if (at == std::string_view::npos || dict[at] != '(') return false;
    // Each pass reads one number and an optional comma: "(3, 4)" gives 3 and 4, "(5,)" gives 5
    // alone, and "()" leaves the shape empty for a 0-D array.
    for (at = SkipBlanks(dict, at + 1); at < dict.size() && dict[at] != ')';) {
        std::uint64_t n = 0;
        const std::size_t first = at;
        for (; at < dict.size() && dict[at] >= '0' && dict[at] <= '9'; ++at) {
            // Past this bound n * 10 + 9 could exceed 64 bits and wrap to a small, plausible size.
            if (n > (UINT64_MAX - 9) / 10) return false;
            n = n * 10 + static_cast<std::uint64_t>(dict[at] - '0');
        }
        // A pass without a digit, as at a minus sign, must end here: at would not move on and the
        // loop would not finish.
        if (at == first) return false;
        shape.push_back(n);
        at = SkipBlanks(dict, at);
        if (at < dict.size() && dict[at] == ',') at = SkipBlanks(dict, at + 1);
    }
    // False when the text ran out before the closing parenthesis.
    return at < dict.size();
}

bool ParseHeader(std::string_view dict, SNpyHeader& header, std::string& error) {
    const std::size_t order = ValueOf(dict, "fortran_order");
    // The descr of a structured dtype is a list, not a quoted text. It is tested before
    // ParseDescr, which would fail on it and give only the general message about a malformed
    // header.
    if (ValueOf(dict, "descr") != std::string_view::npos && dict[ValueOf(dict, "descr")] == '[') {
        error = "the array holds records (a structured dtype), not numbers";
        return false;
    }
    if (!ParseDescr(dict, header.descr) || order == std::string_view::npos ||
        !ParseShape(dict, header.shape)) {
        error = "the .npy header is malformed";
        return false;
    }
    header.bFortran = dict.substr(order, 4) == "True";
    return true;
}

// numpy's name of a dtype text: "<i8" is int64, "|b1" bool.
std::string DtypeName(const std::string& descr) {
    if (descr.size() < 2) return descr;
    const char kind = descr[1];
    const std::string size = descr.substr(2);
    int bits = 0;
    for (char c : size)
        bits = c >= '0' && c <= '9' ? bits * 10 + (c - '0') : -1;
    // Despite its name, bits counts bytes up to here: "<f4" gives 4 and so "float32". A character
    // that is no digit turns it negative, and it stays negative, which leaves the width out.
    const std::string width = bits > 0 ? std::to_string(bits * 8) : "";
    switch (kind) {
    case 'f':
        return "float" + width;
    case 'c':
        return "complex" + width;
    case 'i':
        return "int" + width;
    case 'u':
        return "uint" + width;
    case 'b':
        return "bool";
    case 'U':
        return "str";
    case 'S':
        return "bytes";
    case 'O':
        return "object";
    case 'M':
        return "datetime64";
    case 'm':
        return "timedelta64";
    default:
        return descr;
    }
}

// rows x cols of a shape; false with a message for three dimensions or more.
bool MatrixShape(const std::vector<std::uint64_t>& shape, std::uint64_t& rows, std::uint64_t& cols,
                 std::string& error) {
    // Missing dimensions count as 1: an empty shape gives 1 x 1 and (5) gives 5 x 1, a column.
    rows = shape.empty() ? 1 : shape[0];
    cols = shape.size() < 2 ? 1 : shape[1];
    if (shape.size() <= 2) return true;
    error = "a " + std::to_string(shape.size()) + "-dimensional array is not a matrix";
    return false;
}

// How FillMatrix has to read an element: one double or two, and whether the bytes of each must be
// reversed for this machine.
struct SElementType {
    bool bComplex = false;
    bool bSwap = false;
};

bool ElementType(const std::string& descr, SElementType& type, std::string& error) {
    const bool bKnown = descr.size() == 3 || descr.size() == 4;
    // Without the byte order mark "<f8" leaves "f8" and "<c16" leaves "c16"; a text of another
    // length leaves nothing and is refused below.
    const std::string body = bKnown ? descr.substr(1) : "";
    const char order = descr.empty() ? '?' : descr[0];
    if ((body == "f8" || body == "c16") && (order == '<' || order == '>' || order == '=')) {
        type.bComplex = body == "c16";
        // On a little-endian machine only '>' asks for a swap; on a big-endian one '<' does.
        type.bSwap = (order == '>') != (std::endian::native == std::endian::big);
        return true;
    }
    error = "the array's dtype is " + DtypeName(descr) + " ('" + descr +
            "'): only float64 and complex128 arrays are read";
    return false;
}

// Expects rows and cols already bounded by CheckMatrixSize, as ReadNpy does: neither the product
// below nor the casts to 32 bits are checked here.
bool FillMatrix(std::string_view data, const SNpyHeader& header, const SElementType& type,
                std::uint64_t rows, std::uint64_t cols, CMatrix& matrix, std::string& error) {
    const std::uint64_t itemBytes = type.bComplex ? 16 : 8;
    const std::uint64_t wanted = rows * cols * itemBytes;
    // Surplus bytes are refused as well as missing ones. This test also keeps the reads in the
    // loop within data.
    if (data.size() != wanted) {
        error = "the array data is " + std::to_string(data.size()) + " bytes where a " +
                std::to_string(rows) + " x " + std::to_string(cols) + " array needs " +
                std::to_string(wanted);
        return false;
    }
    matrix.SetSize(static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(cols), "");
    for (std::uint64_t r = 0; r < rows; ++r) {
        for (std::uint64_t c = 0; c < cols; ++c) {
            // In a 2 x 3 array the element at row 1, column 0 is number 1 * 3 + 0 = 3 in C order
            // but 0 * 2 + 1 = 1 in Fortran order.
            const std::uint64_t index = header.bFortran ? c * rows + r : r * cols + c;
            const char* at = data.data() + index * itemBytes;
            // A complex element is its real part followed by its imaginary part, 8 bytes each, and
            // each is swapped on its own.
            CComplex value(DoubleAt(at, type.bSwap),
                           type.bComplex ? DoubleAt(at + 8, type.bSwap) : 0.0);
            matrix.SetElement(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c), value);
        }
    }
    return true;
}

void AppendDouble(std::string& out, double value) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    // The descr written by WriteNpy says '<', so the bytes must be little-endian on any machine.
    if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap64(bits);
    char bytes[sizeof bits];
    std::memcpy(bytes, &bits, sizeof bits);
    out.append(bytes, sizeof bytes);
}

// Compares bits because -0.0 == 0.0 holds: a test by value would drop the sign of a negative zero.
// A matrix without elements gives true and is written as float64.
bool AllImaginaryPositiveZero(const CMatrix& matrix) {
    for (std::uint32_t r = 0; r < matrix.Rows(); ++r)
        for (std::uint32_t c = 0; c < matrix.Cols(); ++c)
            if (std::bit_cast<std::uint64_t>(TextElement(matrix, r, c).m_im) != 0) return false;
    return true;
}

} // namespace

bool IsNpyData(std::string_view bytes) {
    return bytes.substr(0, kNpyMagic.size()) == kNpyMagic;
}

CMatrixReadResult ReadNpy(std::string_view bytes) {
    // The length test covers the version byte and the 2-byte header length read below.
    if (!IsNpyData(bytes) || bytes.size() < kPreambleV1) return ReadFailure("it is no .npy file");
    const int major = static_cast<unsigned char>(bytes[6]);
    if (major < 1 || major > 3)
        return ReadFailure(".npy format version " + std::to_string(major) + " is not known");
    const std::size_t preamble = major == 1 ? kPreambleV1 : kPreambleV2;
    if (bytes.size() < preamble) return ReadFailure("the .npy header is cut short");
    // The length field starts at byte 8 and fills the rest of the preamble: 2 bytes in version 1,
    // 4 in versions 2 and 3.
    const std::size_t headerBytes = LittleEndian(bytes, 8, preamble - 8);
    // The test above guarantees that this subtraction does not wrap below zero.
    if (bytes.size() - preamble < headerBytes) return ReadFailure("the .npy header is cut short");
    SNpyHeader header;
    SElementType type;
    std::uint64_t rows = 0;
    std::uint64_t cols = 0;
    std::string error;
    // The order matters: ElementType and MatrixShape use what ParseHeader filled in, and
    // CheckMatrixSize uses the rows and cols of MatrixShape. The first failure stops the chain, so
    // error holds its message.
    if (!ParseHeader(bytes.substr(preamble, headerBytes), header, error) ||
        !ElementType(header.descr, type, error) || !MatrixShape(header.shape, rows, cols, error) ||
        !CheckMatrixSize(rows, cols, error, true))
        return ReadFailure(error);
    CMatrixReadResult result;
    if (!FillMatrix(bytes.substr(preamble + headerBytes), header, type, rows, cols, result.m_matrix,
                    error))
        return ReadFailure(error);
    MarkRealness(result.m_matrix);
    if (header.shape.size() == 1)
        result.m_note = "The 1-D array of " + std::to_string(rows) + " was read as a column.";
    result.m_bOk = true;
    return result;
}

std::string WriteNpy(const CMatrix& matrix) {
    const bool bComplex = !AllImaginaryPositiveZero(matrix);
    std::string dict = std::string("{'descr': '") + (bComplex ? "<c16" : "<f8") +
                       "', 'fortran_order': False, 'shape': (" + std::to_string(matrix.Rows()) +
                       ", " + std::to_string(matrix.Cols()) + "), }";
    // Blanks and a line feed pad the header so the data starts on a 64-byte boundary.
    const std::size_t unpadded = kPreambleV1 + dict.size() + 1;
    // For a float64 2 x 2 matrix dict has 59 characters, so unpadded is 10 + 59 + 1 = 70 and 58
    // blanks bring the total to 128. The outer remainder gives 0 blanks, not 64, when unpadded is
    // already a multiple.
    dict.append((kHeaderAlignment - unpadded % kHeaderAlignment) % kHeaderAlignment, ' ');
    dict += '\n';
    std::string out(kNpyMagic);
    out += '\x01';
    out += '\x00';
    // Low byte first. Two bytes are enough: the two dimensions have at most 10 digits each, so the
    // padded dict stays far below 65536 characters.
    out += static_cast<char>(dict.size() & 0xff);
    out += static_cast<char>(dict.size() >> 8);
    out += dict;
    out.reserve(out.size() + std::size_t{matrix.Rows()} * matrix.Cols() * (bComplex ? 16 : 8));
    for (std::uint32_t r = 0; r < matrix.Rows(); ++r) {
        for (std::uint32_t c = 0; c < matrix.Cols(); ++c) {
            // Must take the elements as AllImaginaryPositiveZero does, through TextElement, or the
            // descr could disagree with the data.
            const CComplex value = TextElement(matrix, r, c);
            AppendDouble(out, value.m_re);
            if (bComplex) AppendDouble(out, value.m_im);
        }
    }
    return out;
}
