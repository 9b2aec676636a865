/*
 * Evaluates a rational approximant of the exponential as two matrix polynomials and one linear
 * solve. MatrixExponential measures the norm, forms the even powers of its operand and hands them
 * to LowDegreeParts or Degree13Parts, which fill U and V. SolveInPlace then overwrites V + U with
 * the quotient while using up V − U, so both are built as separate copies. Repeated squaring comes
 * last, because it undoes a scaling that was applied before the powers were taken.
 */
#include "algorithms/MatrixExponential.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/Progress.h"

namespace {

// θ_m: the largest 1-norm for which the degree-m approximant is accurate to
// the unit roundoff, and the coefficients b_0..b_m of its numerator.
constexpr double kTheta3 = 1.495585217958292e-2;
constexpr double kTheta5 = 2.539398330063230e-1;
constexpr double kTheta7 = 9.504178996162932e-1;
constexpr double kTheta9 = 2.097847961257068e0;
constexpr double kTheta13 = 5.371920351148152e0;

// Each table serves numerator and denominator, which differ only in the sign of the odd terms:
// here 120 + 60x + 12x² + x³ over 120 − 60x + 12x² − x³.
constexpr double kPade3[] = {120.0, 60.0, 12.0, 1.0};
constexpr double kPade5[] = {30240.0, 15120.0, 3360.0, 420.0, 30.0, 1.0};
constexpr double kPade7[] = {17297280.0, 8648640.0, 1995840.0, 277200.0,
                             25200.0,    1512.0,    56.0,      1.0};
constexpr double kPade9[] = {17643225600.0, 8821612800.0, 2075673600.0, 302702400.0, 30270240.0,
                             2162160.0,     110880.0,     3960.0,       90.0,        1.0};
constexpr double kPade13[] = {64764752532480000.0,
                              32382376266240000.0,
                              7771770303897600.0,
                              1187353796428800.0,
                              129060195264000.0,
                              10559470521600.0,
                              670442572800.0,
                              33522128640.0,
                              1323241920.0,
                              40840800.0,
                              960960.0,
                              16380.0,
                              182.0,
                              1.0};

// target += factor·source.
void AddScaled(CDenseMatrix& target, double factor, const CDenseMatrix& source) {
    for (std::uint32_t j = 0; j < target.Cols(); ++j)
        dense::Axpy(target.Re(j), target.Im(j), CComplex(factor, 0.0), source.Re(j), source.Im(j),
                    target.Rows());
}

// Adds value times the identity. The row index also selects the column, so target needs at least
// as many columns as rows.
void AddToDiagonal(CDenseMatrix& target, double value) {
    for (std::uint32_t i = 0; i < target.Rows(); ++i)
        target.Re(i)[i] += value;
}

// U (odd part, times a) and V (even part) of the approximant of degree 2·count−1
// from the even powers a², a⁴, … (powers[i] = a^(2i+2)).
void LowDegreeParts(const CDenseMatrix& a, const std::vector<CDenseMatrix>& powers, const double* b,
                    std::uint32_t count, CDenseMatrix& u, CDenseMatrix& v) {
    const std::uint32_t n = a.Rows();
    CDenseMatrix odd(n, n);
    v = CDenseMatrix(n, n);
    AddToDiagonal(odd, b[1]);
    AddToDiagonal(v, b[0]);
    // Reads powers[0] to powers[count−2]. With count 2 and kPade3, odd becomes 60·I + a² and v
    // becomes 120·I + 12a²; the product with a below then gives u = 60a + a³.
    for (std::uint32_t i = 1; i < count; ++i) {
        AddScaled(odd, b[2 * i + 1], powers[i - 1]);
        AddScaled(v, b[2 * i], powers[i - 1]);
    }
    u = Multiply(a, odd);
}

// The degree-13 parts, as Higham evaluates them with a², a⁴ and a⁶ only.
void Degree13Parts(const CDenseMatrix& a, const std::vector<CDenseMatrix>& powers, CDenseMatrix& u,
                   CDenseMatrix& v) {
    const std::uint32_t n = a.Rows();
    const double* b = kPade13;
    const CDenseMatrix &a2 = powers[0], &a4 = powers[1], &a6 = powers[2];
    // Taking a⁶ out of the three highest terms gives a¹², a¹⁰ and a⁸ from a single product, so
    // none of these powers is formed. The even part below does the same.
    CDenseMatrix high(n, n);
    AddScaled(high, b[13], a6);
    AddScaled(high, b[11], a4);
    AddScaled(high, b[9], a2);
    CDenseMatrix odd = Multiply(a6, high);
    AddScaled(odd, b[7], a6);
    AddScaled(odd, b[5], a4);
    AddScaled(odd, b[3], a2);
    AddToDiagonal(odd, b[1]);
    u = Multiply(a, odd);
    CDenseMatrix highEven(n, n);
    AddScaled(highEven, b[12], a6);
    AddScaled(highEven, b[10], a4);
    AddScaled(highEven, b[8], a2);
    v = Multiply(a6, highEven);
    AddScaled(v, b[6], a6);
    AddScaled(v, b[4], a4);
    AddScaled(v, b[2], a2);
    AddToDiagonal(v, b[0]);
}

} // namespace

double OneNorm(const CDenseMatrix& a) {
    double largest = 0.0;
    for (std::uint32_t j = 0; j < a.Cols(); ++j) {
        double sum = 0.0;
        for (std::uint32_t i = 0; i < a.Rows(); ++i)
            sum += Abs(CComplex(a.Re(j)[i], a.Im(j)[i]));
        if (!(sum <= largest)) largest = sum;
    }
    return largest;
}

