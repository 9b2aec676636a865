/*
 * Reads separated text into a matrix and writes a matrix back as such text. Reading guesses the
 * separator, then walks the text twice with CRecordScanner: CShapeVisitor finds the size and a
 * possible header, and CFillVisitor stores the elements in a matrix of that size. Both walks must
 * use the same text and separator, because the second relies on the row and column counts of the
 * first. The first error stops a walk and becomes the failure result.
 */
#include "document/DelimitedText.h"

#include <cstdint>

#include "document/NumberText.h"
#include "platform/Progress.h"

namespace {

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Walks the records of a delimited text, one line each (a quoted element may
// span lines), and hands each element and each record's end to a visitor:
// Field(text, line, column) and EndRecord(line, count), either of which stops
// the walk by returning false. Blank lines and comment lines are not records.
class CRecordScanner {
public:
    CRecordScanner(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    template <class Visitor> bool Scan(Visitor& visitor, std::string& error);

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // A tab is a blank unless it separates the elements; otherwise the empty element in
    // "1<tab><tab>2" would be lost.
    bool IsBlank(char c) const { return c == ' ' || (c == '\t' && m_separator != '\t'); }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(m_text[m_pos]))
            ++m_pos;
    }
    bool AtRecordEnd() const { return AtEnd() || IsLineEnd(m_text[m_pos]); }
    void SkipLineEnd();
    void SkipLine();
    bool ReadQuoted(std::size_t column, std::string_view& field, std::string& error);
    std::string_view ReadUnquoted();
    bool AtBoundary(char c, int depth) const {
        if (depth > 0) return false;
        return m_separator == kBlankSeparated ? IsBlank(c) : c == m_separator;
    }

    std::string_view m_text;
    char m_separator;
    // Moves forward through a single walk and is not rewound, so each walk needs its own scanner.
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
    std::uint64_t m_nFields = 0; // for the checkpoints
    // Holds the unescaped text of a quoted element. The view given to the visitor points into it
    // and is overwritten by the next quoted element.
    std::string m_scratch;
};

void CRecordScanner::SkipLineEnd() {
    if (AtEnd()) return;
    // CR LF is one line end; counting both characters would put the line numbers of later messages
    // off.
    if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') ++m_pos;
    ++m_pos;
    ++m_line;
}

void CRecordScanner::SkipLine() {
    while (!AtRecordEnd())
        ++m_pos;
    SkipLineEnd();
}

// Reads "..." with "" for a quote; leaves the position after the closing quote
// and the blanks after it, which must end the element.
bool CRecordScanner::ReadQuoted(std::size_t column, std::string_view& field, std::string& error) {
    // By the time a missing quote is noticed m_line has reached the end of the text, so the
    // message uses the line where the quote opened.
    const std::size_t openLine = m_line;
    m_scratch.clear();
    for (++m_pos;; ++m_pos) {
        if (AtEnd()) {
            error = "line " + std::to_string(openLine) + ": a quoted element is not closed";
            return false;
        }
        const char c = m_text[m_pos];
        if (c == '"') {
            // A doubled quote adds one quote and skips the second character, so "a""b" yields a"b.
            if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"') {
                m_scratch += '"';
                ++m_pos;
                continue;
            }
            ++m_pos;
            break;
        }
        if (c == '\n') ++m_line;
        m_scratch += c;
    }
    SkipBlanks();
    if (!AtRecordEnd() && !AtBoundary(m_text[m_pos], 0)) {
        error = LineColumnText(m_line, column) + ": text follows a closing quote";
        return false;
    }
    field = m_scratch;
    return true;
}

// Reads up to the separator or the line end; separators inside parentheses
// belong to a complex number such as (1.5,-2). Trailing blanks are dropped.
std::string_view CRecordScanner::ReadUnquoted() {
    const std::size_t start = m_pos;
    int depth = 0;
    // With commas as separators, "(1.5,-2),3" stops at the second comma, since the first is met at
    // depth 1. A parenthesis left open cannot run past its line, because the line end stops the
    // loop at any depth.
    for (; !AtRecordEnd(); ++m_pos) {
        const char c = m_text[m_pos];
        if (AtBoundary(c, depth)) break;
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
    }
    std::size_t stop = m_pos;
    while (stop > start && (m_text[stop - 1] == ' ' || m_text[stop - 1] == '\t'))
        --stop;
    return m_text.substr(start, stop - start);
}

