/*
 * Checks the evaluator that compiles a formula text into postfix form and then computes complex
 * values from it. Compile fills a numbered slot, and Evaluate runs slot 0 with values for x, y and
 * z, as often as wanted. IsMalformed tells about the latest evaluation, so it is read after
 * Evaluate. Random words draw from the generator given to the constructor, which lets the tests
 * predict results by seeding a second generator alike or starting from seed 1. Zero tolerances are
 * deliberate: they pin down which results must be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "language/ScalarEvaluator.h"
#include "support/Approx.h"
#include "support/ComplexPrinter.h"
#include "support/RandomDraws.h"

namespace {

// Some rows compare with this at zero tolerance, as for ln(-1), so the literal needs enough digits
// to give the double nearest to pi.
const double kPi = 3.141592653589793;

// One formula with its variable values and result. The tolerance applies to the real and imaginary
// parts separately.
struct SValueCase {
    const char* m_name;
    std::string m_formula;
    // Passed to Evaluate in this order. The letters u, v and w read the same three values: with 1,
    // 2 and 3, u+10*v+100*w is 1+20+300 = 321.
    CComplex m_x, m_y, m_z;
    CComplex m_expected;
    double m_tolerance; // 0: exact
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as SValueCase.
void PrintTo(const SValueCase& c, std::ostream* os) {
    *os << c.m_formula;
}

class ValueTest : public testing::TestWithParam<SValueCase> {};

// Each row gets its own evaluator and generator, so no compiled formula or random state carries
// over from one row to the next.
TEST_P(ValueTest, EvaluatesTo) {
    const SValueCase& c = GetParam();
    CRandomGenerator random(1);
    CScalarEvaluator evaluator(random);
    evaluator.Compile(c.m_formula, 0);
    EXPECT_TRUE(approx::ComplexNear(evaluator.Evaluate(c.m_x, c.m_y, c.m_z), c.m_expected,
                                    approx::EachPart(c.m_tolerance)));
    // Has to follow Evaluate, since the mark is set by evaluating. It also keeps rows apart from
    // formulas that lack operands.
    EXPECT_FALSE(evaluator.IsMalformed());
}

// Fills the variables a row's formula does not use. It is also the z value in most direct calls
// below.
const CComplex kOne(1.0);

// Powers group from the left, so 2^3^2 is 8^2 = 64 and not 2^9 = 512. A minus sign binds more
// loosely than a power even after another operator: 2*-x^2 at 3 is 2*(-9) = -18. The power stop
// goes by base times exponent: 10*1e19 reaches 1e20 and ends the evaluation, leaving the 1 of
// "1+10^y", while 1*9.9e19 passes. SubnormalPower would give 0 if computed as the reciprocal of
// 4^537, which overflows. The row names become test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ScalarEvaluator, ValueTest,
    testing::Values(
        SValueCase{"Fraction", "1/5", kOne, kOne, kOne, CComplex(0.2), 0.0},
        SValueCase{"PythagoreanIdentity", "sin(exp(ln(10)))^2+cos(sqrt(100))^2", kOne, kOne, kOne,
                   CComplex(1.0), 1e-12},
        SValueCase{"SumAndPower", "x+y^x", CComplex(2), CComplex(3), kOne, CComplex(11), 1e-12},
        SValueCase{"ImaginaryUnit", "x+i(y^x)", CComplex(2), CComplex(3), kOne, CComplex(2, 9),
                   1e-12},
        SValueCase{"ImaginaryUnitDropsImaginaryPart", "i(x)", CComplex(2, 5), kOne, kOne,
                   CComplex(0, 2), 0.0},
        SValueCase{"UnaryMinus", "-x", CComplex(2), kOne, kOne, CComplex(-2), 0.0},
        SValueCase{"LeadingMinusOfSum", "-2+3", kOne, kOne, kOne, CComplex(1), 0.0},
        SValueCase{"LeadingMinusUnderPower", "-x^2", CComplex(3), kOne, kOne, CComplex(-9), 0.0},
        SValueCase{"CapitalExponent", "1E-3", kOne, kOne, kOne, CComplex(0.001), 0.0},
        SValueCase{"CapitalExponentInProduct", "x*2.5E+2", CComplex(2), kOne, kOne, CComplex(500),
                   0.0},
        SValueCase{"Difference", "x-y", CComplex(2), CComplex(3), kOne, CComplex(-1), 0.0},
        SValueCase{"ComplexProduct", "x*y", CComplex(1, 2), CComplex(3, -1), kOne, CComplex(5, 5),
                   0.0},
        SValueCase{"ComplexQuotient", "x/y", CComplex(5, 5), CComplex(3, -1), kOne, CComplex(1, 2),
                   1e-15},
        SValueCase{"ExpAboveLimit", "exp(71)", kOne, kOne, kOne, CComplex(1e100), 0.0},
        SValueCase{"ExpBelowNegativeLimit", "exp(-71)", kOne, kOne, kOne, CComplex(1e100), 0.0},
        SValueCase{"ExpOfOne", "exp(1)", kOne, kOne, kOne, CComplex(2.718281828459045), 0.0},
        SValueCase{"ExpImaginaryLimit", "exp(x)", CComplex(0, 71), kOne, kOne, CComplex(1e100),
                   0.0},
        SValueCase{"AsinInside", "asin(0.5)", kOne, kOne, kOne, CComplex(0.5), 0.0},
        SValueCase{"AcosOutside", "acos(2)", kOne, kOne, kOne, CComplex(1e100), 0.0},
        SValueCase{"AsinOnUnitCircle", "asin(x)", CComplex(0, 1), kOne, kOne, CComplex(0, 1), 0.0},
        SValueCase{"AtanUnchanged", "atan(3)", kOne, kOne, kOne, CComplex(3), 0.0},
        SValueCase{"LogBaseTen", "log(1000)", kOne, kOne, kOne, CComplex(3), 1e-15},
        SValueCase{"LogOfModulus", "log(x)", CComplex(0, -100), kOne, kOne, CComplex(2), 1e-15},
        SValueCase{"LnOfMinusOne", "ln(-1)", kOne, kOne, kOne, CComplex(0, kPi), 0.0},
        SValueCase{"PowerLeftToRight", "2^3^2", kOne, kOne, kOne, CComplex(64), 1e-12},
        SValueCase{"AbsIsModulus", "abs(x)", CComplex(3, -4), kOne, kOne, CComplex(5), 0.0},
        SValueCase{"ArgOfImaginaryUnit", "arg(x)", CComplex(0, 1), kOne, kOne, CComplex(kPi / 2),
                   0.0},
        SValueCase{"ArgOfNegativeZero", "arg(-x)", CComplex(0), kOne, kOne, CComplex(0), 0.0},
        SValueCase{"SqrtOfNegative", "sqrt(-4)", kOne, kOne, kOne, CComplex(0, 2), 0.0},
        SValueCase{"SqrtOfZero", "sqrt(x)", CComplex(0), kOne, kOne, CComplex(0), 0.0},
        SValueCase{"Pi", "2*pi", kOne, kOne, kOne, CComplex(2 * kPi), 0.0},
        SValueCase{"VariableAliases", "u+10*v+100*w", CComplex(1), CComplex(2), CComplex(3),
                   CComplex(321), 0.0},
        SValueCase{"MuIsSecondVariable", "mu", CComplex(1), CComplex(2), CComplex(3), CComplex(2),
                   0.0},
        SValueCase{"LettersAToEPushNothing", "a b x", CComplex(4), kOne, kOne, CComplex(4), 0.0},
        SValueCase{"EmptyFormulaIsZero", "", CComplex(4), kOne, kOne, CComplex(0), 0.0},
        SValueCase{"Hilbert", "1/(x+y-1)", CComplex(3), CComplex(4), kOne, CComplex(1.0 / 6),
                   1e-16},
        SValueCase{"MoreThanElevenConstants", "1+2+3+4+5+6+7+8+9+10+11+12+13+14+15", kOne, kOne,
                   kOne, CComplex(120), 0.0},
        SValueCase{"UnmatchedCloseIgnored", "1)+2", kOne, kOne, kOne, CComplex(3), 0.0},
        SValueCase{"ZeroSquared", "x^2", CComplex(0), kOne, kOne, CComplex(0), 0.0},
        SValueCase{"ZeroToZero", "x^0", CComplex(0), kOne, kOne, CComplex(1), 0.0},
        SValueCase{"NegativeBaseSquared", "x^2", CComplex(-3), kOne, kOne, CComplex(9), 1e-14},
        SValueCase{"PowerStopsWalk", "1+10^y", kOne, CComplex(1e19), kOne, CComplex(1), 0.0},
        SValueCase{"PowerStopLeavesHuge", "x^y", CComplex(1e10), CComplex(1e10), kOne,
                   CComplex(1e100), 0.0},
        SValueCase{"PowerStopComplexProduct", "x^y", CComplex(0, 1e10), CComplex(0, 1e10), kOne,
                   CComplex(1e100), 0.0},
        SValueCase{"PowerJustBelowStop", "x^y", CComplex(1), CComplex(9.9e19), kOne, CComplex(1),
                   0.0},
        // A minus after "(" or after another operator is negation.
        SValueCase{"NegationInParentheses", "5-(-1)", kOne, kOne, kOne, CComplex(6), 0.0},
        SValueCase{"NegatedVariable", "x-(-y)", CComplex(2), CComplex(3), kOne, CComplex(5), 0.0},
        SValueCase{"ProductWithNegation", "5*(-1)", kOne, kOne, kOne, CComplex(-5), 0.0},
        SValueCase{"QuotientByNegation", "1/(-4)", kOne, kOne, kOne, CComplex(-0.25), 0.0},
        SValueCase{"NegationAfterOperator", "x*-1", CComplex(2), kOne, kOne, CComplex(-2), 0.0},
        SValueCase{"NegationBelowPower", "2*-x^2", CComplex(3), kOne, kOne, CComplex(-18), 0.0},
        SValueCase{"NegativeExponent", "2^-3", kOne, kOne, kOne, CComplex(0.125), 0.0},
        SValueCase{"DoubleNegation", "x- -y", CComplex(2), CComplex(3), kOne, CComplex(5), 0.0},
        SValueCase{"NegatedComplex", "1+(-x)", CComplex(2, -3), kOne, kOne, CComplex(-1, 3), 0.0},
        SValueCase{"LnOfNegatedOne", "ln(-(1))", kOne, kOne, kOne, CComplex(0, kPi), 0.0},
        // Integer powers of real values are exact.
        SValueCase{"SumAndPowerExact", "x+y^x", CComplex(2), CComplex(3), kOne, CComplex(11), 0.0},
        SValueCase{"PowerLeftToRightExact", "2^3^2", kOne, kOne, kOne, CComplex(64), 0.0},
        SValueCase{"SignCheckerboard", "(-1)^(x+y)", CComplex(1), CComplex(2), kOne, CComplex(-1),
                   0.0},
        SValueCase{"NegativeBaseCubed", "x^3", CComplex(-3), kOne, kOne, CComplex(-27), 0.0},
        SValueCase{"ReciprocalPower", "x^(-2)", CComplex(10), kOne, kOne, CComplex(0.01), 0.0},
        SValueCase{"ZeroToNegativePower", "x^(-1)", CComplex(0), kOne, kOne, CComplex(HUGE_VAL),
                   0.0},
        SValueCase{"LargeExactPower", "x^1023", CComplex(2), kOne, kOne,
                   CComplex(std::ldexp(1.0, 1023)), 0.0},
        SValueCase{"SubnormalPower", "x^(-537)", CComplex(4), kOne, kOne,
                   CComplex(std::ldexp(1.0, -1074)), 0.0},
        // Every other power keeps the principal value exp(p ln b).
        SValueCase{"FractionalExponent", "x^0.5", CComplex(-4), kOne, kOne, CComplex(0, 2), 1e-15},
        // Integer powers of complex values are exact too.
        SValueCase{"ImaginaryUnitSquared", "i(1)^2", kOne, kOne, kOne, CComplex(-1), 0.0},
        SValueCase{"ImaginaryUnitFourthPower", "i(1)^4", kOne, kOne, kOne, CComplex(1), 0.0},
        SValueCase{"ComplexBaseSquared", "(1+i(1))^2", kOne, kOne, kOne, CComplex(0, 2), 0.0},
        SValueCase{"ComplexBaseCubed", "x^3", CComplex(1, 2), kOne, kOne, CComplex(-11, -2), 0.0},
        SValueCase{"ComplexBaseReciprocalPower", "(1+i(1))^(-2)", kOne, kOne, kOne,
                   CComplex(0, -0.5), 0.0},
        SValueCase{"ComplexBaseBeyondExactRange", "x^2000", CComplex(0, 1), kOne, kOne, CComplex(1),
                   1e-12},
        SValueCase{"ComplexExponent", "x^i(1)", CComplex(-1), kOne, kOne, CComplex(std::exp(-kPi)),
                   1e-16},
        SValueCase{"ExponentBeyondExactRange", "x^2000", CComplex(1.0001), kOne, kOne,
                   CComplex(std::exp(2000 * std::log(1.0001))), 1e-12}),
    [](const testing::TestParamInfo<SValueCase>& row) { return row.param.m_name; });

// The complex functions against the standard library's at points off the real axis.
TEST(ScalarEvaluator, ComplexFunctionsMatchStandardLibrary) {
    using Ref = std::complex<double>;
    // A formula and the standard library function it must agree with. The lambdas capture nothing,
    // which is what lets them convert to a plain function pointer.
    struct SFunction {
        const char* m_formula;
        Ref (*m_reference)(Ref);
    };
    // The last entry has the exponent 1.5-0.5i fixed in its reference. It must stay equal to the y
    // value passed to Evaluate below.
    const SFunction functions[] = {
        {"sin(x)", [](Ref z) { return std::sin(z); }},
        {"cos(x)", [](Ref z) { return std::cos(z); }},
        {"tan(x)", [](Ref z) { return std::tan(z); }},
        {"cot(x)", [](Ref z) { return 1.0 / std::tan(z); }},
        {"sec(x)", [](Ref z) { return 1.0 / std::cos(z); }},
        {"csc(x)", [](Ref z) { return 1.0 / std::sin(z); }},
        {"sinh(x)", [](Ref z) { return std::sinh(z); }},
        {"exp(x)", [](Ref z) { return std::exp(z); }},
        {"ln(x)", [](Ref z) { return std::log(z); }},
        {"sqrt(x)", [](Ref z) { return std::sqrt(z); }},
        {"x^y", [](Ref z) { return std::pow(z, Ref(1.5, -0.5)); }},
    };
    // The points with negative real part lie on both sides of the negative real axis, so ln, sqrt
    // and x^y are checked for the principal value on each side of the cut. Their parts stay far
    // below the exp limit of 70 or so, past which the evaluator returns 1e100.
    const Ref points[] = {{0.5, 0.0}, {0.7, -1.3}, {-2.1, 0.4}, {-1.0, -2.5}, {3.0, 1.0}};
    for (const SFunction& f : functions) {
        CRandomGenerator random(1);
        CScalarEvaluator evaluator(random);
        // One compilation serves the whole set of points, so an evaluation that disturbed the
        // compiled formula would show at the next point.
        evaluator.Compile(f.m_formula, 0);
        for (const Ref& p : points) {
            const Ref expected = f.m_reference(p);
            const CComplex actual =
                evaluator.Evaluate(CComplex(p.real(), p.imag()), CComplex(1.5, -0.5), kOne);
            // The added 1 keeps the bound useful near zero, where a purely relative one would
            // shrink to nothing; for large results it grows with the modulus.
            const double tolerance = 1e-13 * (1.0 + std::abs(expected));
            EXPECT_NEAR(actual.m_re, expected.real(), tolerance) << f.m_formula << " at " << p;
            EXPECT_NEAR(actual.m_im, expected.imag(), tolerance) << f.m_formula << " at " << p;
        }
    }
}

// A formula that needs values the stack does not hold is malformed: NaN, never a read below.
TEST(ScalarEvaluator, MalformedFormulasAreNaN) {
    // The failures have different causes. In "a+1" the small letter pushes nothing, so the plus
    // finds one value only. "B*x" reads a capital letter although no letter table was set. The
    // random word takes either no value or two, so u_rand(2) and u_rand(x) fail, and "x u_rand"
    // has a centre but no spread. In "(-)" the minus is a negation with nothing to negate.
    const char* formulas[] = {"+",   "-",   "*2",     "x+",        "2+*3",    "sin()",       "abs",
                              "^y",  "x/",  "(x)(*)", "a+1",       "B*x",     "x*u_rand(2)", "2*",
                              "(-)", "x*-", "2^(-)",  "u_rand(x)", "x u_rand"};
    for (const char* formula : formulas) {
        CScalarEvaluator evaluator;
        evaluator.Compile(formula, 0);
        const CComplex value = evaluator.Evaluate(CComplex(2), CComplex(3), kOne);
        EXPECT_TRUE(evaluator.IsMalformed()) << formula;
        // NaN compares unequal even to itself, so it needs isnan. Only the real part carries it;
        // the imaginary part is exactly zero.
        EXPECT_TRUE(std::isnan(value.m_re)) << formula;
        EXPECT_EQ(value.m_im, 0.0) << formula;
        // The mark belongs to one evaluation: a sound formula clears it.
        evaluator.Compile("x", 0);
        // Uses the same evaluator on purpose: a fresh one would not show whether the mark is
        // cleared.
        EXPECT_EQ(evaluator.Evaluate(CComplex(2), kOne, kOne), CComplex(2)) << formula;
        EXPECT_FALSE(evaluator.IsMalformed()) << formula;
    }
}

// The formula has all its operands, so it is not malformed although its value is NaN. Callers
// therefore cannot tell a malformed formula by NaN alone. Here both parts are NaN, whereas a
// malformed formula has a zero imaginary part.
TEST(ScalarEvaluator, DivisionByZeroIsTheFloatingPointResult) {
    CScalarEvaluator evaluator;
    evaluator.Compile("1/x", 0);
    const CComplex value = evaluator.Evaluate(CComplex(0), kOne, kOne);
    EXPECT_FALSE(evaluator.IsMalformed());
    EXPECT_TRUE(std::isnan(value.m_re));
    EXPECT_TRUE(std::isnan(value.m_im));
}

// Evaluates the entries of an 8 by 8 Hilbert matrix from one compilation, from 1/1 at (1,1) to
// 1/15 at (8,8). Evaluate must leave the postfix text and the constants as they were, or later
// entries would go wrong.
TEST(ScalarEvaluator, CompiledOnceEvaluatedManyTimes) {
    CScalarEvaluator evaluator;
    evaluator.Compile("1/(x+y-1)", 0);
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 8; ++j)
            EXPECT_EQ(evaluator.Evaluate(CComplex(i), CComplex(j), kOne),
                      CComplex(1.0 / (i + j - 1)));
}

TEST(ScalarEvaluator, RecompilingReplacesTheFormula) {
    CScalarEvaluator evaluator;
    // Leaves five constants behind for the next Compile to discard. Were they kept, y-7 would take
    // the old 1 in place of 7 and give 9 instead of 3.
    evaluator.Compile("x*1+2*3+4+5", 0);
    evaluator.Compile("y-7", 0);
    EXPECT_EQ(evaluator.Evaluate(kOne, CComplex(10), kOne), CComplex(3));
    // Compiling another slot leaves slot 0 in use for Evaluate.
    evaluator.Compile("y-7+2", 1);
    // Each & stands for the next number in the constant list, so this reads as y, 7, minus, 2,
    // plus. The numbers themselves do not appear in the postfix text.
    EXPECT_EQ(evaluator.Postfix(1), "y&-&+");
    EXPECT_EQ(evaluator.Evaluate(kOne, CComplex(10), kOne), CComplex(3));
    // Slot numbers run from 0 to kSlotCount - 1. Compiling to one just outside either end must
    // leave slot 0 unchanged.
    evaluator.Compile("z", -1);
    evaluator.Compile("z", CScalarEvaluator::kSlotCount);
    EXPECT_EQ(evaluator.Postfix(0), "y&-");
}

// The table holds the values of A to E in order. With 1, 2, 3, 4 and 5i the formula is 1+2*3-4+5i
// = 3+5i, which also shows that the product is taken before the sums.
TEST(ScalarEvaluator, CapitalLettersReadTheLetterTable) {
    const CComplex letters[5] = {CComplex(1), CComplex(2), CComplex(3), CComplex(4),
                                 CComplex(0, 5)};
    CScalarEvaluator evaluator;
    evaluator.SetLetters(letters);
    evaluator.Compile("A+B*C-D+E", 0);
    EXPECT_EQ(evaluator.Evaluate(kOne, kOne, kOne), CComplex(3, 5));
}

// opener repeated depth times around inner, each closed by ")".
std::string Nested(const std::string& opener, int depth, const std::string& inner) {
    std::string text;
    for (int k = 0; k < depth; ++k)
        text += opener;
    return text + inner + std::string(static_cast<size_t>(depth), ')');
}

TEST(ScalarEvaluator, LongAndDeepFormulas) {
    CScalarEvaluator evaluator;
    // Grows by two characters a step from length 1, so the length stays odd and the loop ends at
    // 100001. That text holds (100001+1)/2 = 50001 ones, which is the expected sum.
    std::string sum = "1";
    while (sum.size() < 100000)
        sum += "+1";
    evaluator.Compile(sum, 0);
    EXPECT_EQ(evaluator.Evaluate(kOne, kOne, kOne), CComplex((sum.size() + 1) / 2.0));

    // Right-nested sums keep every partial value on the stack at once.
    evaluator.Compile(Nested("1+(", 10000, "x"), 0);
    // The 10000 ones can be added only after the innermost x has been read, so the additions run
    // from the inside out: 0.5 plus 10000.
    EXPECT_EQ(evaluator.Evaluate(CComplex(0.5), kOne, kOne), CComplex(10000.5));

    // Since the square root of 1 is 1, the result stays exact through 10000 calls and any other
    // value points to a lost or misplaced operator.
    evaluator.Compile(Nested("sqrt(", 10000, "x"), 0);
    EXPECT_EQ(evaluator.Evaluate(CComplex(1), kOne, kOne), CComplex(1));
}

// Each call advances the state, so the order of these lines matters. The tests of random words
// below count on the first two values.
TEST(RandomGenerator, LinearCongruentialSequence) {
    // The classic sequence of this generator from seed 1.
    CRandomGenerator random(1);
    EXPECT_EQ(random.Next(), 16838);
    EXPECT_EQ(random.Next(), 5758);
    EXPECT_EQ(random.Next(), 10113);
    EXPECT_EQ(random.Next(), 17515);
    EXPECT_EQ(random.Next(), 31051);
}

TEST(ScalarEvaluator, RandomWordDrawsFromItsGenerator) {
    CRandomGenerator random(7);
    CScalarEvaluator uniform(random);
    uniform.Compile("u_ra", 0);
    // Starts from the same seed and moves in step with the evaluator's generator. An evaluation
    // that drew twice, or not at all, would break the match from then on.
    CRandomGenerator reference(7);
    for (int k = 0; k < 200; ++k) {
        const CComplex value = uniform.Evaluate(kOne, kOne, kOne);
        // Dividing by 32767 maps a draw to the range from 0 to 1 with both ends possible, hence
        // the inclusive bounds below.
        EXPECT_EQ(value, CComplex(reference.Next() / 32767.0));
        EXPECT_GE(value.m_re, 0.0);
        EXPECT_LE(value.m_re, 1.0);
    }
}

// The first value is the centre and the second the largest distance from it: 10 and 0.5 give
// results from 9.5 to 10.5. The spread is real, so the imaginary part stays zero.
TEST(ScalarEvaluator, RandomWordSpreadsAroundAValue) {
    CRandomGenerator random(3);
    CScalarEvaluator spread(random);
    spread.Compile("u_rand(x,y)", 0);
    for (int k = 0; k < 200; ++k) {
        const CComplex value = spread.Evaluate(CComplex(10), CComplex(0.5), kOne);
        EXPECT_GE(value.m_re, 9.5);
        EXPECT_LE(value.m_re, 10.5);
        EXPECT_EQ(value.m_im, 0.0);
    }
}

// The random word is a value wherever a value can stand, and spreads around a
// value in its two-value forms; one draw per word, from seed 1: 16838, 5758.
TEST(ScalarEvaluator, RandomWordIsAValueWhereverOneStands) {
    const double first = randomdraws::kFirst;
    const double second = randomdraws::kSecond;
    const double spread = randomdraws::kTenWithinHalf;
    struct SCase {
        const char* m_formula;
        CComplex m_expected;
    };
    // Written between two values, the word binds more loosely than a product: in "x u_rand 0.25*2"
    // the spread is 0.25*2 = 0.5, which gives the same result as u_rand(x,0.5). The call form is
    // closed by its parenthesis, so there a following *2 doubles the result. In "u_rand+u_rand"
    // the two words take the first and the second draw.
    const SCase cases[] = {
        {"u_rand", CComplex(first)},
        {"u_rand()", CComplex(first)},
        {"u_ra()", CComplex(first)},
        {"1+u_rand", CComplex(1.0 + first)},
        {"u_rand-0.5", CComplex(first - 0.5)},
        {"i(u_rand)", CComplex(0, first)},
        {"2*u_rand", CComplex(2.0 * first)},
        {"u_rand^2", CComplex(first * first)},
        {"u_rand+u_rand", CComplex(first + second)},
        {"u_ra(x,0.5)", CComplex(spread)},
        {"u_rand(x,0.5)", CComplex(spread)},
        {"u_rand(x,0.5)*2", CComplex(2.0 * spread)},
        {"x u_rand 0.5", CComplex(spread)},
        {"x u_rand 0.25*2", CComplex(spread)},
    };
    for (const SCase& c : cases) {
        // A new generator for each case makes it start again at the first draw; a shared one would
        // make the expected values depend on the order of the table.
        CRandomGenerator random(1);
        CScalarEvaluator evaluator(random);
        evaluator.Compile(c.m_formula, 0);
        EXPECT_TRUE(approx::ComplexNear(evaluator.Evaluate(CComplex(10), kOne, kOne), c.m_expected,
                                        approx::EachPart(1e-15)))
            << c.m_formula;
        EXPECT_FALSE(evaluator.IsMalformed()) << c.m_formula;
    }
}

// Evaluators built without a generator must not repeat each other's draws. A single pair may agree
// by chance, so up to eight are compared and the first difference ends the loop.
TEST(ScalarEvaluator, EvaluatorsWithOwnGeneratorsDiffer) {
    CScalarEvaluator first;
    CScalarEvaluator second;
    first.Compile("u_ra", 0);
    second.Compile("u_ra", 0);
    bool differ = false;
    for (int k = 0; k < 8 && !differ; ++k)
        differ = first.Evaluate(kOne, kOne, kOne) != second.Evaluate(kOne, kOne, kOne);
    EXPECT_TRUE(differ);
}

} // namespace
