// Random byte strings and random soups of language pieces fed to the tokenizer
// and the scalar evaluator: they must finish without a fault (the tests run
// under the sanitizers) and keep the shape of their output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "language/ForeignText.h"
#include "language/ScalarEvaluator.h"
#include "language/Tokenizer.h"
#include "language/Tokens.h"

namespace {

// Tells whether a byte may stand in postfix text: a token, a capital letter other than O, one of
// the small letters listed, or an operator or constant mark. Digits, parentheses, commas, quotes
// and blanks must have been consumed by the tokenizer.
bool AllowedInPostfix(char c) {
    if (Tokens::IsTokenByte(c)) return true;
    if (c >= 'A' && c <= 'Z') return c != 'O';
    if ((c >= 'a' && c <= 'e') || c == 'm' || (c >= 'u' && c <= 'z')) return true;
    // The zero byte is ruled out first, because strchr would find it as the end of the string and
    // accept it.
    return c != '\0' && std::strchr("&+-*/^%$", c) != nullptr;
}

// Checks the postfix shape of one text and evaluates it as a formula.
void Exercise(const std::string& text, CRandomGenerator& random) {
    CTokenizer tokenizer;
    tokenizer.Tokenize(text);
    // Tokenize blanks out bytes rather than removing them, so the length is kept. A failure
    // returns from this function only, and the caller goes on with its next text.
    ASSERT_EQ(tokenizer.Text().size(), text.size());
    const std::string& postfix = tokenizer.Postfix();
    EXPECT_LE(postfix.size(), text.size()) << testing::PrintToString(text);
    EXPECT_TRUE(std::all_of(postfix.begin(), postfix.end(), AllowedInPostfix))
        << testing::PrintToString(postfix);
    // Evaluation takes one constant for each &, so the two counts must agree or numbers would be
    // missing or left over.
    EXPECT_EQ(static_cast<size_t>(std::count(postfix.begin(), postfix.end(), '&')),
              tokenizer.Constants().size());

    CScalarEvaluator evaluator(random);
    evaluator.Compile(text, 0);
    EXPECT_EQ(evaluator.Postfix(0), postfix);
    const CComplex value = evaluator.Evaluate(CComplex(2, 1), CComplex(3), CComplex(-1));
    // Only this direction is checked: a sound formula may also give NaN, for instance by dividing
    // by zero.
    if (evaluator.IsMalformed()) {
        EXPECT_TRUE(std::isnan(value.m_re));
    }
}

TEST(TokenizerFuzz, RandomByteStrings) {
    // Fixed seeds make a failing round come back on the next run with the same standard library.
    // Lengths start at 0, so the empty text can occur too.
    std::mt19937 engine(12345);
    std::uniform_int_distribution<int> length(0, 300);
    std::uniform_int_distribution<int> byte(0, 255);
    CRandomGenerator random(99);
    for (int round = 0; round < 3000; ++round) {
        std::string text(static_cast<size_t>(length(engine)), '\0');
        for (char& c : text)
            c = static_cast<char>(byte(engine));
        Exercise(text, random);
    }
}

TEST(TokenizerFuzz, RandomTokenSoups) {
    // Parentheses are listed twice so that they are drawn more often. The zero byte is built by
    // count and character, since the literal "\0" would convert to an empty string.
    const std::vector<std::string> pieces = {
        "(",       ")",        "(",       ")",    "+",
        "-",       "*",        "/",       "^",    "%",
        "$",       "%+",       "$+",      ",",    "\"",
        " ",       "\n",       "1",       "25",   ".5",
        "1e",      "e-",       "e+",      "3.e7", "1e999",
        "x",       "y",        "z",       "u",    "v",
        "w",       "m",        "mu",      "a",    "e",
        "i",       "A",        "B",       "E",    "O",
        "U",       "pi",       "p",       "sin",  "sinh",
        "cos",     "tan",      "cot",     "sec",  "csc",
        "asin",    "acos",     "atan",    "exp",  "ln",
        "log",     "sqrt",     "abs",     "arg",  "i(",
        "u_ra",    "u_rand",   "c_av",    "c_su", "c_co",
        "c_pi",    "chol",     "cond",    "det",  "inv",
        "inverse", "tra",      "transp",  "hess", "norm_1",
        "norm_2",  "norm_max", "qr_alg",  "qr_s", "qr_f",
        "lu_d",    "p_pi",     "powe",    "back", "forw",
        "init(",   "init",     "\"x+y\"", "\xD7", "\xE5",
        "\xEE",    "\xFF",     "\xD6",    "\x01", std::string(1, '\0'),
    };
    std::mt19937 engine(777);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(1, 80);
    CRandomGenerator random(5);
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        // The length is drawn once, when the loop starts, and gives 1 to 80 pieces. They are
        // joined without blanks, so neighbours can merge into new words: "a" followed by "sin"
        // reads as "asin".
        for (int k = count(engine); k > 0; --k)
            text += pieces[pick(engine)];
        Exercise(text, random);
    }
}