// Column by column: the pivot row is exchanged in every column, the multipliers
// stay below the diagonal, and each later column takes its update at once.
void SolveInPlace(CDenseMatrix& a, CDenseMatrix& x) {
    const std::uint32_t n = a.Rows();
    for (std::uint32_t k = 0; k < n; ++k) {
        Progress::Checkpoint(Progress::Fraction(k, n), "matrix exponential");
        std::uint32_t pivot = k;
        // The strict comparison keeps the first row among equal moduli.
        for (std::uint32_t i = k + 1; i < n; ++i)
            if (Abs(a.At(i, k)) > Abs(a.At(pivot, k))) pivot = i;
        if (pivot != k) {
            for (std::uint32_t j = 0; j < n; ++j) {
                std::swap(a.Re(j)[k], a.Re(j)[pivot]);
                std::swap(a.Im(j)[k], a.Im(j)[pivot]);
            }
            // The right-hand sides must follow the interchange, or their rows would no longer
            // belong to the equations in a.
            for (std::uint32_t j = 0; j < x.Cols(); ++j) {
                std::swap(x.Re(j)[k], x.Re(j)[pivot]);
                std::swap(x.Im(j)[k], x.Im(j)[pivot]);
            }
        }
        const CComplex inverse = CComplex(1.0, 0.0) / a.At(k, k);
        const std::uint32_t below = n - k - 1;
        // The multipliers must be stored before the updates below, which read them through lr and
        // li. At the last step below is 0 and nothing is updated.
        for (std::uint32_t i = k + 1; i < n; ++i)
            a.Set(i, k, a.At(i, k) * inverse);
        const double* lr = a.Re(k) + k + 1;
        const double* li = a.Im(k) + k + 1;
        for (std::uint32_t j = k + 1; j < n; ++j)
            dense::Axpy(a.Re(j) + k + 1, a.Im(j) + k + 1, -a.At(k, j), lr, li, below);
        for (std::uint32_t j = 0; j < x.Cols(); ++j)
            dense::Axpy(x.Re(j) + k + 1, x.Im(j) + k + 1, -x.At(k, j), lr, li, below);
    }
    // Back substitution by columns: once x(k) is known, its multiple of column k is taken from the
    // k rows above, so row k−1 is ready for its division. The unsigned k is tested before it is
    // decremented, so row 0 is included and the loop ends without wrapping.
    for (std::uint32_t j = 0; j < x.Cols(); ++j)
        for (std::uint32_t k = n; k-- > 0;) {
            const CComplex value = x.At(k, j) / a.At(k, k);
            x.Set(k, j, value);
            dense::Axpy(x.Re(j), x.Im(j), -value, a.Re(k), a.Im(k), k);
        }
}

CDenseMatrix MatrixExponential(const CDenseMatrix& a) {
    const double norm = OneNorm(a);
    struct SDegree {
        double m_theta;
        const double* m_b;
        std::uint32_t m_count; // even powers used, a² .. a^(2·count−2)
    };
    // Ascending bounds make the first match the lowest sufficient degree. A norm of 0.5 exceeds
    // the first two bounds and takes degree 7 with count 4, hence a², a⁴ and a⁶. A NaN norm
    // matches none and goes to degree 13.
    constexpr SDegree kLow[] = {
        {kTheta3, kPade3, 2}, {kTheta5, kPade5, 3}, {kTheta7, kPade7, 4}, {kTheta9, kPade9, 5}};
    CDenseMatrix u, v;
    int squarings = 0;
    const SDegree* chosen = nullptr;
    for (const SDegree& degree : kLow)
        if (norm <= degree.m_theta) {
            chosen = &degree;
            break;
        }
    std::vector<CDenseMatrix> powers;
    if (chosen != nullptr) {
        powers.push_back(Multiply(a, a));
        for (std::uint32_t i = 2; i < chosen->m_count; ++i)
            powers.push_back(Multiply(powers.back(), powers[0]));
        LowDegreeParts(a, powers, chosen->m_b, chosen->m_count, u, v);
    } else {
        // Halvings that bring the norm to the degree-13 bound or below: 20 / 5.37 is about 3.72,
        // ilogb gives 1, so two halvings leave 5. A norm of 2.1 gives −1, which the maximum raises
        // to 0. An infinite or NaN norm is kept from ilogb, whose special results are no usable
        // count.
        if (std::isfinite(norm)) squarings = std::max(0, std::ilogb(norm / kTheta13) + 1);
        CDenseMatrix scaled(a);
        // Scaling by a power of two changes only exponents, so short of underflow it adds no
        // rounding error.
        scaled.ScaleByPowerOfTwo(-squarings);
        powers.push_back(Multiply(scaled, scaled));
        powers.push_back(Multiply(powers[0], powers[0]));
        powers.push_back(Multiply(powers[1], powers[0]));
        Degree13Parts(scaled, powers, u, v);
    }
    // r = (V − U)⁻¹·(V + U), then squared once per halving.
    CDenseMatrix denominator(v), result(v);
    AddScaled(denominator, -1.0, u);
    AddScaled(result, 1.0, u);
    SolveInPlace(denominator, result);
    // exp(a) is exp(a/2^s) raised to the power 2^s, so two halvings need r squared twice, giving
    // r⁴.
    for (int i = 0; i < squarings; ++i)
        result = Multiply(result, result);
    return result;
}
