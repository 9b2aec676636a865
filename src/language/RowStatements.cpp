#include "language/RowStatements.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "language/ExprEvaluator.h"
#include "language/Generators.h"
#include "language/ScalarEvaluator.h"
#include "platform/MessageBox.h"

namespace {

constexpr std::uint64_t kNumberLimit = std::uint64_t{1} << 32;
constexpr std::uint64_t kInt32Limit = std::numeric_limits<std::int32_t>::max();

// The numbers of a list such as (1..3,5) with the separator after each but the
// last: ',' for a comma, '.' for "..".
struct SNumberList {
    std::vector<std::uint64_t> m_numbers;
    std::string m_separators;
};

// Reads the list from the word's first "(" to its end: each step reads a run of
// digits as the current number (an empty run reads as 0); a following "," or
// ".." starts a new number, anything else is stepped over.
SNumberList ReadNumberList(const std::string& word) {
    SNumberList list;
    std::size_t pos = word.find('(');
    if (pos == std::string::npos) return list;
    list.m_numbers.push_back(0);
    while (pos < word.size()) {
        list.m_numbers.back() = ReadDigits(word, pos, kNumberLimit);
        if (pos < word.size() && word[pos] == ',') {
            list.m_separators += ',';
            ++pos;
        } else if (word.compare(pos, 2, "..") == 0) {
            list.m_separators += '.';
            pos += 2;
        } else {
            ++pos;
            continue;
        }
        list.m_numbers.push_back(0);
    }
    return list;
}

// The 1-based items the list names: the first number, then for each separator
// a nonzero number after "," or the numbers a+1..b of a nonzero range a..b.
// Items above count are left out of ranges (they would be skipped anyway), and
// the list stops once more than limit items name one of count, so the work is
// bounded by the text and by limit, whatever the numbers say.
std::vector<std::uint64_t> ListItems(SNumberList list, std::uint64_t count, std::uint64_t limit) {
    std::vector<std::uint64_t> items;
    if (list.m_numbers.empty()) return items;
    list.m_numbers.back() = std::min(list.m_numbers.back(), count);
    std::uint64_t named = 0;
    // Adds one item; false once more than limit items name one of count.
    const auto add = [&](std::uint64_t item) {
        items.push_back(item);
        if (item >= 1 && item <= count) ++named;
        return named <= limit;
    };
    if (!add(list.m_numbers[0])) return items;
    for (std::size_t k = 0; k < list.m_separators.size(); ++k) {
        const std::uint64_t n = list.m_numbers[k + 1];
        if (n == 0) continue;
        if (list.m_separators[k] == ',') {
            if (!add(n)) return items;
            continue;
        }
        for (std::uint64_t v = list.m_numbers[k] + 1; v <= std::min(n, count); ++v)
            if (!add(v)) return items;
    }
    return items;
}

bool Names(std::uint64_t item, std::uint64_t count) {
    return item >= 1 && item <= count;
}

// How many items name one of count.
std::uint64_t NamedCount(const std::vector<std::uint64_t>& items, std::uint64_t count) {
    return static_cast<std::uint64_t>(std::count_if(
        items.begin(), items.end(), [count](std::uint64_t item) { return Names(item, count); }));
}

// The statement acts on what U shows: a pending transpose is carried out first.
void CarryOutTranspose(CMatrix& u) {
    u.CarryOutTransposeMark();
}

// Elements moved between rows or columns: no cached result and no structure holds.
void ElementsMoved(CMatrix& m) {
    m.InvalidateCaches();
    m.ForgetStructure();
}

void GatherRows(CMatrix& u, const std::vector<std::uint64_t>& items) {
    std::vector<CVector> rows;
    for (std::uint64_t item : items)
        if (Names(item, u.Rows())) rows.push_back(u.Row(static_cast<std::uint32_t>(item - 1)));
    if (rows.empty()) return; // no row named: U stays as it was
    u.ReplaceRows(std::move(rows));
    ElementsMoved(u);
}

void GatherColumns(CMatrix& u, CMatrix& v, CMatrix& w, const std::vector<std::uint64_t>& items) {
    v = u;
    w = u;
    std::vector<std::uint32_t> columns;
    for (std::uint64_t item : items)
        if (Names(item, w.Cols())) columns.push_back(static_cast<std::uint32_t>(item - 1));
    if (!columns.empty()) {
        v.SelectColumns(columns);
        ElementsMoved(v);
    }
    u = v;
}

// The first two items, when both name a row (or column) of count.
bool FirstPair(const std::vector<std::uint64_t>& items, std::uint64_t count, std::uint32_t& a,
               std::uint32_t& b) {
    if (items.size() < 2 || !Names(items[0], count) || !Names(items[1], count)) return false;
    a = static_cast<std::uint32_t>(items[0] - 1);
    b = static_cast<std::uint32_t>(items[1] - 1);
    return true;
}

void ExchangeRows(CMatrix& u, CMatrix& w, const std::vector<std::uint64_t>& items) {
    w = u;
    std::uint32_t a = 0, b = 0;
    if (!FirstPair(items, u.Rows(), a, b)) return;
    u.Row(a) = w.Row(b);
    u.Row(b) = w.Row(a);
    ElementsMoved(u);
}

// Rows are rebuilt in full, so an element moved outside a row's band or away
// from a single-element row's element is kept, not dropped.
void ExchangeColumns(CMatrix& u, CMatrix& w, const std::vector<std::uint64_t>& items) {
    w = u;
    std::uint32_t a = 0, b = 0;
    if (!FirstPair(items, u.Cols(), a, b)) return;
    for (std::uint32_t i = 0; i < u.Rows(); ++i) {
        const CVector& old = w.Row(i);
        CVector row(u.Cols());
        for (std::uint32_t c = 0; c < u.Cols(); ++c)
            row.Data()[c] = old.ElementAt(c);
        row.Data()[a] = old.ElementAt(b);
        row.Data()[b] = old.ElementAt(a);
        u.Row(i) = row;
    }
    ElementsMoved(u);
}

// A 1-based row number written as digits; 0 (names no row) for anything else.
std::uint64_t RowNumber(const std::string& text) {
    std::size_t pos = 0;
    return ReadDigits(text, pos, kNumberLimit);
}

// elmrowop(i,j,c): row i += c * row j; elmrowop(i,c): row i *= c. The multiplier
// is the formula at x = y = z = 1. A row that is not in U, a form with parts
// missing, or a malformed formula (such as "2*") does nothing.
void ElementaryRowOperation(CMatrix& u, const std::string& word, CRandomGenerator& random) {
    const std::size_t open = word.find('(');
    const std::size_t close = word.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close <= open) return;
    const std::string arguments = word.substr(open + 1, close - open - 1);
    std::string first = arguments, second, formula;
    if (const std::size_t comma = arguments.find(','); comma != std::string::npos) {
        first = arguments.substr(0, comma);
        formula = arguments.substr(comma + 1);
        if (const std::size_t next = formula.find(','); next != std::string::npos) {
            second = formula.substr(0, next);
            formula = formula.substr(next + 1);
        }
    }
    if (first.empty() || formula.empty()) return;
    const std::uint64_t target = RowNumber(first);
    const std::uint64_t source = second.empty() ? target : RowNumber(second);
    if (!Names(target, u.Rows()) || !Names(source, u.Rows())) return;
    CScalarEvaluator multiplier(random);
    multiplier.Compile(formula);
    const CComplex one(1.0, 0.0);
    const CComplex c = multiplier.Evaluate(one, one, one);
    if (multiplier.IsMalformed()) return;
    const auto row = static_cast<std::uint32_t>(target - 1);
    if (second.empty())
        u.Row(row) = c * u.Row(row);
    else
        u.AddToRow(row, c * u.Row(static_cast<std::uint32_t>(source - 1)), +1);
    u.InvalidateCaches();
}

} // namespace

