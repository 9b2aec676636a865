/*
 * Feeds formula texts to the tokenizer and compares what it leaves behind: the postfix text, the
 * numeric constants, the captured init argument texts and the rewritten input text. Token bytes
 * are unprintable, so most checks pass the postfix through a helper that spells them as bracketed
 * names, while an ampersand stands where a constant is taken. A large table covers the grammar,
 * and the tests after it cover what a table row cannot show: blanking, reuse, stray bytes, extreme
 * literals and very long or deep input. The last test checks the operator precedences on which the
 * postfix order rests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "language/Tokenizer.h"
#include "language/Tokens.h"

namespace {

// The token of each word by the name the expected postfix texts give it.
const std::map<unsigned char, std::string>& TokenNames() {
    // Built on the first call and shared from then on. The keys come from TokenOf, so the expected
    // texts below hold whatever byte values the tokens have. The name for "i" includes the
    // parenthesis, which is why expected texts show it as [i(].
    static const std::map<unsigned char, std::string> names = {
        {TokenOf("u_rand"), "u_ra"},
        {TokenOf("c_co"), "c_co"},
        {TokenOf("c_av"), "c_av"},
        {TokenOf("c_su"), "c_su"},
        {TokenOf("qr_alg"), "qr_alg"},
        {TokenOf("power_method"), "power"},
        {TokenOf("backward_sub"), "back"},
        {TokenOf("forward_sub"), "forw"},
        {TokenOf("qr_factor"), "qr_f"},
        {TokenOf("lu_decomp"), "lu_d"},
        {TokenOf("cholesky"), "chol"},
        {TokenOf("qr_solve"), "qr_s"},
        {TokenOf("p_pivot"), "p_pi"},
        {TokenOf("c_pivot"), "c_pi"},
        {TokenOf("init"), "init"},
        {TokenOf("norm_max"), "norm_max"},
        {TokenOf("norm_2"), "norm_2"},
        {TokenOf("norm_1"), "norm_1"},
        {TokenOf("hess"), "hess"},
        {TokenOf("cond"), "cond"},
        {TokenOf("det"), "det"},
        {TokenOf("inv"), "inv"},
        {TokenOf("tra"), "tra"},
        {TokenOf("sinh"), "sinh"},
        {TokenOf("arg"), "arg"},
        {TokenOf("abs"), "abs"},
        {TokenOf("i"), "i("},
        {TokenOf("sqrt"), "sqrt"},
        {TokenOf("log"), "log"},
        {TokenOf("ln"), "ln"},
        {TokenOf("exp"), "exp"},
        {TokenOf("atan"), "atan"},
        {TokenOf("acos"), "acos"},
        {TokenOf("asin"), "asin"},
        {TokenOf("cot"), "cot"},
        {TokenOf("csc"), "csc"},
        {TokenOf("sec"), "sec"},
        {TokenOf("tan"), "tan"},
        {TokenOf("cos"), "cos"},
        {TokenOf("sin"), "sin"},
        {TokenOf("(negation)"), "neg"},
        {TokenOf("(random value)"), "rand"},
    };
    return names;
}

// Postfix text with every token byte written as [name] (or [XX] for an unnamed byte).
std::string Readable(const std::string& postfix) {
    // Bytes below 0x80 pass through unchanged, so operators, letters and the ampersand read as
    // themselves. A sine applied to x comes out as x[sin].
    std::string out;
    for (char c : postfix) {
        // Where char is signed, a token byte is negative and would pass the test below as plain
        // text. The cast gives it its value from 0x80 to 0xFF.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        // A byte with no entry still shows up as two hex digits, so an unexpected token makes a
        // comparison fail visibly instead of vanishing from the text.
        const auto it = TokenNames().find(byte);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        out += "[" + (it != TokenNames().end() ? it->second : std::string(hex)) + "]";
    }
    return out;
}

// One row of the postfix table: the typed text and the three results expected from it. The name
// doubles as the test's name, so it must be unique and made of letters and digits.
struct SPostfixCase {
    const char* m_name;
    // A std::string, not a character pointer, because some rows hold zero bytes inside the text
    // and give their length explicitly.
    std::string m_text;
    std::string m_postfix; // readable form
    // In the order in which they are typed, one for each ampersand in the postfix: "2^3^2" gives
    // "&&^&^" with 2, 3, 2.
    std::vector<double> m_constants;
    // The argument text of each init in typing order, with its parentheses when it has them. The
    // postfix itself only shows [init].
    std::vector<std::string> m_initTexts;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const SPostfixCase& c, std::ostream* os) {
    *os << c.m_name;
}

class PostfixTest : public testing::TestWithParam<SPostfixCase> {};

// The constants are compared with exact equality, not a tolerance, so a literal has to convert to
// the very double the compiler makes of the same number.
TEST_P(PostfixTest, ProducesPostfixConstantsAndInitTexts) {
    const SPostfixCase& c = GetParam();
    CTokenizer tokenizer;
    tokenizer.Tokenize(c.m_text);
    EXPECT_EQ(Readable(tokenizer.Postfix()), c.m_postfix);
    EXPECT_EQ(tokenizer.Constants(), c.m_constants);
    EXPECT_EQ(tokenizer.InitTexts(), c.m_initTexts);
}

// The double nearest to pi. The rows using it compare exactly, so a shortened value here would
// make them fail.
const double kPi = 3.141592653589793;

// The negation rows follow from precedence. In "-x^2" the power binds tighter, giving "x&^[neg]",
// while in "(-x*y)" negation ranks with the product and comes first, giving "x[neg]y*". In
// "2^-x^2" the waiting outer power is not applied when the minus arrives, since its right operand
// is still to come. The u_rand rows show three roles: a call with two operands, an infix operator
// applied after the sums around it, and a plain value when it has no operands or empty
// parentheses.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, PostfixTest,
    testing::Values(
        SPostfixCase{"InitAlone", R"(init("x",5,1))", "[init]", {}, {R"(("x",5,1))"}},
        SPostfixCase{
            "InitBeforeRegister", R"(init("x+y^x",5,5)*A)", "[init]A*", {}, {R"(("x+y^x",5,5))"}},
        SPostfixCase{"InitWithBands",
                     R"(init("x+y",5,5,"x-1","x+1"))",
                     "[init]",
                     {},
                     {R"(("x+y",5,5,"x-1","x+1"))"}},
        SPostfixCase{"TwoInitsSplitByRegister",
                     R"(init("x",1,1)+A+init("y",2,2))",
                     "[init]A+[init]+",
                     {},
                     {R"(("x",1,1))", R"(("y",2,2))"}},
        SPostfixCase{"JoinPlusBlanked", "A%+B", "AB%", {}, {}},
        SPostfixCase{"JoinWithout", "A%B", "AB%", {}, {}},
        SPostfixCase{"ColumnJoinPlusBlanked", "A$+B", "AB$", {}, {}},
        SPostfixCase{"ExponentLiteral", "2.5e-3*x", "&x*", {0.0025}, {}},
        SPostfixCase{"ExponentPlus", "2e+1+.5", "&&+", {20.0, 0.5}, {}},
        SPostfixCase{"DanglingExponentIsVariable", "3e", "&e", {3.0}, {}},
        SPostfixCase{"CapitalExponent", "1E-3*x", "&x*", {0.001}, {}},
        SPostfixCase{"CapitalExponentUnsigned", "2.5E3", "&", {2500.0}, {}},
        SPostfixCase{"CapitalEWithoutDigitsIsRegister", "2E-A", "&EA-", {2.0}, {}},
        SPostfixCase{"VariableEAfterOperator", "2*e", "&e*", {2.0}, {}},
        SPostfixCase{
            "SquaresOfSineAndCosine", "sin(x)^2+cos(x)^2", "x[sin]&^x[cos]&^+", {2.0, 2.0}, {}},
        SPostfixCase{"Pi", "pi/2", "&&/", {kPi, 2.0}, {}},
        SPostfixCase{"Inverse", "inverse(A)", "A[inv]", {}, {}},
        SPostfixCase{"InvShort", "inv(A)", "A[inv]", {}, {}},
        SPostfixCase{"InvPartial", "inver(A)", "A[inv]", {}, {}},
        SPostfixCase{"Transpose", "transpose(A)", "A[tra]", {}, {}},
        SPostfixCase{"TraShort", "tra(A)", "A[tra]", {}, {}},
        SPostfixCase{"TransPartial", "trans(A)", "A[tra]", {}, {}},
        SPostfixCase{"BlankSeparatesLetters", "A B", "AB", {}, {}},
        SPostfixCase{"LetterAfterLetterSkipped", "AB", "A", {}, {}},
        SPostfixCase{"DigitAfterLetterSkipped", "A2", "A", {}, {}},
        SPostfixCase{"VariablesAfterVariableSkipped", "xy+z", "xz+", {}, {}},
        SPostfixCase{"UpperCaseNeverAKeyword", "SIN(x)", "SNx", {}, {}},
        SPostfixCase{"LetterORegisterless", "O+A", "A+", {}, {}},
        SPostfixCase{"KeywordInsideWord", "cosine(x)", "ex[cos]", {}, {}},
        SPostfixCase{"SinhBeforeSin", "sinh(x)+sin(x)", "x[sinh]x[sin]+", {}, {}},
        SPostfixCase{"PowerLeftAssociative", "2^3^2", "&&^&^", {2.0, 3.0, 2.0}, {}},
        SPostfixCase{"ProductBeforeSum", "a+b*c-d/e", "abc*+de/-", {}, {}},
        SPostfixCase{"ColumnWordBindsAsWord", "c_av(A)+B", "A[c_av]B+", {}, {}},
        SPostfixCase{"ColumnWordUnderProduct", "2*c_su(A)", "&A[c_su]*", {2.0}, {}},
        SPostfixCase{"ImaginaryUnit", "x+i(y^x)", "xyx^[i(]+", {}, {}},
        SPostfixCase{"MuBecomesM", "mu*2", "m&*", {2.0}, {}},
        SPostfixCase{"RandomCall", "u_rand(x,y)", "xy[u_ra]", {}, {}},
        SPostfixCase{"RandomCallBindsAsWord", "u_ra(1,2)+3", "&&[u_ra]&+", {1.0, 2.0, 3.0}, {}},
        SPostfixCase{"RandomCallNegatedValue", "u_rand(x,-y)", "xy[neg][u_ra]", {}, {}},
        SPostfixCase{"RandomCallNested", "u_ra(u_ra(x,y),z)", "xy[u_ra]z[u_ra]", {}, {}},
        SPostfixCase{"RandomCallUnclosed", "u_ra(x,y", "xy[u_ra]", {}, {}},
        SPostfixCase{"RandomInfixAppliedLast", "1+x u_rand 2*y", "&x+&y*[u_ra]", {1.0, 2.0}, {}},
        SPostfixCase{"RandomValueAlone", "u_ra", "[rand]", {}, {}},
        SPostfixCase{"RandomValueInSum", "1+u_rand", "&[rand]+", {1.0}, {}},
        SPostfixCase{"RandomValueFirst", "u_rand-0.5", "[rand]&-", {0.5}, {}},
        SPostfixCase{"RandomValueInWord", "i(u_rand)", "[rand][i(]", {}, {}},
        SPostfixCase{"RandomValueEmptyParentheses", "2*u_rand()", "&[rand]*", {2.0}, {}},
        SPostfixCase{"RandomValueShortForm", "u_ra()^2", "[rand]&^", {2.0}, {}},
        SPostfixCase{"RandomValueBlankParentheses", "u_rand ( )*x", "[rand]x*", {}, {}},
        SPostfixCase{"TwoOperandWord", "p_pivot(U,R)", "UR[p_pi]", {}, {}},
        SPostfixCase{"UnmatchedCloseIgnored", "A+B)*C", "ABC*+", {}, {}},
        SPostfixCase{"LeadingCloseIgnored", ")A", "A", {}, {}},
        SPostfixCase{"UnclosedOpenDropped", "(A+B", "AB+", {}, {}},
        SPostfixCase{"LeadingNegation", "-x", "x[neg]", {}, {}},
        SPostfixCase{"LeadingNegationOfSum", "-2+3", "&[neg]&+", {2.0, 3.0}, {}},
        SPostfixCase{"LeadingNegationUnderPower", "-x^2", "x&^[neg]", {2.0}, {}},
        SPostfixCase{"LeadingNegationAfterBlank", " -A", "A[neg]", {}, {}},
        SPostfixCase{"NegationAfterOpen", "5-(-1)", "&&[neg]-", {5.0, 1.0}, {}},
        SPostfixCase{"NegationAfterOperator", "x*-y", "xy[neg]*", {}, {}},
        SPostfixCase{"DoubleNegation", "x- -y", "xy[neg]-", {}, {}},
        SPostfixCase{"NegationUnderPower", "2^-x^2", "&x&^[neg]^", {2.0, 2.0}, {}},
        SPostfixCase{"NegationBeforeProduct", "(-x*y)", "x[neg]y*", {}, {}},
        SPostfixCase{"NegationOfFunction", "1/(-sin(x))", "&x[sin][neg]/", {1.0}, {}},
        SPostfixCase{"NegatedRegisterInProduct", "A*(-B)", "AB[neg]*", {}, {}},
        SPostfixCase{"MinusAfterCloseSubtracts", "(x)-y", "xy-", {}, {}},
        SPostfixCase{"MinusAfterLiteralSubtracts", "2e-3-x", "&x-", {0.002}, {}},
        SPostfixCase{
            "MinusAfterInitSubtracts", R"(init("x",2,2)-B)", "[init]B-", {}, {R"(("x",2,2))"}},
        SPostfixCase{"MinusAfterPiSubtracts", "pi -x", "&x-", {kPi}, {}},
        SPostfixCase{"OtherCharactersSkipped", "A,\"#!&\t\rB", "AB", {}, {}},
        SPostfixCase{"ZeroByteIsNoOperator", std::string("A\0+B\0", 5), "AB+", {}, {}},
        SPostfixCase{"UnclosedInitRunsToEnd",
                     std::string("init(x\0A", 8),
                     "[init]",
                     {},
                     {std::string("(x\0A", 4)}},
        SPostfixCase{"InitThroughMatchingParenthesis",
                     R"(init("sin(E)+(",2,2)+E)",
                     "[init]E+",
                     {},
                     {R"(("sin(E)+(",2,2))"}},
        SPostfixCase{"InitsSideBySide",
                     R"(init("x",2,1)$init("y",1,1))",
                     "[init][init]$",
                     {},
                     {R"(("x",2,1))", R"(("y",1,1))"}},
        SPostfixCase{"InitFormulaWithCapitalExponent",
                     R"(init("x*1E-3",2,2)*B)",
                     "[init]B*",
                     {},
                     {R"(("x*1E-3",2,2))"}},
        SPostfixCase{"InitWithoutParenthesisStopsAtCapital",
                     R"(init"x",2,2*A)",
                     "[init]A*",
                     {},
                     {R"("x",2,2)"}},
        SPostfixCase{"EmptyText", "", "", {}, {}}),
    [](const testing::TestParamInfo<SPostfixCase>& row) { return row.param.m_name; });

// Each keyword as typed, its token, and how many characters it occupies.
struct SKeywordCase {
    // Typed without an operand; the test appends one in parentheses.
    const char* m_typed;
    // The byte expected at the keyword's first position. Short and long spellings share one:
    // "inv", "inve" and "inverse" all expect the token of "inv".
    unsigned char m_token;
    // How many characters the token and its trailing blanks cover together. For "u_rand()" this is
    // 8, because the empty parentheses are absorbed too.
    size_t m_nOccupied;
};

// Looks at the rewritten text rather than the postfix. A keyword turns into one token byte
// followed by blanks, so the text keeps its length and later characters keep their positions:
// "sinh(Z)" becomes the token, three blanks and "(Z)".
TEST(Tokenizer, EveryKeywordBecomesItsTokenAndBlanks) {
    const SKeywordCase cases[] = {
        {"u_rand", TokenOf("u_rand"), 6},
        {"u_ra", TokenOf("u_rand"), 4},
        {"u_rand()", TokenOf("(random value)"), 8},
        {"u_ra()", TokenOf("(random value)"), 6},
        {"c_cov", TokenOf("c_co"), 5},
        {"c_avg", TokenOf("c_av"), 5},
        {"c_sum", TokenOf("c_su"), 5},
        {"qr_alg", TokenOf("qr_alg"), 6},
        {"power_method", TokenOf("power_method"), 12},
        {"backward_sub", TokenOf("backward_sub"), 12},
        {"forward_sub", TokenOf("forward_sub"), 11},
        {"qr_factor", TokenOf("qr_factor"), 9},
        {"lu_decomp", TokenOf("lu_decomp"), 9},
        {"cholesky", TokenOf("cholesky"), 8},
        {"qr_solve", TokenOf("qr_solve"), 8},
        {"p_pivot", TokenOf("p_pivot"), 7},
        {"c_pivot", TokenOf("c_pivot"), 7},
        {"norm_max", TokenOf("norm_max"), 8},
        {"norm_2", TokenOf("norm_2"), 6},
        {"norm_1", TokenOf("norm_1"), 6},
        {"hess", TokenOf("hess"), 4},
        {"cond", TokenOf("cond"), 4},
        {"det", TokenOf("det"), 3},
        {"inv", TokenOf("inv"), 3},
        {"inve", TokenOf("inv"), 4},
        {"inverse", TokenOf("inv"), 7},
        {"tra", TokenOf("tra"), 3},
        {"transpo", TokenOf("tra"), 7},
        {"transpose", TokenOf("tra"), 9},
        {"sinh", TokenOf("sinh"), 4},
        {"arg", TokenOf("arg"), 3},
        {"abs", TokenOf("abs"), 3},
        {"i", TokenOf("i"), 1},
        {"sqrt", TokenOf("sqrt"), 4},
        {"log", TokenOf("log"), 3},
        {"ln", TokenOf("ln"), 2},
        {"exp", TokenOf("exp"), 3},
        {"atan", TokenOf("atan"), 4},
        {"acos", TokenOf("acos"), 4},
        {"asin", TokenOf("asin"), 4},
        {"cot", TokenOf("cot"), 3},
        {"csc", TokenOf("csc"), 3},
        {"sec", TokenOf("sec"), 3},
        {"tan", TokenOf("tan"), 3},
        {"cos", TokenOf("cos"), 3},
        {"sin", TokenOf("sin"), 3},
    };
    for (const SKeywordCase& c : cases) {
        CTokenizer tokenizer;
        // The operand is a capital letter, so it cannot lengthen a keyword. It also keeps "u_rand"
        // a call, whereas in the "u_rand()" row the empty pair comes first and makes it a random
        // value.
        tokenizer.Tokenize(std::string(c.m_typed) + "(Z)");
        const std::string& text = tokenizer.Text();
        // Has to come before the indexing below, since substr throws when its start lies beyond
        // the end. A failure here ends the whole test, so later rows are not tried.
        ASSERT_EQ(text.size(), std::string(c.m_typed).size() + 3) << c.m_typed;
        EXPECT_EQ(static_cast<unsigned char>(text[0]), c.m_token) << c.m_typed;
        // For the one-letter keyword "i" both sides are empty, as there is nothing to blank.
        EXPECT_EQ(text.substr(1, c.m_nOccupied - 1), std::string(c.m_nOccupied - 1, ' '))
            << c.m_typed;
        // Catches blanking that runs too far and eats into the operand.
        EXPECT_EQ(text.substr(c.m_nOccupied), "(Z)") << c.m_typed;
    }
}

// The join signs % and $ swallow a plus right after them, and "mu" shrinks to "m". In each case
// the dropped character turns into a blank, so all nine positions stay where they were.
TEST(Tokenizer, RewritesKeepFirstCharacter) {
    CTokenizer tokenizer;
    tokenizer.Tokenize("A%+B$+Cmu");
    EXPECT_EQ(tokenizer.Text(), "A% B$ Cm ");
}

TEST(Tokenizer, KeywordNearEndIsClampedToText) {
    CTokenizer tokenizer;
    // "powe" is enough to select the token of power_method, but only four characters are left of a
    // word that has twelve. Blanking has to stop at the end of the text, which therefore keeps its
    // six characters.
    tokenizer.Tokenize("A+powe");
    EXPECT_EQ(tokenizer.Text().size(), 6u);
    EXPECT_EQ(Readable(tokenizer.Postfix()), "A[power]+");
}

// The 17 blanks are the three remaining letters of "init" plus the 14 characters of its argument
// text. The longer raw-string delimiter is needed because the formula contains a parenthesis
// followed by a quote, which would end a plain raw string early.
TEST(Tokenizer, InitCaptureBlanksItsArgumentText) {
    CTokenizer tokenizer;
    tokenizer.Tokenize(R"~(init("sin(x)",2,2)-B)~");
    // Guards the element access on the next line; with an empty list that would be undefined
    // behaviour.
    ASSERT_EQ(tokenizer.InitTexts().size(), 1u);
    EXPECT_EQ(tokenizer.InitTexts()[0], R"~(("sin(x)",2,2))~");
    // The keywords inside the captured text are blanked, not tokenized.
    EXPECT_EQ(Readable(tokenizer.Text()), "[init]" + std::string(17, ' ') + "-B");
    EXPECT_EQ(Readable(tokenizer.Postfix()), "[init]B-");
}

// The first text leaves a constant and an init text behind. The second call must start from
// nothing: a leftover 2 would show up in front of the 3, and the init list would not be empty.
TEST(Tokenizer, TokenizerIsReusable) {
    CTokenizer tokenizer;
    tokenizer.Tokenize(R"(init("x",1,1)+2)");
    tokenizer.Tokenize("3*A");
    EXPECT_EQ(tokenizer.Postfix(), "&A*");
    EXPECT_EQ(tokenizer.Constants(), std::vector<double>{3.0});
    EXPECT_TRUE(tokenizer.InitTexts().empty());
}

// Typed bytes at or above 0x80 (UTF-8 text pasted from elsewhere) are blanks:
// none becomes a token, and the postfix text is that of the text with blanks.
TEST(Tokenizer, ForeignBytesAreBlanks) {
    // Mostly multi-byte UTF-8 sequences, each put in whole wherever a text below has an @ sign.
    const std::vector<std::string> strays = {
        "\xE2\x88\x92",     // minus sign
        "\xE2\x80\x93",     // en dash
        "\xE2\x80\x94",     // em dash
        "\xE2\x80\x99",     // typographic apostrophe
        "\xE2\x88\x9A",     // square root sign
        "\xE5\x85\x83",     // a CJK letter
        "\xF0\x9F\x98\x80", // an emoji
        "\xC2\xA0",         // no-break space
        "\xD7\xE5\xFF",     // bytes that are token values
    };
    // The @ sign marks the stray's place: between operands, at the end, at the start, after an
    // operator, inside and after an init argument, within a number, and between a keyword and its
    // parenthesis.
    const std::vector<std::string> texts = {"U@R",  "A@",     "@(A)", "x+@y", "init(\"x@\",2,2)@*B",
                                            "2@.5", "sin@(x)"};
    for (const std::string& stray : strays)
        for (const std::string& text : texts) {
            std::string typed, blank;
            for (char c : text) {
                // The reference text gets one blank for each byte of the stray, not one for each
                // character. Both texts then have equal length, and their rewritten forms can be
                // compared position by position.
                typed += c == '@' ? stray : std::string(1, c);
                blank += c == '@' ? std::string(stray.size(), ' ') : std::string(1, c);
            }
            CTokenizer tokenizer, reference;
            tokenizer.Tokenize(typed);
            reference.Tokenize(blank);
            // The readable form shows a stray byte that slipped through as a name or as hex
            // digits, which the blank reference cannot contain.
            EXPECT_EQ(Readable(tokenizer.Postfix()), Readable(reference.Postfix()))
                << testing::PrintToString(typed);
            EXPECT_EQ(tokenizer.Constants(), reference.Constants());
            EXPECT_EQ(Readable(tokenizer.Text()), Readable(reference.Text()));
        }
}

// Literals beyond the range of a double convert as their value says, however
// many digits they have: tiny ones to zero, huge ones to infinity.
TEST(Tokenizer, LiteralsConvertByTheirValue) {
    // Holds a std::string because the long literals are put together at run time.
    struct SLiteral {
        std::string m_text;
        double m_value;
    };
    // Several rows fail if digits and exponent are converted apart. A 1 with 330 zeros is already
    // too large for a double, yet with e-40 its value is 1e290; a 1 in the 400th decimal place is
    // too small, yet with e400 it is 1. The last two rows are malformed: "1.2.3" stops counting at
    // the second point, and "..5" yields 0.
    const SLiteral literals[] = {
        {"0." + std::string(330, '0') + "1", 0.0},
        {"1" + std::string(400, '0') + "e-10", HUGE_VAL},
        {"0." + std::string(300, '0') + "1", 1e-301},
        {"1" + std::string(300, '0') + "e-10", 1e290},
        {"1" + std::string(330, '0') + "e-40", 1e290},
        {"0." + std::string(399, '0') + "1e400", 1.0},
        {"1e999", HUGE_VAL},
        {"1e-999", 0.0},
        {"4.9e-324", 4.9e-324},
        {"1.2.3", 1.2},
        {"..5", 0.0},
    };
    for (const SLiteral& literal : literals) {
        CTokenizer tokenizer;
        tokenizer.Tokenize(literal.m_text);
        // Exactly one constant also means that "1.2.3" is taken as one literal rather than split
        // into 1.2 and .3.
        ASSERT_EQ(tokenizer.Constants().size(), 1u) << literal.m_text;
        // Exact comparison works for infinity too, since two infinities of the same sign are
        // equal.
        EXPECT_EQ(tokenizer.Constants()[0], literal.m_value) << literal.m_text;
    }
}

TEST(Tokenizer, OutOfRangeLiteralsSaturate) {
    CTokenizer tokenizer;
    // The plus separates the two literals while the minus belongs to the second one's exponent, so
    // two constants result and not three.
    tokenizer.Tokenize("1e999+1e-999");
    ASSERT_EQ(tokenizer.Constants().size(), 2u);
    EXPECT_EQ(tokenizer.Constants()[0], HUGE_VAL);
    EXPECT_EQ(tokenizer.Constants()[1], 0.0);
}

// Forty constants and forty nested operators: no fixed-size buffer cuts or drops any.
TEST(Tokenizer, ManyConstantsAndDeepOperatorStackKeepEverything) {
    // 1-(2-(3-(...-(40)...))) needs 40 nested entries on the operator stack.
    std::string text;
    // Grows alongside the text, so both follow the same count.
    std::string expected;
    std::vector<double> constants;
    const int count = 40;
    // With a count of 3 the loop and the lines after it give "1-(2-(3))" and expect "&&&--".
    for (int k = 1; k <= count; ++k) {
        // The last number opens no parenthesis, so there is one fewer of them than there are
        // numbers.
        text += std::to_string(k) + (k < count ? "-(" : "");
        expected += "&";
        constants.push_back(k);
    }
    text += std::string(count - 1, ')');
    // No minus can be applied until the parenthesis to its right is closed, so all of them gather
    // behind the last constant.
    expected += std::string(count - 1, '-');
    CTokenizer tokenizer;
    tokenizer.Tokenize(text);
    EXPECT_EQ(tokenizer.Postfix(), expected);
    EXPECT_EQ(tokenizer.Constants(), constants);
}

// Each round adds one init with its own argument text, so twenty rounds must leave twenty entries
// even though the arguments are identical.
TEST(Tokenizer, ManyInitTexts) {
    std::string text;
    for (int k = 0; k < 20; ++k)
        text += R"(init("x",1,1)+A+)";
    CTokenizer tokenizer;
    tokenizer.Tokenize(text);
    EXPECT_EQ(tokenizer.InitTexts().size(), 20u);
}

// Ten thousand nested levels would strain an implementation that recurses once per level. One
// tokenizer handles the three texts in turn, so each result must also be free of the one before.
TEST(Tokenizer, LongAndDeepTexts) {
    // Parentheses only steer the order and never reach the postfix, so a single letter is left.
    std::string nested = std::string(10000, '(') + "x" + std::string(10000, ')');
    CTokenizer tokenizer;
    tokenizer.Tokenize(nested);
    EXPECT_EQ(tokenizer.Postfix(), "x");

    std::string functions;
    for (int k = 0; k < 10000; ++k)
        functions += "sin(";
    functions += "x" + std::string(10000, ')');
    tokenizer.Tokenize(functions);
    // One operand and ten thousand sine tokens. The operand comes first because each function
    // follows its argument.
    ASSERT_EQ(tokenizer.Postfix().size(), 10001u);
    EXPECT_EQ(tokenizer.Postfix()[0], 'x');

    // The length starts at 1 and grows by 2, so it stays odd and the loop ends at 100001. That
    // makes 50001 constants and 50000 plus signs, which is why the postfix is as long as the typed
    // sum.
    std::string sum = "1";
    while (sum.size() < 100000)
        sum += "+1";
    tokenizer.Tokenize(sum);
    EXPECT_EQ(tokenizer.Constants().size(), (sum.size() + 1) / 2);
    EXPECT_EQ(tokenizer.Postfix().size(), sum.size());
}

// A higher number binds tighter: words first, then power, then product and quotient, then sums and
// joins.
TEST(Tokens, PrecedenceTable) {
    using Tokens::Precedence;
    EXPECT_EQ(Precedence(Tokens::Char(Tokens::kSin)), 4);
    EXPECT_EQ(Precedence(Tokens::Char(Tokens::kQrAlg)), 4);
    EXPECT_EQ(Precedence('^'), 3);
    EXPECT_EQ(Precedence('*'), 2);
    EXPECT_EQ(Precedence('/'), 2);
    for (char c : std::string("+-%$"))
        EXPECT_EQ(Precedence(c), 1) << c;
    for (unsigned char t : {Tokens::kColCount, Tokens::kColAverage, Tokens::kColSum})
        EXPECT_EQ(Precedence(Tokens::Char(t)), 4) << "column words bind as words";
    // Level with the product and below the power, which is what makes "-x^2" the negative of a
    // square.
    EXPECT_EQ(Precedence(Tokens::Char(Tokens::kNegate)), 2);
    // A random value is an operand, not an operator, so it gets the same -1 as the opening
    // parenthesis.
    EXPECT_EQ(Precedence(Tokens::Char(Tokens::kRandom)), -1);
    EXPECT_EQ(Precedence('('), -1);
}

} // namespace
