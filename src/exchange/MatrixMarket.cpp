/*
 * Turns Matrix Market text into a dense matrix and a matrix back into text. Reading runs in a
 * fixed order over one shared line cursor: banner, size line, entries, then a check that nothing
 * is left over. What the banner and the size line gave decides how many words an entry line must
 * hold and where its value and mirror image go. A stage that fails returns false with a message,
 * and ReadMatrixMarket turns that into a failed result. Writing is a separate path that produces
 * the general array form whatever form was read.
 */
#include "exchange/MatrixMarket.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "exchange/NumberText.h"
#include "platform/Progress.h"

namespace {

// The field sets the number of value words per entry: none for Pattern, two for Complex, one for
// the others. Integer entries go through the same real number parser as Real ones.
enum class EField { Real, Complex, Integer, Pattern };
// Tells how an entry yields its mirror image: Symmetric copies it, Hermitian conjugates it, Skew
// negates it, General has none.
enum class ESymmetry { General, Symmetric, Hermitian, Skew };

struct CBanner {
    bool m_bCoordinate = false;
    EField m_field = EField::Real;
    ESymmetry m_symmetry = ESymmetry::General;
};

// At most kMaxWords blank-separated words of one line; one more tells "too many".
constexpr std::size_t kMaxWords = 5;
using CWords = std::array<std::string_view, kMaxWords + 1>;

// Stops at the array's size, so a count of 6 means six or more words. Callers want at most 5 and
// compare for equality, which refuses longer lines without scanning them to the end. The words are
// views into line, and those from count on are not written.
std::size_t SplitWords(std::string_view line, CWords& words) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (count < words.size()) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string_view::npos) break;
        // The search gives npos for a word that ends the line; the minimum turns that into the
        // line's length.
        const std::size_t end = std::min(line.find_first_of(" \t", pos), line.size());
        words[count++] = line.substr(pos, end - pos);
        pos = end;
    }
    return count;
}

// The casts to unsigned char are needed because tolower is undefined for the negative values a
// plain char can have.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string LineText(std::size_t line) {
    return "line " + std::to_string(line);
}