// Text beyond ASCII never yields a token: alone it yields nothing, and in
// place of a blank of a formula it yields what the blank does.
TEST(TokenizerFuzz, ForeignTextReadsAsBlanks) {
    const std::string formulas[] = {"x + y^x",       "1 / (x + y - 1)", "sin( x ) ^ 2", "A % B",
                                    "p_pivot(U, R)", "2 * -x",          "i( y )",       "- x"};
    std::mt19937 engine(2212);
    for (int round = 0; round < 500; ++round) {
        std::string alone;
        for (int k = 1 + static_cast<int>(engine() % 6); k > 0; --k)
            alone += RandomForeignText(engine);
        CTokenizer tokenizer;
        tokenizer.Tokenize(alone);
        EXPECT_EQ(tokenizer.Postfix(), "") << testing::PrintToString(alone);
        // Each foreign byte becomes one blank, so a character of three bytes leaves three blanks.
        EXPECT_EQ(tokenizer.Text(), std::string(alone.size(), ' '));

        const std::string& formula = formulas[engine() % std::size(formulas)];
        // Searches from a random offset so that different blanks get replaced. None may follow: "-
        // x" has its blank at 1, and a search from 2 finds nothing, which ends the round.
        const std::size_t blank = formula.find(' ', engine() % formula.size());
        if (blank == std::string::npos) continue;
        // One blank gives way to one to four bytes, so the typed text can be longer than the
        // formula. That is why postfix and constants are compared, but not the texts.
        const std::string typed =
            formula.substr(0, blank) + RandomForeignText(engine) + formula.substr(blank + 1);
        CTokenizer reference;
        tokenizer.Tokenize(typed);
        reference.Tokenize(formula);
        EXPECT_EQ(tokenizer.Postfix(), reference.Postfix()) << testing::PrintToString(typed);
        EXPECT_EQ(tokenizer.Constants(), reference.Constants());
    }
}

TEST(TokenizerFuzz, DeepRandomNesting) {
    // Each opener holds exactly one opening parenthesis, so 5000 of them need 5000 closing ones.
    const char* openers[] = {"(", "sin(", "-(", "x^(", "1/(", "i(", "sqrt(", "u_rand(x,"};
    std::mt19937 engine(4242);
    std::uniform_int_distribution<size_t> pick(0, std::size(openers) - 1);
    CRandomGenerator random(8);
    for (int round = 0; round < 5; ++round) {
        std::string text;
        for (int k = 0; k < 5000; ++k)
            text += openers[pick(engine)];
        // Round 0 is balanced; each later round closes 1000 fewer, down to 1000 in round 4. This
        // also exercises operators still waiting when the text ends.
        text += "y" + std::string(5000 - 1000 * round, ')');
        Exercise(text, random);
    }
}

} // namespace
