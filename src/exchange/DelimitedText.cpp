#include "exchange/DelimitedText.h"

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/NumberText.h"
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
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
    std::uint64_t m_nFields = 0; // for the checkpoints
    std::string m_scratch;
};

void CRecordScanner::SkipLineEnd() {
    if (AtEnd()) return;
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
    const std::size_t openLine = m_line;
    m_scratch.clear();
    for (++m_pos;; ++m_pos) {
        if (AtEnd()) {
            error = "line " + std::to_string(openLine) + ": a quoted element is not closed";
            return false;
        }
        const char c = m_text[m_pos];
        if (c == '"') {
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
    if ((separator != ';' && separator != '\t') || text.find(',') == std::string_view::npos ||
        text.find('.') != std::string_view::npos)
        return false;
    std::string pointed(text);
    for (char& c : pointed)
        if (c == ',') c = '.';
    return ParseComplex(pointed, value);
}

// The first two records as text, for the choice of a header line.
struct CLeadVisitor {
    std::vector<std::vector<std::string>> m_records;
    std::vector<std::size_t> m_lines;
    std::vector<std::string> m_fields;

    bool Field(std::string_view text, std::size_t, std::size_t, std::string&) {
        m_fields.emplace_back(text);
        return true;
    }
    bool EndRecord(std::size_t line, std::size_t, std::string&) {
        m_records.push_back(std::move(m_fields));
        m_lines.push_back(line);
        m_fields.clear();
        return m_records.size() < 2; // stops the walk: the rest is not needed
    }
};

// Digits alone, perhaps after a sign: how a column number is written.
bool IsIntegerText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, last - first + 1);
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// fields[k] for k >= from are written as the integers base + k - from.
bool AreColumnNumbers(const std::vector<std::string>& fields, std::size_t from, double base) {
    if (from >= fields.size()) return false;
    for (std::size_t k = from; k < fields.size(); ++k) {
        double value = 0.0;
        if (!IsIntegerText(fields[k]) || !ParseReal(fields[k], value) ||
            value != base + static_cast<double>(k - from))
            return false;
    }
    return true;
}

// The base (0 or 1) of a first record that counts its columns (after an
// empty index cell when there is one) above a record none of whose numbers
// is written as an integer, as pandas writes a frame of floats ("1.0") under
// its column numbers; -1 otherwise. A first row that happens to count above
// any integer stays a row, and a single column is never taken for its number.
double ColumnNumberBase(const CLeadVisitor& lead, std::size_t from) {
    if (lead.m_records.size() < 2 || lead.m_records[0].size() < from + 2) return -1.0;
    for (std::size_t k = from; k < lead.m_records[1].size(); ++k)
        if (IsIntegerText(lead.m_records[1][k])) return -1.0;
    for (const double base : {0.0, 1.0})
        if (AreColumnNumbers(lead.m_records[0], from, base)) return base;
    return -1.0;
}

bool IsEmptyField(const std::string& field) {
    return field.find_first_not_of(" \t") == std::string::npos;
}

// Whether the first record names the columns, and whether its empty first
// cell (pandas' mark of an index column) makes the first column an index.
struct SHeaderChoice {
    bool bHeader = false;
    bool bIndex = false;
    std::string note;
};

SHeaderChoice ChooseHeader(const CLeadVisitor& lead, EHeaderMode mode, char separator) {
    SHeaderChoice choice;
    if (mode == EHeaderMode::No || lead.m_records.empty()) return choice;
    const std::vector<std::string>& first = lead.m_records[0];
    const std::string line = "Line " + std::to_string(lead.m_lines[0]);
    const bool bEmptyFirst = first.size() > 1 && IsEmptyField(first[0]);
    bool bAllText = true;
    for (const std::string& field : first) {
        CComplex value;
        bAllText = bAllText && !ParseElement(field, separator, value);
    }
    const double base = ColumnNumberBase(lead, bEmptyFirst ? 1 : 0);
    if (mode == EHeaderMode::Yes) {
        choice.note = line + " was skipped as column names.";
    } else if (bAllText) {
        choice.note = line + " holds no numbers and was skipped as column names.";
    } else if (base >= 0.0) {
        const std::size_t count = first.size() - (bEmptyFirst ? 1 : 0);
        choice.note = line + " holds the column numbers " + FormatReal(base, kShortestDigits) +
                      " to " + FormatReal(base + static_cast<double>(count - 1), kShortestDigits) +
                      " and was skipped as column names.";
    } else {
        return choice;
    }
    choice.bHeader = true;
    choice.bIndex = bEmptyFirst && !bAllText;
    // An all-text header with an empty first cell: an index column too, unless
    // every cell is empty.
    if (bEmptyFirst && bAllText)
        for (const std::string& field : first)
            choice.bIndex = choice.bIndex || !IsEmptyField(field);
    if (choice.bIndex)
        choice.note += " Column 1 has no name there and was dropped as an index column.";
    return choice;
}

// First walk: the shape, and the checks that need no matrix.
struct CShapeVisitor {
    SHeaderChoice m_choice;
    std::uint64_t m_nRecords = 0;
    std::uint64_t m_nRows = 0;
    std::uint64_t m_nCols = 0;
    std::size_t m_firstDataLine = 0;

    bool Field(std::string_view, std::size_t, std::size_t, std::string&) { return true; }
    bool EndRecord(std::size_t line, std::size_t count, std::string& error) {
        if (m_nRecords++ == 0 && m_choice.bHeader) return true;
        if (m_choice.bIndex) --count;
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
        if (CheckMatrixSize(m_nRows, m_nCols, error)) return true;
        error = "line " + std::to_string(line) + ": " + error;
        return false;
    }
};

// Second walk: the elements into a matrix of the shape found; an empty
// element reads as 0 and is counted.
struct CFillVisitor {
    char m_separator;
    CMatrix& m_matrix;
    bool m_bSkipFirst;
    bool m_bIndex;
    std::uint32_t m_row = 0;
    std::uint64_t m_nEmpty = 0;

    bool Field(std::string_view text, std::size_t line, std::size_t column, std::string& error) {
        if (m_bSkipFirst || (m_bIndex && column == 1)) return true;
        CComplex value;
        if (text.find_first_not_of(" \t") == std::string_view::npos) {
            ++m_nEmpty;
        } else if (!ParseElement(text, m_separator, value)) {
            error =
                LineColumnText(line, column) + ": " + QuotedForMessage(text) + " is not a number";
            return false;
        }
        const std::size_t at = column - (m_bIndex ? 2 : 1);
        m_matrix.Row(m_row).SetElement(static_cast<std::uint32_t>(at), value);
        return true;
    }
    bool EndRecord(std::size_t, std::size_t, std::string&) {
        if (m_bSkipFirst)
            m_bSkipFirst = false;
        else
            ++m_row;
        return true;
    }
};

std::string EmptyCellsNote(std::uint64_t count) {
    if (count == 0) return "";
    return std::to_string(count) + (count == 1 ? " empty cell" : " empty cells") + " read as 0.";
}

std::string JoinedNotes(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) return first + second;
    return first + " " + second;
}

} // namespace