// Each pass of the outer loop handles a blank line, a comment line or one record. The inner loop
// hands over the elements with 1-based columns, and EndRecord then gets the last column as the
// element count. Line numbers are taken before reading, as a quoted element may move m_line on.
template <class Visitor> bool CRecordScanner::Scan(Visitor& visitor, std::string& error) {
    while (!AtEnd()) {
        const std::size_t recordLine = m_line;
        SkipBlanks();
        if (AtRecordEnd()) {
            SkipLineEnd();
            continue;
        }
        if (m_text[m_pos] == '#' || m_text[m_pos] == '%') {
            SkipLine();
            continue;
        }
        std::size_t column = 0;
        for (;;) {
            ++column;
            const std::size_t fieldLine = m_line;
            SkipBlanks();
            std::string_view field;
            if (!AtEnd() && m_text[m_pos] == '"') {
                if (!ReadQuoted(column, field, error)) return false;
            } else {
                field = ReadUnquoted();
            }
            if (!visitor.Field(field, fieldLine, column, error)) return false;
            Progress::CheckpointEvery(++m_nFields, m_pos, m_text.size(), "Reading the file");
            // Trailing blanks add no element when blanks separate. With another separator, a
            // trailing one does: "1," gives "1" and then an empty second element.
            if (m_separator == kBlankSeparated) {
                SkipBlanks();
                if (AtRecordEnd()) break;
            } else if (!AtRecordEnd()) {
                ++m_pos; // the separator
            } else {
                break;
            }
        }
        SkipLineEnd();
        if (!visitor.EndRecord(recordLine, column, error)) return false;
    }
    return true;
}

// An element in the forms ParseComplex takes, or with a decimal comma where
// semicolons or tabs separate the elements (a spreadsheet in such a locale).
bool ParseElement(std::string_view text, char separator, CComplex& value) {
    if (ParseComplex(text, value)) return true;
    // The decimal comma is tried after the plain parse has failed: between semicolons "1,5"
    // becomes 1.5. A text with both a comma and a point, such as "1.234,5", is rejected rather
    // than guessed at.
    if ((separator != ';' && separator != '\t') || text.find(',') == std::string_view::npos ||
        text.find('.') != std::string_view::npos)
        return false;
    std::string pointed(text);
    for (char& c : pointed)
        if (c == ',') c = '.';
    return ParseComplex(pointed, value);
}

// First walk: the shape, whether the first record names the columns, and the
// checks that need no matrix.
struct CShapeVisitor {
    char m_separator;
    std::uint64_t m_nRecords = 0;
    std::uint64_t m_nRows = 0;
    std::uint64_t m_nCols = 0;
    std::size_t m_firstDataLine = 0;
    bool m_bFirstAllText = true;
    bool m_bHeader = false;
    std::size_t m_headerLine = 0;

    bool Field(std::string_view text, std::size_t, std::size_t, std::string&) {
        CComplex value;
        // One element that parses is enough to make the first record data, so "x,1" is no header
        // and the second walk reports x. Elements of later records are not parsed in this walk.
        if (m_nRecords == 0 && ParseElement(text, m_separator, value)) m_bFirstAllText = false;
        return true;
    }
    bool EndRecord(std::size_t line, std::size_t count, std::string& error) {
        // The header counts as a record but not as a row, and its element count is not compared
        // with that of the data.
        if (m_nRecords++ == 0 && m_bFirstAllText) {
            m_bHeader = true;
            m_headerLine = line;
            return true;
        }
        if (m_nRows == 0) {
            m_nCols = count;
            m_firstDataLine = line;
        } else if (count != m_nCols) {
            error = "line " + std::to_string(line) + " has " + std::to_string(count) +
                    " elements where line " + std::to_string(m_firstDataLine) + " has " +
                    std::to_string(m_nCols);
            return false;
        }
        ++m_nRows;
        // Checking after each row ends the walk as soon as the limit is passed, before a matrix is
        // sized.
        if (CheckMatrixSize(m_nRows, m_nCols, error)) return true;
        error = "line " + std::to_string(line) + ": " + error;
        return false;
    }
};

// Second walk: the elements into a matrix of the shape found.
struct CFillVisitor {
    char m_separator;
    CMatrix& m_matrix;
    bool m_bSkipFirst;
    std::uint32_t m_row = 0;