// The lines of a text, numbered from 1, without their line ends.
class CLines {
public:
    // Keeps a view, not a copy: the text must outlive this object and the lines and words cut from
    // it.
    explicit CLines(std::string_view text) : m_text(text) {}
    // A line end closes its line and opens no further one: "a\n" gives one line, "a\n\n" gives "a"
    // and an empty line.
    bool Next(std::string_view& line) {
        if (m_pos >= m_text.size()) return false;
        const std::size_t end = std::min(m_text.find('\n', m_pos), m_text.size());
        line = m_text.substr(m_pos, end - m_pos);
        // Drops the carriage return of a CRLF line end, which would otherwise stick to the last
        // word and make its number unreadable.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // After a last line without a line end this is one past the text's size, hence the >= in
        // the test at the top.
        m_pos = end + 1;
        ++m_line;
        return true;
    }
    // The next line that is neither blank nor a comment.
    bool NextData(std::string_view& line) {
        // Skipped lines go through Next too, so they are counted and messages name the line as an
        // editor shows it.
        while (Next(line)) {
            const std::size_t first = line.find_first_not_of(" \t");
            if (first != std::string_view::npos && line[first] != '%') return true;
        }
        return false;
    }
    // Number of the line handed out last, 0 before the first one.
    std::size_t Line() const { return m_line; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 0;
};

// Looks word up in a small name table, letter case aside; value is left alone when no name
// matches.
template <class T, std::size_t N>
bool ParseWord(std::string_view word, const std::array<std::pair<std::string_view, T>, N>& names,
               T& value) {
    for (const auto& [name, named] : names)
        if (EqualsIgnoringCase(word, name)) {
            value = named;
            return true;
        }
    return false;
}

constexpr std::array<std::pair<std::string_view, EField>, 4> kFields{{
    {"real", EField::Real},
    {"complex", EField::Complex},
    {"integer", EField::Integer},
    {"pattern", EField::Pattern},
}};
// Words are split at blanks only, so the hyphenated name arrives as one word.
constexpr std::array<std::pair<std::string_view, ESymmetry>, 4> kSymmetries{{
    {"general", ESymmetry::General},
    {"symmetric", ESymmetry::Symmetric},
    {"hermitian", ESymmetry::Hermitian},
    {"skew-symmetric", ESymmetry::Skew},
}};

bool ParseBanner(std::string_view line, CBanner& banner, std::string& error) {
    CWords words;
    const std::size_t count = SplitWords(line, words);
    // Compares the whole first word, which is stricter than the prefix test of IsMatrixMarketText:
    // "%%MatrixMarketX" passes there and is refused here.
    if (count < 1 || !EqualsIgnoringCase(words[0], kMatrixMarketBanner)) {
        error = "line 1: not a Matrix Market file (the first line must start with %%MatrixMarket)";
        return false;
    }
    if (count != 5) {
        error = "line 1: the banner must name matrix, a format, a field and a symmetry";
        return false;
    }
    if (!EqualsIgnoringCase(words[1], "matrix")) {
        error = "line 1: only matrices can be read, not " + QuotedForMessage(words[1]);
        return false;
    }
    const bool bArray = EqualsIgnoringCase(words[2], "array");
    banner.m_bCoordinate = EqualsIgnoringCase(words[2], "coordinate");
    if (!bArray && !banner.m_bCoordinate) {
        error = "line 1: unknown format " + QuotedForMessage(words[2]) + " (array or coordinate)";
        return false;
    }
    if (!ParseWord(words[3], kFields, banner.m_field)) {
        error = "line 1: unknown field " + QuotedForMessage(words[3]) +
                " (real, complex, integer or pattern)";
        return false;
    }
    if (!ParseWord(words[4], kSymmetries, banner.m_symmetry)) {
        error = "line 1: unknown symmetry " + QuotedForMessage(words[4]) +
                " (general, symmetric, hermitian or skew-symmetric)";
        return false;
    }
    // A pattern entry has no value words, so in an array it would be a blank line, which NextData
    // skips.
    if (bArray && banner.m_field == EField::Pattern) {
        error = "line 1: a pattern matrix must be in coordinate format";
        return false;
    }
    return true;
}

// Takes plain digits only: from_chars accepts no sign or leading blank for an unsigned type, and
// the end test refuses leftovers such as the ".0" of "3.0". A number beyond 64 bits fails as well.
bool ParseCount(std::string_view word, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// Sizes stay in 64 bits until CheckMatrixSize has judged them, so a huge number in the text is
// reported and not cut down to a small one.
struct CSize {
    std::uint64_t m_nRows = 0;
    std::uint64_t m_nCols = 0;
    std::uint64_t m_nEntries = 0; // from the size line for coordinate files, derived for arrays
};

// Number of entries an array file lists. For 3 x 3 that is 9 for General, 6 with the diagonal and
// 3 without it. Other kinds than General use the column count alone, so the matrix must be known
// to be square. For n = 0 the skew formula's n - 1 wraps around, but the product is still 0.
std::uint64_t ArrayEntries(const CSize& size, ESymmetry symmetry) {
    const std::uint64_t n = size.m_nCols;
    switch (symmetry) {
    case ESymmetry::General:
        return size.m_nRows * size.m_nCols;
    case ESymmetry::Symmetric:
    case ESymmetry::Hermitian:
        return n * (n + 1) / 2;
    case ESymmetry::Skew:
        return n * (n - 1) / 2;
    }
    return 0;
}

bool ParseSize(CLines& lines, const CBanner& banner, CSize& size, std::string& error) {
    std::string_view line;
    if (!lines.NextData(line)) {
        error = "the file ends before the size line";
        return false;
    }
    CWords words;
    const std::size_t wanted = banner.m_bCoordinate ? 3 : 2;
    // The word count is tested first, so the parsing never looks at a word that SplitWords did not
    // set.
    const bool bParsed = SplitWords(line, words) == wanted && ParseCount(words[0], size.m_nRows) &&
                         ParseCount(words[1], size.m_nCols) &&
                         (!banner.m_bCoordinate || ParseCount(words[2], size.m_nEntries));
    if (!bParsed) {
        error = LineText(lines.Line()) + ": the size line must hold " +
                (banner.m_bCoordinate ? "rows, columns and entries" : "rows and columns");
        return false;
    }
    // The size line keeps the shape of a matrix without elements (3 x 0).
    if (!CheckMatrixSize(size.m_nRows, size.m_nCols, error, true)) {
        error = LineText(lines.Line()) + ": " + error;
        return false;
    }
    // Mirroring swaps row and column, which stays inside the matrix only when it is square.
    // ArrayEntries relies on this check too.
    if (banner.m_symmetry != ESymmetry::General && size.m_nRows != size.m_nCols) {
        error = LineText(lines.Line()) + ": a symmetric kind needs a square matrix";
        return false;
    }
    // An array's size line has no entry count, so it is derived. A coordinate file's count is held
    // against rows times columns: 7 entries for a 2 x 3 matrix are refused, even if some repeat a
    // position.
    if (!banner.m_bCoordinate) {
        size.m_nEntries = ArrayEntries(size, banner.m_symmetry);
    } else if (size.m_nEntries > size.m_nRows * size.m_nCols) {
        error = LineText(lines.Line()) + ": " + std::to_string(size.m_nEntries) +
                " entries are more than the matrix holds";
        return false;
    }
    return true;
}

// Puts value at (r, c), added to what is there for coordinate files, and its
// mirror image across the diagonal for the symmetric kinds.
void Place(CMatrix& matrix, ESymmetry symmetry, bool bAdd, std::uint32_t r, std::uint32_t c,
           CComplex value) {
    auto put = [&](std::uint32_t row, std::uint32_t col, const CComplex& v) {
        // Stored as given unless added to: 0 + -0 would lose a negative zero.
        matrix.Row(row).SetElement(col, bAdd ? matrix.Row(row).ElementAt(col) + v : v);
    };
    put(r, c, value);
    // A diagonal entry is its own mirror image. Putting it twice would double it in a coordinate
    // file: 5 would become 10.
    if (r == c || symmetry == ESymmetry::General) return;
    // The given position is already written, so value can be changed into the mirror image: 3+2i
    // at row 2, column 1 gives 3-2i at row 1, column 2 for Hermitian, and -3-2i for Skew.
    if (symmetry == ESymmetry::Hermitian) value.m_im = -value.m_im;
    if (symmetry == ESymmetry::Skew) value = -value;
    put(c, r, value);
}

// The value words of one entry: none for pattern, one, or two for complex.
bool ParseValue(const CWords& words, std::size_t first, EField field, CComplex& value) {
    if (field == EField::Pattern) {
        // A listed position counts as 1, so one listed twice in a pattern file adds up to 2.
        value = CComplex(1.0);
        return true;
    }
    // Clears both parts, which leaves the imaginary part zero for the fields with one value word.
    // The words from first on must exist; NextEntry has checked their number.
    value = CComplex();
    if (!ParseReal(words[first], value.m_re)) return false;
    return field != EField::Complex || ParseReal(words[first + 1], value.m_im);
}

std::size_t ValueWords(EField field) {
    return field == EField::Pattern ? 0 : field == EField::Complex ? 2 : 1;
}

// Reads the entries that follow the size line into a matrix already set to its size. It keeps
// references to the caller's objects, so they must outlive it, and it uses up the lines, so
// ReadAll runs once per reader.
class CEntryReader {
public:
    CEntryReader(CLines& lines, const CBanner& banner, const CSize& size, CMatrix& matrix)
        : m_lines(lines), m_banner(banner), m_size(size), m_matrix(matrix) {}

    bool ReadAll(std::string& error);

private:
    bool NextEntry(std::uint64_t wantedWords, CWords& words, std::string& error);
    bool ArrayEntry(std::uint32_t r, std::uint32_t c, std::string& error);
    bool CoordinateEntry(std::string& error);
    bool ParseIndex(std::string_view word, std::uint64_t count, const char* what,
                    std::uint32_t& index, std::string& error) const;

    CLines& m_lines;
    const CBanner& m_banner;
    const CSize& m_size;
    CMatrix& m_matrix;
    // Entry lines accepted so far, for the message about a file that ends early.
    std::uint64_t m_nRead = 0;
};

// The words of the next entry line, which must hold exactly the entry's words.
bool CEntryReader::NextEntry(std::uint64_t wantedWords, CWords& words, std::string& error) {
    std::string_view line;
    if (!m_lines.NextData(line)) {
        error = "the file ends after " + std::to_string(m_nRead) + " of the " +
                std::to_string(m_size.m_nEntries) + " entries";
        return false;
    }
    if (SplitWords(line, words) != wantedWords) {
        error = LineText(m_lines.Line()) + ": an entry must hold " + std::to_string(wantedWords) +
                (wantedWords == 1 ? " number" : " numbers");
        return false;
    }
    // Counted once the line has the right number of words, before its numbers are parsed.
    ++m_nRead;
    return true;
}

bool CEntryReader::ArrayEntry(std::uint32_t r, std::uint32_t c, std::string& error) {
    CWords words;
    if (!NextEntry(ValueWords(m_banner.m_field), words, error)) return false;
    CComplex value;
    if (!ParseValue(words, 0, m_banner.m_field, value)) {
        error = LineText(m_lines.Line()) + ": the entry is not a number";
        return false;
    }
    // The array walk visits a position once, so the value is stored and not added, which keeps a
    // negative zero.
    Place(m_matrix, m_banner.m_symmetry, false, r, c, value);
    return true;
}

// Turns the file's index, counted from 1, into one counted from 0: with 3 rows, "1" to "3" become
// 0 to 2, while "0" and "4" are refused. The range test comes first because 0 - 1 would wrap
// around.
bool CEntryReader::ParseIndex(std::string_view word, std::uint64_t count, const char* what,
                              std::uint32_t& index, std::string& error) const {
    std::uint64_t value = 0;
    if (!ParseCount(word, value) || value < 1 || value > count) {
        error = LineText(m_lines.Line()) + ": " + what + " " + QuotedForMessage(word) +
                " is not in 1 to " + std::to_string(count);
        return false;
    }
    index = static_cast<std::uint32_t>(value - 1);
    return true;
}

// The line "2 3 1.5" puts 1.5 at row 1, column 2 counted from 0. A pattern line has just the two
// indices.
bool CEntryReader::CoordinateEntry(std::string& error) {
    CWords words;
    if (!NextEntry(2 + ValueWords(m_banner.m_field), words, error)) return false;
    std::uint32_t r = 0;
    std::uint32_t c = 0;
    if (!ParseIndex(words[0], m_size.m_nRows, "row", r, error) ||
        !ParseIndex(words[1], m_size.m_nCols, "column", c, error))
        return false;
    CComplex value;
    if (!ParseValue(words, 2, m_banner.m_field, value)) {
        error = LineText(m_lines.Line()) + ": the entry's value is not a number";
        return false;
    }
    // A skew-symmetric element equals its mirror image negated, so the diagonal can only be zero.
    // Any entry there is refused, one with the value 0 included.
    if (m_banner.m_symmetry == ESymmetry::Skew && r == c) {
        error = LineText(m_lines.Line()) + ": a skew-symmetric matrix has no diagonal entries";
        return false;
    }
    Place(m_matrix, m_banner.m_symmetry, true, r, c, value);
    return true;
}

bool CEntryReader::ReadAll(std::string& error) {
    if (m_banner.m_bCoordinate) {
        for (std::uint64_t k = 0; k < m_size.m_nEntries; ++k) {
            Progress::CheckpointEvery(k, k, m_size.m_nEntries, "Reading the file");
            if (!CoordinateEntry(error)) return false;
        }
    } else {
        // Column by column; the symmetric kinds list the lower triangle only.
        const auto cols = static_cast<std::uint32_t>(m_size.m_nCols);
        const auto rows = static_cast<std::uint32_t>(m_size.m_nRows);
        for (std::uint32_t c = 0; c < cols; ++c) {
            // The first row listed in column c. For a 3 x 3 matrix the symmetric kinds read 3 + 2
            // + 1 = 6 entries and Skew 2 + 1 + 0 = 3, the numbers ArrayEntries gives.
            std::uint32_t first = 0;
            if (m_banner.m_symmetry != ESymmetry::General)
                first = m_banner.m_symmetry == ESymmetry::Skew ? c + 1 : c;
            for (std::uint32_t r = first; r < rows; ++r) {
                // Widening c first makes the product 64 bits wide; in 32 bits it could wrap
                // around.
                Progress::CheckpointEvery(std::uint64_t{c} * rows + r, c, cols, "Reading the file");
                if (!ArrayEntry(r, c, error)) return false;
            }
        }
    }
    // The loops stop at the expected count, so leftover entries show up only here. Comments and
    // blank lines may still follow.
    std::string_view extra;
    if (m_lines.NextData(extra)) {
        error = LineText(m_lines.Line()) + ": more entries than the " +
                std::to_string(m_size.m_nEntries) + " of the size line";
        return false;
    }
    return true;
}

} // namespace

bool IsMatrixMarketText(std::string_view text) {
    text = WithoutByteOrderMark(text);
    return text.size() >= kMatrixMarketBanner.size() &&
           EqualsIgnoringCase(text.substr(0, kMatrixMarketBanner.size()), kMatrixMarketBanner);
}

CMatrixReadResult ReadMatrixMarket(std::string_view text) {
    CLines lines(WithoutByteOrderMark(text));
    std::string_view first;
    CBanner banner;
    std::string error;
    // The banner is fetched with Next because it starts with %, and NextData would skip it as a
    // comment.
    if (!lines.Next(first) || !ParseBanner(first, banner, error)) {
        // ParseBanner sets a message whenever it fails, so an empty one means there was no first
        // line.
        return ReadFailure(error.empty() ? "the text is empty" : error);
    }
    CSize size;
    if (!ParseSize(lines, banner, size, error)) return ReadFailure(error);
    CMatrixReadResult result;
    // Allocation waits until ParseSize has accepted the dimensions, and it must precede the entry
    // reader, which writes into the sized matrix.
    result.m_matrix.SetSize(static_cast<std::uint32_t>(size.m_nRows),
                            static_cast<std::uint32_t>(size.m_nCols), "");
    if (!CEntryReader(lines, banner, size, result.m_matrix).ReadAll(error))
        return ReadFailure(error);
    // Realness depends on the elements, so it is set after the last entry is in place. A failure
    // above returns a fresh result and drops the partly filled matrix.
    MarkRealness(result.m_matrix);
    result.m_bOk = true;
    return result;
}

std::string WriteMatrixMarket(const CMatrix& matrix, int digits) {
    // The banner comes first and names the field, so the whole matrix is scanned before anything
    // is written. One element with an imaginary part makes every entry line hold two numbers.
    const bool bComplex = HasImaginaryPart(matrix);
    std::string text = std::string(kMatrixMarketBanner) + " matrix array " +
                       (bComplex ? "complex" : "real") + " general\n";
    if (!matrix.Caption().empty()) {
        std::string caption = matrix.Caption();
        // A line break inside the caption would end the comment, and the rest would be read as the
        // size line.
        for (char& c : caption)
            if (c == '\n' || c == '\r') c = ' ';
        text += "% " + caption + "\n";
    }
    text += std::to_string(matrix.Rows()) + " " + std::to_string(matrix.Cols()) + "\n";
    for (std::uint32_t c = 0; c < matrix.Cols(); ++c)
        for (std::uint32_t r = 0; r < matrix.Rows(); ++r) {
            Progress::CheckpointEvery(std::uint64_t{c} * matrix.Rows() + r, c, matrix.Cols(),
                                      "Writing the file");
            // Gives zero past the end of a short row, so the number of entry lines matches the
            // size line.
            const CComplex value = TextElement(matrix, r, c);
            text += FormatReal(value.m_re, digits);
            if (bComplex) {
                text += ' ';
                text += FormatReal(value.m_im, digits);
            }
            text += '\n';
        }
    return text;
}