char DetectSeparator(std::string_view text) {
    bool bQuoted = false;
    bool bLineStart = true;
    int depth = 0;
    bool bSemicolon = false;
    bool bComma = false;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (bLineStart && !bQuoted && (c == '#' || c == '%')) {
            while (pos < text.size() && !IsLineEnd(text[pos]))
                ++pos;
            continue;
        }
        bLineStart = IsLineEnd(c) || (bLineStart && (c == ' ' || c == '\t'));
        if (c == '"') bQuoted = !bQuoted;
        if (bQuoted) continue;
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

CMatrixReadResult ReadDelimitedText(std::string_view text, EHeaderMode header) {
    text = WithoutByteOrderMark(text);
    const char separator = DetectSeparator(text);
    std::string error;
    CLeadVisitor lead;
    CRecordScanner(text, separator).Scan(lead, error);
    if (!error.empty()) return ReadFailure(error);
    CShapeVisitor shape{ChooseHeader(lead, header, separator)};
    if (!CRecordScanner(text, separator).Scan(shape, error)) return ReadFailure(error);
    if (!CheckMatrixSize(shape.m_nRows, shape.m_nCols, error)) return ReadFailure(error);

    CMatrixReadResult result;
    result.m_matrix.SetSize(static_cast<std::uint32_t>(shape.m_nRows),
                            static_cast<std::uint32_t>(shape.m_nCols), "");
    CFillVisitor fill{separator, result.m_matrix, shape.m_choice.bHeader, shape.m_choice.bIndex};
    if (!CRecordScanner(text, separator).Scan(fill, error)) return ReadFailure(error);
    MarkRealness(result.m_matrix);
    result.m_note = JoinedNotes(shape.m_choice.note, EmptyCellsNote(fill.m_nEmpty));
    result.m_bOk = true;
    return result;
}

namespace {

// A complex element of delimited text; a pair holds a comma, so CSV quotes it.
std::string ComplexField(const CComplex& value, char separator, int digits, EComplexFormat format) {
    std::string text = FormatComplex(value, digits, format);
    if (format == EComplexFormat::Pair && separator == ',') return '"' + text + '"';
    return text;
}

} // namespace

std::string WriteDelimitedText(const CMatrix& matrix, char separator, int digits,
                               EComplexFormat complexFormat) {
    const bool bComplex = HasImaginaryPart(matrix);
    std::string text;
    for (std::uint32_t r = 0; r < matrix.Rows(); ++r) {
        for (std::uint32_t c = 0; c < matrix.Cols(); ++c) {
            Progress::CheckpointEvery(std::uint64_t{r} * matrix.Cols() + c, r, matrix.Rows(),
                                      "Writing the file");
            if (c > 0) text += separator;
            const CComplex value = TextElement(matrix, r, c);
            text += bComplex ? ComplexField(value, separator, digits, complexFormat)
                             : FormatReal(value.m_re, digits);
        }
        text += '\n';
    }
    return text;
}