void RunSetStatement(const std::string& command, CMatrix& u, SSetPosition position,
                     CRandomGenerator& random) {
    const std::size_t open = command.find('(');
    const std::size_t quote = command.find('"', open == std::string::npos ? command.size() : open);
    std::size_t pos = command.size();
    std::string formula;
    if (quote != std::string::npos) {
        const std::size_t close = command.find('"', quote + 1);
        pos = close == std::string::npos ? command.size() : close + 1;
        formula = command.substr(quote, pos - quote);
    }
    const auto setRow = static_cast<std::int32_t>(NextDigitRun(command, pos, kInt32Limit));
    const auto setCol = static_cast<std::int32_t>(NextDigitRun(command, pos, kInt32Limit));

    CScalarEvaluator evaluator(random);
    evaluator.Compile(formula);
    const CComplex value =
        evaluator.Evaluate(CComplex(setRow, 0.0), CComplex(setCol, 0.0), CComplex(1.0, 0.0));
    // A malformed formula (such as "2*") changes nothing, the position included.
    if (evaluator.IsMalformed()) return;
    position.m_formula = formula;
    position.m_nRow = setRow;
    position.m_nCol = setCol;
    CarryOutTranspose(u);
    const auto row = static_cast<std::uint64_t>(setRow);
    const auto col = static_cast<std::uint64_t>(setCol);
    if (!Names(row, u.Rows()) || !Names(col, u.Cols())) return;
    const auto i = static_cast<std::uint32_t>(row - 1), j = static_cast<std::uint32_t>(col - 1);
    u.CoverRow(i, j, j); // an element outside the row's band widens the band
    u.Row(i).SetElement(j, value);
    u.InvalidateCaches();
}

