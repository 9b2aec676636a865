/*
 * Checks that a matrix expression or a scalar formula is well formed, without computing anything.
 * The functions at the end build a CExpressionCheck over a byte range of the command, and its
 * Whole alternates between Operand and AfterOperand until the text ends. Open parentheses live on
 * a stack of SFrame: Operand, Word and their helpers push frames, commas count operands in the top
 * one, and a ")" compares the count and pops it. One flag, m_bFormula, chooses between the two
 * grammars for the whole run. A normal return means accepted; the first fault leaves as the
 * exception thrown by Refuse.
 */
#include "language/ExpressionCheck.h"

#include <string>
#include <vector>

#include "language/CheckScanner.h"
#include "language/WordSpellings.h"

namespace {

bool IsRegisterLetter(std::string_view word) {
    return word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z' && word[0] != 'O';
}

// True for an empty text as well; the caller passes the text of a word.
bool IsAllCapitals(std::string_view word) {
    for (char c : word)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// A decimal point or an exponent fails the test, so 2.0 and 1e3 are not whole numbers here,
// whatever their value.
bool IsWholeNumber(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// Only the first character is compared. The kind is tested before it, so the text of a lexeme that
// may be empty, such as End, is not indexed.
bool IsOperator(const SLexeme& lexeme, std::string_view ops) {
    return lexeme.m_kind == ELexeme::Operator &&
           ops.find(lexeme.m_text[0]) != std::string_view::npos;
}

// Lexemes that begin an operand: after an operand they lack an operator before them.
bool StartsOperand(const SLexeme& lexeme) {
    return lexeme.m_kind == ELexeme::Number || lexeme.m_kind == ELexeme::Word ||
           lexeme.m_kind == ELexeme::Open || lexeme.m_kind == ELexeme::Quoted;
}

const SWord* SpellingOf(const SLexeme& lexeme) {
    return lexeme.m_kind == ELexeme::Word ? FindWord(lexeme.m_text) : nullptr;
}

bool IsRandomWord(const SLexeme& lexeme) {
    const SWord* spelling = SpellingOf(lexeme);
    return spelling != nullptr && spelling->m_kind == EWordKind::RandomWord;
}

std::string DidYouMean(std::string_view word, EWordContext context) {
    if (const auto nearest = NearestWord(word, context)) return "; did you mean " + *nearest + "?";
    return "";
}

// What an open "(" belongs to, and what its ")" must find.
struct SFrame {
    enum EKind { Parenthesis, Operands, RandomCall } m_kind;
    SLexeme m_open;
    SLexeme m_word;              // the word of Operands and RandomCall
    int m_nWanted = 0;           // operands a word takes
    int m_nGiven = 0;            // operands before the current one
    bool m_bInfixRandom = false; // the group used "a u_rand w" already
};

// Reads one expression lexeme by lexeme with an explicit stack of open
// parentheses, so nesting depth costs memory, not the call stack. Operands and
// operators must alternate; every word takes what it takes.
class CExpressionCheck {
public:
    // The scanner sees just the range but gets begin as its base, so faults carry positions of the
    // whole command.
    CExpressionCheck(std::string_view command, std::size_t begin, std::size_t end, bool formula)
        : m_command(command), m_scan(command.substr(begin, end - begin), begin),
          m_bFormula(formula) {}

    void Whole(bool wholeCommand) {
        if (!m_bFormula && wholeCommand && BareWord()) return;
        const SLexeme first = m_scan.Peek();
        if (first.m_kind == ELexeme::End)
            Refuse(first.m_nPos, 1,
                   m_bFormula ? "the formula is empty" : "the expression is empty");
        // A matrix expression may begin with "+": +B is U + B.
        if (!m_bFormula && IsOperator(first, "+"))
            m_scan.Take();
        else if (IsOperator(first, "*/^%$+"))
            Refuse(first.m_nPos, first.m_text.size(),
                   Quoted(first) + " has no operand before it" +
                       (m_bFormula ? "" : "; write U" + std::string(first.m_text) + "A to use U"));
        // Operand returns once an operand is complete, and AfterOperand returns true only when
        // another must follow. In A*(B+1), "*" asks for the second operand, "(" pushes a frame
        // before B is read, "+" asks for 1, and ")" pops the frame before the end gives false. An
        // expression may begin with "-", because Operand reads it as a prefix.
        while (true) {
            Operand();
            if (!AfterOperand()) return;
        }
    }

private:
    // Reads prefix minus signs and one operand; an open "(" pushes a frame and
    // reads on until an operand is complete.
    void Operand() {
        while (true) {
            SLexeme lexeme = m_scan.Take();
            // Any number of minus signs may stand in front, so --A passes. Each one is checked for
            // something after it, which puts the fault for "(A*-)" on the minus and not on the
            // parenthesis.
            while (IsOperator(lexeme, "-")) {
                NeedOperandAfter(lexeme);
                lexeme = m_scan.Take();
            }
            switch (lexeme.m_kind) {
            case ELexeme::Number:
                m_lastOperand = lexeme;
                return;
            case ELexeme::Open:
                // Caught before the frame is pushed; otherwise the ")" would be read as an operand
                // and get the vaguer message of the default case.
                if (m_scan.Peek().m_kind == ELexeme::Close)
                    Refuse(lexeme.m_nPos, 2, "\"()\" holds no operand");
                m_frames.push_back({SFrame::Parenthesis, lexeme, {}, 0, 0, false});
                continue;
            case ELexeme::Word:
                // False means the word has pushed a frame, and the loop goes on to read the first
                // operand inside its parentheses.
                if (Word(lexeme)) return;
                continue; // the word opened its operands
            case ELexeme::Operator:
                Refuse(lexeme.m_nPos, lexeme.m_text.size(),
                       Quoted(lexeme) + " has no operand before it");
            case ELexeme::End:
                // The innermost open parenthesis is the one named: for "((" the fault is on the
                // second.
                if (!m_frames.empty())
                    Refuse(m_frames.back().m_open.m_nPos, 1, "\"(\" is never closed");
                Refuse(lexeme.m_nPos, 1, "an operand is missing at the end");
            default:
                Refuse(lexeme.m_nPos, lexeme.m_text.size(),
                       Quoted(lexeme) + " is not understood here");
            }
        }
    }

    // After a complete operand: an operator (true, another operand follows),
    // a ")" or "," of the open frame, or the end (false).
    bool AfterOperand() {
        // A ")" or a matrix exponent leaves a complete operand behind, so the loop looks again at
        // what follows; this is how (A)^2 and A^2^3 are read.
        while (true) {
            const SLexeme next = m_scan.Peek();
            if (next.m_kind == ELexeme::End) {
                if (!m_frames.empty())
                    Refuse(m_frames.back().m_open.m_nPos, 1, "\"(\" is never closed");
                return false;
            }
            if (next.m_kind == ELexeme::Close) {
                m_scan.Take();
                CloseFrame(next);
                continue;
            }
            if (next.m_kind == ELexeme::Comma) {
                m_scan.Take();
                NextOperandOfFrame(next);
                return true;
            }
            // In a formula the exponent is an operand like any other, so true sends the caller to
            // read it. In a matrix expression it must be a literal number, which MatrixExponent
            // reads at once.
            if (IsOperator(next, "^")) {
                m_scan.Take();
                NeedOperandAfter(next);
                if (m_bFormula) return true;
                MatrixExponent();
                continue;
            }
            // "%" and "$" join matrices and are accepted in matrix expressions only; in a formula
            // they reach the refusal at the end of the loop.
            if (IsOperator(next, m_bFormula ? "+-*/" : "+-*/%$")) {
                m_scan.Take();
                NeedOperandAfter(next);
                return true;
            }
            // This test must precede StartsOperand, because the random word is a Word lexeme too
            // and would be reported as lacking an operator.
            if (IsRandomWord(next)) {
                m_scan.Take();
                InfixRandom(next);
                return true;
            }
            if (StartsOperand(next)) MissingOperator(next);
            Refuse(next.m_nPos, next.m_text.size(), Quoted(next) + " is not understood here");
        }
    }

    // Looks ahead without taking, so that a missing operand is reported at the operator that wants
    // it: for "A*)" the fault is on "*".
    void NeedOperandAfter(const SLexeme& op) {
        const SLexeme& next = m_scan.Peek();
        if (next.m_kind == ELexeme::End || next.m_kind == ELexeme::Close ||
            next.m_kind == ELexeme::Comma)
            Refuse(op.m_nPos, op.m_text.size(), Quoted(op) + " has no operand after it");
    }

    void CloseFrame(const SLexeme& close) {
        if (m_frames.empty()) Refuse(close.m_nPos, 1, "\")\" closes no \"(\"");
        // Copied, because pop_back destroys the frame that back() refers to while its word is
        // still needed for the messages.
        const SFrame frame = m_frames.back();
        m_frames.pop_back();
        // m_nGiven counts the commas passed, so the operand just completed is added. For kron(A,B)
        // the comma has made it 1, and the ")" finds 2, as wanted. For u_ra(1) the count is 1 and
        // the call is refused.
        const int given = frame.m_nGiven + 1;
        if (frame.m_kind == SFrame::Operands && given != frame.m_nWanted) WrongCount(frame, given);
        if (frame.m_kind == SFrame::RandomCall && given != 2)
            NotHere(frame.m_word, "takes no operands or two: u_ra() or u_ra(a,w)");
        // The ")" is recorded as the last operand, so for (A)B the message of MissingOperator
        // carries no product hint built from a single name.
        m_lastOperand = close;
    }

    void NextOperandOfFrame(const SLexeme& comma) {
        if (m_frames.empty() || m_frames.back().m_kind == SFrame::Parenthesis)
            Refuse(comma.m_nPos, 1, "\",\" is not understood here");
        SFrame& frame = m_frames.back();
        ++frame.m_nGiven;
        // Each operand between commas may use the infix random word once, so the mark is cleared
        // for the next one.
        frame.m_bInfixRandom = false;
        // Refuses at the comma that begins one operand too many. For inv(A,B) the first comma
        // makes the count 1, which already equals the 1 wanted, so the message says "not 2".
        if (frame.m_nGiven >= frame.m_nWanted) WrongCount(frame, frame.m_nGiven + 1);
        NeedOperandAfter(comma);
    }

    [[noreturn]] void WrongCount(const SFrame& frame, int given) {
        const std::string word(frame.m_word.m_text);
        if (frame.m_kind == SFrame::RandomCall)
            NotHere(frame.m_word, "takes no operands or two: u_ra() or u_ra(a,w)");
        NotHere(frame.m_word,
                "takes " + std::string(frame.m_nWanted == 1 ? "one operand" : "two operands") +
                    ", not " + std::to_string(given) + ": " + word + Example(frame.m_nWanted));
    }

    std::string Example(int operands) const {
        return operands == 2 ? "(A,R)" : m_bFormula ? "(x)" : "(A)";
    }

    // "a u_rand w": random within w of a, once in each parenthesis.
    void InfixRandom(const SLexeme& word) {
        // A reference, so that the assignment below marks the right place: the open frame, or the
        // top level when none is open. Thus 1 u_rand 2 u_rand 3 is refused, while (1 u_rand 2)
        // u_rand 3 passes, since the parentheses had a mark of their own.
        bool& used = m_frames.empty() ? m_bTopInfixRandom : m_frames.back().m_bInfixRandom;
        if (used) NotHere(word, "stands once between two values: a u_rand w");
        used = true;
        NeedOperandAfter(word);
    }

    void MatrixExponent() {
        // The exponent may stand alone or in one pair of parentheses, A^2 or A^(2), but is not
        // itself an expression: A^(1+1) is refused because ")" must follow the number. For A^-1
        // the message points to inv(A).
        const bool parenthesised = m_scan.Peek().m_kind == ELexeme::Open;
        const SLexeme open = parenthesised ? m_scan.Take() : SLexeme{};
        const SLexeme exponent = m_scan.Peek();
        if (exponent.m_kind != ELexeme::Number || !IsWholeNumber(exponent.m_text))
            Refuse(exponent.m_nPos, exponent.m_text.size(),
                   "a matrix power takes a whole number 0, 1, 2, ... (A^2), not " +
                       Quoted(exponent) +
                       (IsOperator(exponent, "-") ? "; for the inverse type inv(A)" : ""));
        m_scan.Take();
        if (!parenthesised) return;
        const SLexeme close = m_scan.Peek();
        if (close.m_kind != ELexeme::Close)
            Refuse(open.m_nPos, 1, "a matrix power takes a whole number 0, 1, 2, ... (A^2)");
        m_scan.Take();
    }

    // An operand right after another: an unknown word is named as such; a
    // number, register or variable before it gets the product as a hint.
    [[noreturn]] void MissingOperator(const SLexeme& next) {
        // A word that is unknown is reported as unknown even though an operator is missing as
        // well, since the spelling is the more useful thing to name.
        const bool known = next.m_kind != ELexeme::Word || FindWord(next.m_text) != nullptr ||
                           (!m_bFormula && IsRegisterLetter(next.m_text));
        if (!known) UnknownWord(next);
        const SLexeme& before = m_lastOperand;
        const SWord* plain = SpellingOf(before);
        const bool simple = before.m_kind == ELexeme::Number ||
                            (before.m_kind == ELexeme::Word && IsRegisterLetter(before.m_text)) ||
                            (plain != nullptr && (plain->m_kind == EWordKind::Variable ||
                                                  plain->m_kind == EWordKind::Constant));
        std::string hint;
        // The hint is given only when both sides are short enough to quote: 2A suggests 2*A,
        // whereas before "(" the proposal would break off at the parenthesis.
        if (simple && next.m_kind != ELexeme::Open) {
            hint = "; did you mean " + std::string(before.m_text) + "*" + std::string(next.m_text) +
                   "?";
            // Replaces the product hint: for 3i the proposal is i(3).
            if (next.m_text == "i" && before.m_kind == ELexeme::Number)
                hint = "; did you mean i(" + std::string(before.m_text) + ")?";
        }
        Refuse(next.m_nPos, next.m_text.size(),
               Quoted(next) + " follows an operand without an operator" + hint);
    }

    // A word where an operand stands: true when it is a whole operand, false
    // when it opened a frame for its operands.
    bool Word(const SLexeme& lexeme) {
        // Set before the word is judged. It is final for an operand of one lexeme; a word with
        // parentheses has it replaced by its ")" later.
        m_lastOperand = lexeme;
        const std::string_view word = lexeme.m_text;
        // A single capital is settled as a register before the word table is asked; in a formula
        // it goes to the table instead.
        if (!m_bFormula && IsRegisterLetter(word)) return true;
        const SWord* spelling = FindWord(word);
        if (spelling == nullptr) UnknownWord(lexeme);
        switch (spelling->m_kind) {
        case EWordKind::Constant:
            return true;
        case EWordKind::Variable:
            if (!m_bFormula) NotHere(lexeme, "is a variable of formulas, not a register");
            return true;
        case EWordKind::RandomWord:
            return RandomWord(lexeme);
        case EWordKind::ScalarFunction:
            if (!m_bFormula)
                NotHere(lexeme, "works on numbers, not matrices: type @" + std::string(word) +
                                    "(1) for a scalar");
            return OpenOperands(lexeme, 1);
        case EWordKind::MatrixWord:
            // In a formula abs is the one matrix word let through, and it takes one operand there
            // whatever the table says.
            if (m_bFormula && word != "abs") NotHere(lexeme, "works on matrices, not in a formula");
            return OpenOperands(lexeme, m_bFormula ? 1 : spelling->m_nOperands);
        case EWordKind::Generator:
            if (m_bFormula) NotHere(lexeme, "makes matrices, not in a formula");
            // The arguments are quoted texts and counts, not operands, so they are read to the
            // closing parenthesis here without pushing a frame.
            InitArguments(lexeme);
            return true;
        case EWordKind::Statement:
        case EWordKind::Internal:
            break;
        }
        NotHere(lexeme, "is a statement of its own and stands at the start of a command");
    }

    bool OpenOperands(const SLexeme& word, int wanted) {
        const SLexeme open = m_scan.Peek();
        if (open.m_kind != ELexeme::Open)
            NotHere(word, "takes its operands in parentheses: " + std::string(word.m_text) +
                              Example(wanted));
        m_scan.Take();
        // Empty parentheses have to be caught here, because CloseFrame counts one operand more
        // than the commas and could not tell 0 from 1.
        if (m_scan.Peek().m_kind == ELexeme::Close)
            WrongCount({SFrame::Operands, open, word, wanted, 0, false}, 0);
        m_frames.push_back({SFrame::Operands, open, word, wanted, 0, false});
        return false;
    }

    // u_rand, u_rand() and u_ra(): a random value; u_ra(a,w) in a formula.
    bool RandomWord(const SLexeme& word) {
        // Reached only where an operand is expected. After an operand the random word goes to
        // InfixRandom, so in "a u_rand (w)" the parentheses are ordinary ones and not a call.
        if (m_scan.Peek().m_kind != ELexeme::Open) return true;
        const SLexeme open = m_scan.Take();
        if (m_scan.Peek().m_kind == ELexeme::Close) {
            m_lastOperand = m_scan.Take();
            return true;
        }
        m_frames.push_back({SFrame::RandomCall, open, word, 2, 0, false});
        return false;
    }

    [[noreturn]] void NotHere(const SLexeme& lexeme, const std::string& why) {
        Refuse(lexeme.m_nPos, lexeme.m_text.size(), Quoted(lexeme) + " " + why);
    }

    [[noreturn]] void UnknownWord(const SLexeme& lexeme) {
        const std::string_view word = lexeme.m_text;
        // A capital in a formula is most likely meant as a register, so it gets the list of
        // variables instead of a nearest word.
        if (m_bFormula && word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z')
            NotHere(lexeme, "is not a variable of a formula: the variables are x, y and z (also u, "
                            "v, w and m)");
        if (!m_bFormula && word == "O")
            NotHere(lexeme, "is not a register: the registers are A to Z without O");
        std::string hint;
        // Words of one capital do not get this far, as registers are known and O was refused
        // above, so a second letter exists for the product hint. INV suggests inv when the table
        // holds it; AB, if "ab" is no word, suggests A*B.
        if (!m_bFormula && IsAllCapitals(word)) {
            std::string lower(word);
            for (char& c : lower)
                c = static_cast<char>(c - 'A' + 'a');
            hint = FindWord(lower) != nullptr
                       ? "; did you mean " + lower + "?"
                       : "; a register is one letter: write " + std::string(1, word[0]) + "*" +
                             std::string(word.substr(1, 1)) + " for a product";
        }
        // The hints go from likely to vague, and a later one is tried only while none was found:
        // the nearest word of this grammar, then a formula word with the advice to type "@", then
        // the note on register letters.
        if (hint.empty())
            hint = DidYouMean(word, m_bFormula ? EWordContext::Formula : EWordContext::Matrix);
        if (hint.empty() && !m_bFormula) {
            const std::string scalar = DidYouMean(word, EWordContext::Formula);
            if (!scalar.empty()) hint = scalar + " (type @ before a scalar formula)";
        }
        if (hint.empty() && !m_bFormula && word[0] >= 'A' && word[0] <= 'Z')
            hint = "; a register is one letter A to Z without O";
        NotHere(lexeme, "is not a word of the language" + hint);
    }

    // init("formula",rows,cols) or init("formula",rows,cols,"lower","upper").
    void InitArguments(const SLexeme& word) {
        const char* usage = "init takes a formula in quotes, a row and a column count: "
                            "init(\"x+y\",3,3) or init(\"x+y\",5,5,\"x-1\",\"x+1\")";
        if (m_scan.Peek().m_kind != ELexeme::Open) NotHere(word, usage);
        const SLexeme open = m_scan.Take();
        QuotedFormula(usage);
        Expect(ELexeme::Comma, usage);
        Count("row count");
        Expect(ELexeme::Comma, usage);
        Count("column count");
        // The two limit formulas come together: a comma after the column count makes both of them
        // required.
        if (m_scan.Peek().m_kind == ELexeme::Comma) {
            m_scan.Take();
            QuotedFormula(usage);
            Expect(ELexeme::Comma, usage);
            QuotedFormula(usage);
        }
        const SLexeme close = m_scan.Peek();
        // Tested before Expect, so that an unfinished init is reported at its open parenthesis and
        // not with the usage text at the end.
        if (close.m_kind == ELexeme::End) Refuse(open.m_nPos, 1, "\"(\" is never closed");
        Expect(ELexeme::Close, usage);
        m_lastOperand = close;
    }

    void QuotedFormula(const char* usage) {
        const SLexeme quoted = m_scan.Peek();
        if (quoted.m_kind != ELexeme::Quoted)
            Refuse(quoted.m_nPos, quoted.m_text.size(),
                   Quoted(quoted) + " is not understood: " + usage);
        m_scan.Take();
        // Runs a second CExpressionCheck over the text between the quotes, with the position in
        // the same command, so a fault inside is shown at its true column. That check is in
        // formula mode, where init is refused, so quoted formulas do not nest further.
        CheckQuotedFormula(m_command, quoted.m_nPos, quoted.m_text);
    }

    // A count of init: a whole number (0 makes an empty matrix).
    void Count(const char* what) {
        const SLexeme number = m_scan.Peek();
        if (number.m_kind != ELexeme::Number || !IsWholeNumber(number.m_text))
            Refuse(number.m_nPos, number.m_text.size(),
                   std::string("the ") + what + " is a whole number, not " + Quoted(number));
        m_scan.Take();
    }

    void Expect(ELexeme kind, const char* usage) {
        const SLexeme next = m_scan.Peek();
        if (next.m_kind != kind)
            Refuse(next.m_nPos, next.m_text.size(), Quoted(next) + " is not understood: " + usage);
        m_scan.Take();
    }

    // A word alone is the whole command: "inv" is inv(U).
    bool BareWord() {
        const SLexeme word = m_scan.Peek();
        const SWord* spelling = SpellingOf(word);
        if (spelling == nullptr || spelling->m_kind != EWordKind::MatrixWord) return false;
        // The look past the word uses a copy of the scanner. When the answer is false, m_scan
        // still stands at the word and Whole reads the expression from its start.
        CCheckScanner after = m_scan;
        after.Take();
        if (after.Peek().m_kind != ELexeme::End) return false;
        // A word of two operands cannot take U for both, so kron alone is refused with its form
        // instead of falling through to the general message.
        if (spelling->m_nOperands != 1)
            NotHere(word, "takes two operands: " + std::string(word.m_text) + "(A,R)");
        return true;
    }

    std::string_view m_command;
    CCheckScanner m_scan;
    bool m_bFormula;
    std::vector<SFrame> m_frames;
    bool m_bTopInfixRandom = false;
    SLexeme m_lastOperand; // the last lexeme that completed an operand, for hints
};

} // namespace

void CheckMatrixExpression(std::string_view command, std::size_t begin, std::size_t end,
                           bool wholeCommand) {
    CExpressionCheck(command, begin, end, false).Whole(wholeCommand);
}

void CheckFormulaText(std::string_view command, std::size_t begin, std::size_t end) {
    CExpressionCheck(command, begin, end, true).Whole(false);
}

void CheckQuotedFormula(std::string_view command, std::size_t pos, std::string_view quoted) {
    // Expects quoted to be the text at pos with both its quotes, so a size of 2 means nothing
    // between them. A text of 5 bytes at position 4 is checked as bytes 5 to 7, the formula
    // without its quotes.
    if (quoted.size() <= 2) Refuse(pos, quoted.size(), "the formula in quotes is empty");
    CheckFormulaText(command, pos + 1, pos + quoted.size() - 1);
}
