/*
 * Decides whether a command is well formed without running it, and returns the first fault found.
 * CheckStatement picks a checker from the command's first characters, and the checkers walk a
 * CCheckScanner or the raw bytes from left to right. A checker that returns has accepted its text;
 * one that meets something it does not understand leaves through Refuse, which throws SFaultFound.
 * Positions are byte offsets in the whole command, so a piece cut out with substr is handed on
 * together with its offset. Only CheckCommand and CheckFormula catch the fault, and there
 * InCharacters turns bytes into the columns shown to the user.
 */
#include "language/CommandCheck.h"

#include <string>

#include "language/CheckScanner.h"
#include "language/ExpressionCheck.h"
#include "language/WordSpellings.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Characters before byte pos: every byte but the continuations of UTF-8 sequences.
std::size_t Characters(std::string_view text, std::size_t begin, std::size_t end) {
    // A continuation byte has the bits 10xxxxxx, so masking it with 0xC0 leaves 0x80: a two-byte
    // letter counts once. The limit at text.size() matters because a fault at the end of the
    // command has a length of 1 with no character behind it.
    std::size_t count = 0;
    for (std::size_t i = begin; i < end && i < text.size(); ++i)
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The length is converted first because it still needs the byte column, which the next step
// overwrites. With a two-byte letter followed by "+?", a fault at byte 3 has two characters before
// it and becomes column 3. The length is kept at 1 or more even where no character is left.
SCommandFault InCharacters(std::string_view text, SCommandFault fault) {
    const std::size_t end = fault.m_nColumn + fault.m_nLength;
    fault.m_nLength = std::max<std::size_t>(1, Characters(text, fault.m_nColumn, end));
    fault.m_nColumn = 1 + Characters(text, 0, fault.m_nColumn);
    return fault;
}

// The value of a run of digits, saturated far above any matrix dimension.
std::uint64_t WholeValue(std::string_view digits) {
    // Takes digits only. Stopping once the value passes 2^40 keeps the multiplication by 10 from
    // overflowing however long the run is; the result is then just a prefix of the number, but
    // still larger than any count it is compared with.
    std::uint64_t value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > (std::uint64_t{1} << 40)) return value;
    }
    return value;
}