namespace {

using Items = std::vector<std::uint64_t>;

// A statement that takes a list of row (or column) numbers.
struct SListStatement {
    const char* kind; // the first three characters of its word
    bool byRows;      // the numbers name rows, not columns
    bool gathers;     // builds one row (or column) per number, so MatrixFits bounds it
    void (*run)(CMatrix& u, CMatrix& v, CMatrix& w, const Items& items);
};

const SListStatement kListStatements[] = {
    {"row", true, true,
     [](CMatrix& u, CMatrix&, CMatrix&, const Items& items) { GatherRows(u, items); }},
    {"col", false, true, GatherColumns},
    {"exr", true, false,
     [](CMatrix& u, CMatrix&, CMatrix& w, const Items& items) { ExchangeRows(u, w, items); }},
    {"exc", false, false,
     [](CMatrix& u, CMatrix&, CMatrix& w, const Items& items) { ExchangeColumns(u, w, items); }},
};

const SListStatement* FindListStatement(const std::string& kind) {
    for (const SListStatement& statement : kListStatements)
        if (kind == statement.kind) return &statement;
    return nullptr;
}

// Whether a gather of named rows (or columns) of u may be built.
bool GatheredFits(const SListStatement& statement, const CMatrix& u, std::uint64_t named) {
    return statement.byRows ? matrixlimit::MatrixFits(named, u.Cols())
                            : matrixlimit::MatrixFits(u.Rows(), named);
}

} // namespace

void RunRowStatement(const std::string& command, CMatrix& u, CMatrix& v, CMatrix& w,
                     CRandomGenerator& random, IMessageBox* messages) {
    const std::string word = command.substr(0, command.find(' '));
    const std::string kind = word.substr(0, 3);
    // elmrowop reads its own arguments; the other statements take a number list.
    if (kind == "elm") {
        CarryOutTranspose(u);
        ElementaryRowOperation(u, word, random);
        return;
    }
    const SListStatement* statement = FindListStatement(kind);
    if (statement == nullptr) return;
    CarryOutTranspose(u);
    const std::uint64_t count = statement->byRows ? u.Rows() : u.Cols();
    // A gather builds one row (or column) of the other dimension per named item;
    // the list is read no further than one item beyond what may be built.
    const std::uint64_t limit =
        std::max<std::uint64_t>(2, statement->byRows ? matrixlimit::MostRowsThatFit(u.Cols())
                                                     : matrixlimit::MostColsThatFit(u.Rows()));
    const Items items = ListItems(ReadNumberList(word), count, limit);
    if (statement->gathers && !GatheredFits(*statement, u, NamedCount(items, count))) {
        if (messages != nullptr) messages->Show(kTooLargeMessage, EButtons::OK);
        return;
    }
    statement->run(u, v, w, items);
}