    bool Field(std::string_view text, std::size_t line, std::size_t column, std::string& error) {
        if (m_bSkipFirst) return true;
        CComplex value;
        if (!ParseElement(text, m_separator, value)) {
            error = LineColumnText(line, column) +
                    (text.empty() ? ": the element is empty"
                                  : ": " + QuotedForMessage(text) + " is not a number");
            return false;
        }
        // The column is 1-based and the matrix index 0-based. Both indexes fit, because the first
        // walk counted the rows and held each to the same width.
        m_matrix.Row(m_row).SetElement(static_cast<std::uint32_t>(column - 1), value);
        return true;
    }
    bool EndRecord(std::size_t, std::size_t, std::string&) {
        // The end of the header clears the flag without advancing m_row, so the first data record
        // lands in row 0.
        if (m_bSkipFirst)
            m_bSkipFirst = false;
        else
            ++m_row;
        return true;
    }
};

} // namespace

// A tab outside quotes, parentheses and leading blanks decides at once; otherwise a semicolon wins
// over a comma, and blanks remain when neither occurs. So "1,5;2,5" is split at the semicolon, and
// "(1,2) (3,4)" at the blank.
char DetectSeparator(std::string_view text) {
    bool bQuoted = false;
    bool bLineStart = true;
    int depth = 0;
    bool bSemicolon = false;
    bool bComma = false;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        // Comment lines are passed over so that punctuation in them does not count as a separator.
        if (bLineStart && !bQuoted && (c == '#' || c == '%')) {
            while (pos < text.size() && !IsLineEnd(text[pos]))
                ++pos;
            continue;
        }
        bLineStart = IsLineEnd(c) || (bLineStart && (c == ' ' || c == '\t'));
        // A doubled quote flips the flag twice and so leaves the state unchanged.
        if (c == '"') bQuoted = !bQuoted;
        if (bQuoted) continue;
        // An unclosed parenthesis must not hide the separators of later lines; ReadUnquoted ends
        // at the line end too.
        if (IsLineEnd(c)) depth = 0;
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (depth > 0) continue;
        if (c == '\t' && !bLineStart) return '\t';
        bSemicolon = bSemicolon || c == ';';
        bComma = bComma || c == ',';
    }
    if (bSemicolon) return ';';
    return bComma ? ',' : kBlankSeparated;
}

CMatrixReadResult ReadDelimitedText(std::string_view text) {
    text = WithoutByteOrderMark(text);
    const char separator = DetectSeparator(text);
    CShapeVisitor shape{separator};
    std::string error;
    if (!CRecordScanner(text, separator).Scan(shape, error)) return ReadFailure(error);
    // EndRecord checks sizes as data rows arrive, so a text without any is checked here for the
    // first time, as 0 by 0.
    if (!CheckMatrixSize(shape.m_nRows, shape.m_nCols, error)) return ReadFailure(error);

    CMatrixReadResult result;
    result.m_matrix.SetSize(static_cast<std::uint32_t>(shape.m_nRows),
                            static_cast<std::uint32_t>(shape.m_nCols), "");
    CFillVisitor fill{separator, result.m_matrix, shape.m_bHeader};
    if (!CRecordScanner(text, separator).Scan(fill, error)) return ReadFailure(error);
    MarkRealness(result.m_matrix);
    if (shape.m_bHeader)
        result.m_note = "Line " + std::to_string(shape.m_headerLine) +
                        " holds no numbers and was skipped as column names.";
    result.m_bOk = true;
    return result;
}

std::string WriteDelimitedText(const CMatrix& matrix, char separator, int digits) {
    // Decided for the whole matrix: one element with an imaginary part makes every element be
    // written in complex form.
    const bool bComplex = HasImaginaryPart(matrix);
    std::string text;
    for (std::uint32_t r = 0; r < matrix.Rows(); ++r) {
        for (std::uint32_t c = 0; c < matrix.Cols(); ++c) {
            Progress::CheckpointEvery(std::uint64_t{r} * matrix.Cols() + c, r, matrix.Rows(),
                                      "Writing the file");
            // Separators stand between elements and each row ends with a newline, so a 2 by 2
            // matrix gives a text like "1;2", newline, "3;4", newline.
            if (c > 0) text += separator;
            const CComplex value = TextElement(matrix, r, c);
            text += bComplex ? FormatComplex(value, digits) : FormatReal(value.m_re, digits);
        }
        text += '\n';
    }
    return text;
}