std::string CountText(std::uint64_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// One row (or column) number of U: a whole number from 1 to count.
std::uint64_t Position(CCheckScanner& scan, std::uint64_t count, const char* what,
                       bool mayPassEnd = false) {
    const SLexeme number = scan.Take();
    if (number.m_kind != ELexeme::Number)
        Refuse(number.m_nPos, number.m_text.size(),
               std::string("a ") + what + " number is missing at " + Quoted(number));
    const std::uint64_t value = WholeValue(number.m_text);
    // Zero is refused whether or not mayPassEnd is set. After that the upper limit applies: with
    // three rows, 3 passes and 4 is refused unless mayPassEnd is set, and with an empty U every
    // number is refused without it.
    if (value == 0)
        Refuse(number.m_nPos, number.m_text.size(), std::string(what) + "s are counted from 1");
    if (value > count && !mayPassEnd)
        Refuse(number.m_nPos, number.m_text.size(),
               std::string(what) + " " + std::string(number.m_text) + " is not in U, which has " +
                   CountText(count, what));
    return value;
}

void Expect(CCheckScanner& scan, ELexeme kind, const std::string& message) {
    const SLexeme next = scan.Peek();
    if (next.m_kind != kind) Refuse(next.m_nPos, next.m_text.size(), message);
    scan.Take();
}

void ExpectEnd(CCheckScanner& scan) {
    const SLexeme next = scan.Peek();
    if (next.m_kind != ELexeme::End)
        Refuse(next.m_nPos, next.m_text.size(),
               Quoted(next) + " is not understood: nothing may follow the statement");
}

// set("formula",row,col)
void CheckSet(std::string_view command, std::size_t begin, const SCheckContext& u) {
    // Scanning starts behind the three letters, with the same offset as base. The dispatcher
    // compares just these letters, so "setup(1)" comes here too and is refused with the usage text
    // because no "(" follows directly.
    CCheckScanner scan(command.substr(begin + 3), begin + 3);
    const std::string usage = "set writes one element of U: set(\"x+y\",2,3)";
    Expect(scan, ELexeme::Open, usage);
    const SLexeme quoted = scan.Peek();
    if (quoted.m_kind != ELexeme::Quoted) Refuse(quoted.m_nPos, quoted.m_text.size(), usage);
    scan.Take();
    // The formula is checked before the comma and the numbers behind it, so the leftmost fault is
    // the one reported.
    CheckQuotedFormula(command, quoted.m_nPos, quoted.m_text);
    Expect(scan, ELexeme::Comma, usage);
    // A position outside U writes nothing but names the x and y of later formulas.
    Position(scan, u.m_nRows, "row", true);
    Expect(scan, ELexeme::Comma, usage);
    Position(scan, u.m_nCols, "column", true);
    Expect(scan, ELexeme::Close, usage);
    ExpectEnd(scan);
}

// rows(list) and cols(list): numbers and ranges a..b; a range may run past the end.
void CheckList(CCheckScanner& scan, std::uint64_t count, const char* what,
               const std::string& usage) {
    Expect(scan, ELexeme::Open, usage);
    while (true) {
        const SLexeme first = scan.Peek();
        // The copy is a scanner of its own: taking from it shows the lexeme after the first number
        // while scan itself stays in front of that number.
        CCheckScanner ahead = scan;
        ahead.Take();
        const bool range = ahead.Peek().m_kind == ELexeme::Range;
        const std::uint64_t from = Position(scan, count, what);
        if (range) {
            scan.Take();
            const SLexeme last = scan.Peek();
            // Only the upper end may lie outside U. With three rows, rows(2..9) passes, while
            // rows(4..9) was already refused at its first number.
            const std::uint64_t to = Position(scan, count, what, true);
            // Equal ends such as 2..2 are a range of one. For 3..1 the message proposes 1..3, and
            // the fault covers all four characters, from the start of first to the end of last.
            if (to < from)
                Refuse(first.m_nPos, last.m_nPos + last.m_text.size() - first.m_nPos,
                       "a range runs upwards: " + std::to_string(to) + ".." + std::to_string(from) +
                           ", not " + std::to_string(from) + ".." + std::to_string(to));
        }
        // Items are not compared with each other, so any order and repeated numbers are accepted:
        // rows(2,1) and rows(1,1) both pass.
        if (scan.Peek().m_kind != ELexeme::Comma) break;
        scan.Take();
    }
    Expect(scan, ELexeme::Close, usage);
    ExpectEnd(scan);
}

// exr(a,b) and exc(a,b)
void CheckPair(CCheckScanner& scan, std::uint64_t count, const char* what,
               const std::string& usage) {
    // Both numbers must exist in U, unlike the end of a range in CheckList. They may be equal:
    // exr(2,2) passes.
    Expect(scan, ELexeme::Open, usage);
    Position(scan, count, what);
    Expect(scan, ELexeme::Comma, usage);
    Position(scan, count, what);
    Expect(scan, ELexeme::Close, usage);
    ExpectEnd(scan);
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos, std::size_t end) {
    while (pos < end && IsBlank(text[pos]))
        ++pos;
    return pos;
}

// One row number of elmrowop, command[begin, end) with blanks around it.
void ElementaryRow(std::string_view command, std::size_t begin, std::size_t end,
                   std::uint64_t rows) {
    // Blanks are cut off both ends before scanning. If nothing remains, as in elmrowop(,3), the
    // scanner starts at its end and Position reports the missing number at the place of the comma.
    std::size_t first = SkipBlanks(command, begin, end);
    std::size_t last = end;
    while (last > first && IsBlank(command[last - 1]))
        --last;
    CCheckScanner scan(command.substr(first, last - first), first, true);
    Position(scan, rows, "row");
    ExpectEnd(scan);
}

// elmrowop(i,j,c) or elmrowop(i,c): c a formula, up to the last ")".
void CheckElementaryRowOperation(std::string_view command, std::size_t wordPos, std::size_t wordEnd,
                                 const SCheckContext& u) {
    const std::string usage =
        "elmrowop takes a row and a multiplier, or two rows and a multiplier: elmrowop(2,3) or "
        "elmrowop(2,1,1/4)";
    const std::size_t open = SkipBlanks(command, wordEnd, command.size());
    if (open >= command.size() || command[open] != '(') Refuse(wordPos, wordEnd - wordPos, usage);
    // The last ")" closes the statement, so parentheses within the multiplier stay part of it: in
    // elmrowop(2,(1+2)) the multiplier is (1+2). The text behind that ")" must be blank.
    const std::size_t close = command.rfind(')');
    if (close == std::string_view::npos || close < open) Refuse(open, 1, "\"(\" is never closed");
    const std::size_t after = SkipBlanks(command, close + 1, command.size());
    if (after < command.size())
        Refuse(after, command.size() - after,
               "\"" + std::string(command.substr(after)) +
                   "\" is not understood: nothing may follow the statement");
    const std::size_t comma = command.find(',', open);
    if (comma == std::string_view::npos || comma > close) Refuse(wordPos, wordEnd - wordPos, usage);
    ElementaryRow(command, open + 1, comma, u.m_nRows);
    std::size_t formula = comma + 1;
    // A second comma before the closing parenthesis selects the form with two rows. In
    // elmrowop(2,1,1/4) the 1 is a row number and 1/4 the multiplier; elmrowop(2,3) has no second
    // comma, so 3 is the multiplier.
    const std::size_t second = command.find(',', formula);
    if (second != std::string_view::npos && second < close) {
        ElementaryRow(command, formula, second, u.m_nRows);
        formula = second + 1;
    }
    const std::size_t first = SkipBlanks(command, formula, close);
    // With no multiplier to point at, the fault is put on the comma before it, at formula - 1.
    if (first == close) Refuse(formula - 1, 1, "the multiplier is missing: " + usage);
    // The trimmed end serves the test for quotes below. That test also wants the next quote after
    // the first to be the last character, so two quoted texts joined by an operator are not taken
    // for one quoted formula.
    std::size_t last = close;
    while (last > first && IsBlank(command[last - 1]))
        --last;
    // The multiplier may stand in quotes, as the formulas of set and init do.
    if (command[first] == '"' && last - first >= 2 && command[last - 1] == '"' &&
        command.find('"', first + 1) == last - 1)
        return CheckQuotedFormula(command, first, command.substr(first, last - first));
    CheckFormulaText(command, formula, close);
}

// The statements that begin with r, c or e, then o, x or l: rows, cols, exr,
// exc and elmrowop; other words that begin so (cos(1), exp(1)) are refused.
void CheckRowStatement(std::string_view command, std::size_t begin, const SCheckContext& u) {
    // The word ends at the first character that is neither a lower-case letter nor an underscore,
    // so a digit or a capital ends it as well as "(" does.
    std::size_t end = begin;
    while (end < command.size() &&
           ((command[end] >= 'a' && command[end] <= 'z') || command[end] == '_'))
        ++end;
    const std::string word(command.substr(begin, end - begin));
    CCheckScanner scan(command.substr(end), end, true);
    if (word == "rows")
        return CheckList(scan, u.m_nRows, "row", "rows takes a list: rows(1..3) or rows(2,1)");
    if (word == "cols")
        return CheckList(scan, u.m_nCols, "column", "cols takes a list: cols(1..3) or cols(2,1)");
    if (word == "exr") return CheckPair(scan, u.m_nRows, "row", "exr takes two rows: exr(1,2)");
    if (word == "exc")
        return CheckPair(scan, u.m_nCols, "column", "exc takes two columns: exc(1,2)");
    // This checker gets the command instead of scan, because its multiplier is a formula and scan
    // reads numbers as plain digit runs, which would split 0.5.
    if (word == "elmrowop") return CheckElementaryRowOperation(command, begin, end, u);
    const std::string quoted = "\"" + word + "\"";
    // The word is none of the five statements from here on, so each path below refuses it. A
    // scalar function gets the advice to put "@" in front: for cos(1) that is @cos(1).
    const SWord* spelling = FindWord(word);
    if (spelling != nullptr && spelling->m_kind == EWordKind::ScalarFunction)
        Refuse(begin, word.size(),
               quoted + " works on numbers: type @" + std::string(command.substr(begin)) +
                   " for a scalar");
    // The nearest spelling is looked for among statements first, then matrix words, then formula
    // words, and the first list with a match supplies the hint.
    std::string hint;
    if (const auto nearest = NearestWord(word, EWordContext::Statement))
        hint = "; did you mean " + *nearest + "?";
    else if (const auto matrix = NearestWord(word, EWordContext::Matrix))
        hint = "; did you mean " + *matrix + "?";
    else if (const auto scalar = NearestWord(word, EWordContext::Formula))
        hint = "; did you mean " + *scalar + "? (type @ before a scalar formula)";
    Refuse(begin, std::max<std::size_t>(1, word.size()),
           quoted + " is not a word of the language" + hint);
}

// >>L or >L: U is stored into register L.
void CheckStore(std::string_view command, std::size_t begin) {
    // One or two ">" are accepted. When a blank or the end follows them, the fault covers the
    // arrows themselves, since there is no name to mark.
    std::size_t pos = begin + 1;
    if (pos < command.size() && command[pos] == '>') ++pos;
    const std::string usage = "name a register to store U into: >>A";
    if (pos >= command.size() || IsBlank(command[pos])) Refuse(begin, pos - begin, usage);
    const char letter = command[pos];
    if (letter == 'O' || (letter >= 'a' && letter <= 'z'))
        Refuse(pos, 1,
               "\"" + std::string(1, letter) +
                   "\" is not a register: the registers are A to Z without O");
    // The scanner reads the whole name, so >>AB is refused as one word of two letters rather than
    // as register A with something after it.
    CCheckScanner scan(command.substr(pos), pos);
    const SLexeme named = scan.Take();
    if (named.m_kind != ELexeme::Word || named.m_text.size() != 1 || letter < 'A' || letter > 'Z')
        Refuse(named.m_nPos, named.m_text.size(), Quoted(named) + " is not a register; " + usage);
    ExpectEnd(scan);
}

// The length test comes first because three characters are read. A third letter "n", or a matrix
// word at the start, gives false, and the text then goes on to the later tests of CheckStatement.
bool IsRowStatement(std::string_view text) {
    return text.size() >= 3 && std::string_view("rce").find(text[0]) != std::string_view::npos &&
           std::string_view("oxl").find(text[1]) != std::string_view::npos && text[2] != 'n' &&
           !StartsWithMatrixWord(text);
}

// Dispatches on the first characters after the leading blanks, as the document does.
void CheckStatement(std::string_view command, const SCheckContext& u) {
    // A byte-order mark that opens the line, as some editors save a script, is a blank.
    std::size_t begin = command.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (begin < command.size() && IsBlank(command[begin]))
        ++begin;
    const std::string_view text = command.substr(begin);
    // An empty command, or one of blanks only, is accepted.
    if (text.empty()) return;
    // The first test that matches decides, so the order of the tests is part of the grammar.
    if (text.substr(0, 3) == "set") return CheckSet(command, begin, u);
    if (IsRowStatement(text)) return CheckRowStatement(command, begin, u);
    if (text.size() >= 3 && text[0] == '@')
        return CheckFormulaText(command, begin + 1, command.size());
    if (text.size() >= 2 && text[0] == '<' && text[1] == '@') return; // a caption is any text
    if (text[0] == '>') return CheckStore(command, begin);
    // This must come before the matrix expression check, which would refuse a lone "+" for its
    // missing operand.
    if (IsLoneOperator(text)) return; // the interpreter names the missing operand
    // "@5" of two characters is a matrix expression: the "@" is passed over.
    if (text.size() == 2 && text[0] == '@')
        return CheckMatrixExpression(command, begin + 1, command.size(), true);
    // Whatever no test above claimed is read as a matrix expression. The last argument allows a
    // matrix word alone, such as inv, to be the whole command.
    CheckMatrixExpression(command, begin, command.size(), true);
}

} // namespace

// Blanks are dropped at the end only; CheckStatement has already skipped those in front. "/" and
// "^" are not in the list, so alone they are refused by the matrix expression check.
bool IsLoneOperator(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    const std::string_view op = text.substr(0, end);
    return op == "+" || op == "-" || op == "*" || op == "%" || op == "%+" || op == "$" ||
           op == "$+";
}

// Only SFaultFound becomes a result; any other exception, such as one for lack of memory, passes
// through to the caller.
std::optional<SCommandFault> CheckCommand(std::string_view command, const SCheckContext& u) {
    try {
        CheckStatement(command, u);
    } catch (const SFaultFound& found) {
        return InCharacters(command, found.m_fault);
    }
    return std::nullopt;
}

std::optional<SCommandFault> CheckFormula(std::string_view formula) {
    try {
        CheckFormulaText(formula, 0, formula.size());
    } catch (const SFaultFound& found) {
        return InCharacters(formula, found.m_fault);
    }
    return std::nullopt;
}

std::string FaultText(const SCommandFault& fault) {
    return "Column " + std::to_string(fault.m_nColumn) + ": " + fault.m_message;
}
