#pragma once
// CTokenizer turns a command or formula text into postfix text. The first pass
// replaces each keyword by its token byte (blanking the rest of the keyword, so
// the text keeps its length) and cuts out the argument text of every "init".
// The second pass converts the infix text to postfix by operator precedence,
// replacing each numeric literal by "&" and storing its value in order.
// Nothing is limited in size: every buffer grows with the text, and the work
// is linear in the text length whatever the nesting depth.
//
// A minus that opens the text, or follows "(", "," or another operator, is
// negation and becomes the token Tokens::kNegate: -A is the negated matrix.
// A numeric literal takes an exponent written with "e" or "E" (1E-3).
// The random word is the operator a u_rand w after a value, the word
// u_rand(a,w) applied at its ")", and otherwise the operand
// Tokens::kRandomValue (u_rand, u_rand(), u_ra()).
// Bytes at or above 0x80 that the first pass did not write become blanks.

#include <string>
#include <vector>

class CTokenizer {
public:
    // Runs both passes on text; afterwards Postfix(), Constants() and InitTexts() describe it.
    void Tokenize(const std::string& text);

    // Replaces the text buffer; MakePostfix() then works on it.
    void SetText(const std::string& text) { m_text = text; }
    // Runs both passes on the text buffer; fills the postfix text, constants and init texts.
    void MakePostfix();

    // The text buffer: after MakePostfix, the text as the first pass rewrote it.
    const std::string& Text() const { return m_text; }
    // Postfix text: register letters, scalar variables, "&", operators and token bytes.
    const std::string& Postfix() const { return m_postfix; }
    // Value of the k-th "&" of the postfix text (pi counts as a constant).
    const std::vector<double>& Constants() const { return m_constants; }
    // Argument text of the k-th "init", for example ("x+y",5,5,"x-1","x+1").
    const std::vector<std::string>& InitTexts() const { return m_initTexts; }

private:
    // First pass: replaces keywords by tokens and captures init texts.
    void ReplaceKeywords();
    // Tries the keyword table at pos; on a match rewrites it and returns the position after it.
    size_t MatchKeyword(size_t pos);
    // Cuts the init argument text of the "init" at pos; returns the position after it.
    size_t CaptureInit(size_t pos);
    // End of the init argument text that starts at start: after the ")" that
    // matches its "(", or the end of the text when it is never closed; without
    // a "(", before the next capital letter.
    size_t InitTextEnd(size_t start) const;

    // Second pass: converts the rewritten text to postfix.
    void ConvertToPostfix();
    // Reads the numeric literal at pos; stores its value and returns the position after it.
    size_t ReadNumber(size_t pos);
    // Acts on the character at pos when it is a blank, line feed, parenthesis,
    // comma, operator or the random word; skips any other character. Returns
    // the position after what it read.
    size_t HandleSeparator(size_t pos);
    // ")": pops to its "(", then applies a u_rand(a,w) waiting below it.
    void CloseParenthesis();
    // The random word at pos; returns the position after it (and after "()").
    size_t ReadRandom(size_t pos);
    // Writes the random value operand.
    void PushRandomValue();
    // First position at or after pos that is no blank or line feed.
    size_t SkipBlanks(size_t pos) const;
    // Pops the operators above the innermost "(" whose precedence is at least
    // op's to the output, then pushes op.
    void PushOperator(char op);
    // Records what a character leaves the conversion expecting: after "(" or an
    // operator a minus is negation; after an operand or ")" it subtracts.
    void ExpectOperand(bool expect) { m_bNegation = expect; }

    std::string m_text;
    std::string m_postfix;
    std::vector<double> m_constants;
    std::vector<std::string> m_initTexts;
    std::string m_stack;      // operator stack; index 0 is the bottom marker "("
    int m_nDepth = 0;         // "(" on the stack above the bottom marker
    std::vector<int> m_calls; // depths of the "(" of u_rand(a,w) not yet closed
    bool m_bNegation = false; // a "-" read now is negation
};
