#include "algorithms/EigenVectors.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "algorithms/ReflectionKernels.h"
#include "algorithms/RowKernels.h"
#include "algorithms/ShiftedFactor.h"
#include "algorithms/ThreadPool.h"
#include "matrix/Warnings.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

namespace {

// Keeps the codes of the warnings raised on this thread while it lives, in
// order, instead of showing them; a box limit never applies to them.
class CWarningCodes : private IMessageBox {
public:
    explicit CWarningCodes(std::vector<EWarning>& codes)
        : m_codes(codes), m_reporter(this), m_scope(m_reporter) {
        m_codes.clear();
    }

private:
    EAnswer Show(const std::string& text, EButtons) override {
        m_reporter.ResetCount();
        for (unsigned code = 0; code < kCodesKnown; ++code)
            if (text == WarningText(static_cast<EWarning>(code))) {
                m_codes.push_back(static_cast<EWarning>(code));
                break;
            }
        return EAnswer::OK;
    }

    static constexpr unsigned kCodesKnown = 64;
    std::vector<EWarning>& m_codes;
    CWarningReporter m_reporter;
    CWarningScope m_scope;
};

// The Hessenberg solvers of one eigenvector run, lent to whichever thread takes
// a piece of it, so that their work rows are allocated once per thread.
class CSolverPool {
public:
    std::unique_ptr<CHessenbergSolve> Take() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_free.empty()) return std::make_unique<CHessenbergSolve>();
        std::unique_ptr<CHessenbergSolve> solver = std::move(m_free.back());
        m_free.pop_back();
        return solver;
    }
    void Return(std::unique_ptr<CHessenbergSolve> solver) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_free.push_back(std::move(solver));
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<CHessenbergSolve>> m_free;
};

constexpr double kStartValue = 9.999999999999998e-81; // the double just below 1e-80
constexpr double kZeroDiagonal = 1e-40;
constexpr double kNegligible = 1e-18;
constexpr double kEpsilon = 2.220446049250313e-16;
constexpr unsigned kRefiningSolves = 4; // per start vector
constexpr double kStalled = 0.5;        // a solve must at least halve the residual
// Eigenvalues this near, relative to ‖A‖, count as one repeated eigenvalue.
constexpr double kClusterGap = 1e-7;
// An orthogonalised vector of a cluster must meet n·ε·‖A‖ within this factor.
constexpr double kClusterSlack = 10.0;
// A unit vector with less than this left outside the others' span depends on them.
constexpr double kIndependent = 1e-3;

// Scales x to 2-norm 1 over its kept components: those below 1e-18 of the
// largest modulus become zero.
void Normalise(std::vector<CComplex>& x) {
    double largest = x.empty() ? 0.0 : Abs(x[0]);
    for (const CComplex& e : x)
        if (Abs(e) > largest) largest = Abs(e);
    double sum = 0.0;
    for (CComplex& e : x) {
        const double r = Abs(e) / largest;
        if (r < kNegligible)
            e = CComplex();
        else
            sum += r * r;
    }
    const double divisor = largest * std::sqrt(sum);
    for (CComplex& e : x)
        e = CComplex(e.m_re / divisor, e.m_im / divisor);
}

// z·w as CComplex's product forms it, a real product staying real.
inline void AddProduct(double& re, double& im, const CComplex& z, const CComplex& w) {
    const double productRe = z.m_re * w.m_re - z.m_im * w.m_im;
    const double productIm = z.m_re * w.m_im + w.m_re * z.m_im;
    re += productRe;
    im += z.m_im == 0.0 && w.m_im == 0.0 ? 0.0 : productIm;
}

// Components first..first+rowCount−1 of a·v − λ·v, each summed over its row
// in column order; the rows' sums are independent, so they run side by side.
template <std::uint32_t rowCount>
void ResidualRows(const CMatrix& a, const CComplex& lambda, const std::vector<CComplex>& v,
                  std::uint32_t first, CComplex* out) {
    const std::uint32_t n = a.Rows();
    const CComplex* rows[rowCount];
    double re[rowCount], im[rowCount];
    for (std::uint32_t r = 0; r < rowCount; ++r) {
        rows[r] = a.Row(first + r).Data();
        const CComplex start = -(lambda * v[first + r]);
        re[r] = start.m_re;
        im[r] = start.m_im;
    }
    for (std::uint32_t j = 0; j < n; ++j)
        for (std::uint32_t r = 0; r < rowCount; ++r)
            AddProduct(re[r], im[r], rows[r][j], v[j]);
    for (std::uint32_t r = 0; r < rowCount; ++r)
        out[r] = CComplex(re[r], im[r]);
}

// ‖a·v − λ·v‖₂, each component summed over a's full rows.
double Residual(const CMatrix& a, const CComplex& lambda, const std::vector<CComplex>& v) {
    constexpr std::uint32_t kSideBySide = 4;
    const std::uint32_t n = a.Rows();
    double largest = 0.0, sum = 0.0;
    std::vector<double> moduli(n);
    CComplex r[kSideBySide];
    for (std::uint32_t i = 0; i < n;) {
        const std::uint32_t count = n - i >= kSideBySide ? kSideBySide : 1;
        if (count == kSideBySide)
            ResidualRows<kSideBySide>(a, lambda, v, i, r);
        else
            ResidualRows<1>(a, lambda, v, i, r);
        for (std::uint32_t k = 0; k < count; ++k, ++i) {
            moduli[i] = Abs(r[k]);
            if (!(moduli[i] <= largest)) largest = moduli[i];
        }
    }
    if (largest == 0.0 || !std::isfinite(largest)) return largest;
    for (const double m : moduli)
        sum += (m / largest) * (m / largest);
    return largest * std::sqrt(sum);
}

// The largest row sum of moduli.
double RowSumNorm(const CMatrix& a) {
    double largest = 0.0;
    for (std::uint32_t i = 0; i < a.Rows(); ++i) {
        double sum = 0.0;
        for (std::uint32_t j = 0; j < a.Cols(); ++j)
            sum += Abs(a.Row(i).Data()[j]);
        if (!(sum <= largest)) largest = sum;
    }
    return largest;
}

// The input a (full rows) and its reduction a = Q·H·Qᴴ: every solve with
// a − λI is Q·(H − λI)⁻¹·Qᴴ, O(n²) with the Hessenberg H.
struct SReduced {
    const CMatrix& a;
    const CMatrix& h;
    const CAlgorithmWorkspace& q;
    double norm;           // ‖a‖, the largest row sum of moduli
    bool bPlainHessenberg; // h suits CHessenbergSolve
    // Qᴴ·z for the start vector z, which every eigenvalue shares unless a zero
    // diagonal entry of H − λI changes a component of it.
    std::vector<CComplex> startImage;
};

// Inverse iteration after the first solve: further solves with a − λI from the
// normalised previous vector until ‖a·v − λ·v‖ <= n·ε·‖a‖, once more from
// another start vector when the residual stalls; v ends as the best vector met.
void Refine(const SReduced& r, const CComplex& lambda, std::vector<CComplex>& v) {
    const std::uint32_t n = r.a.Rows();
    const double tolerance = n * kEpsilon * r.norm;
    double best = Residual(r.a, lambda, v);
    if (!(best > tolerance) || !std::isfinite(r.norm)) return;
    const CShiftedFactor factor(r.h, lambda, r.norm > 0.0 ? kEpsilon * r.norm : 1e-300);
    std::vector<CComplex> x = v;
    for (int start = 0; start < 2; ++start) {
        if (start == 1) x = GenericStartVector(n);
        double previous = INFINITY;
        for (unsigned solve = 0; solve < kRefiningSolves; ++solve) {
            r.q.ApplyHessenbergQ(x, true);
            factor.Solve(x);
            r.q.ApplyHessenbergQ(x, false);
            Normalise(x);
            const double residual = Residual(r.a, lambda, x);
            if (residual < best) {
                best = residual;
                v = x;
            }
            if (best <= tolerance) return;
            if (!(residual < kStalled * previous)) break;
            previous = residual;
        }
    }
}

// (H − λI)·y = b by the general elimination on a copy of H, for the H and
// the multipliers the Hessenberg solve does not take.
void GeneralSolve(const CMatrix& h, const std::vector<CComplex>& diagonal, std::vector<CComplex>& x,
                  CMatrixAlgorithms& algorithms) {
    const std::uint32_t n = h.Rows();
    CMatrix t(h);
    CMatrix z(n, 1, "");
    for (std::uint32_t i = 0; i < n; ++i) {
        t.SetElement(i, i, diagonal[i]);
        z.Row(i).Data()[0] = x[i];
    }
    FactorWithRowPivoting(algorithms, t, z);
    algorithms.BackSubstitute(t, z);
    for (std::uint32_t i = 0; i < n; ++i)
        x[i] = z.ElementAt(i, 0);
}

// The first solve: (H − λI)·y = Qᴴ·z with z = 1e-80 in every component, an
// exactly zero diagonal entry of H − λI and its component of z both 1e-40;
// row interchanges and back substitution as for any matrix; x = Q·y.
std::vector<CComplex> FirstSolve(const SReduced& r, const CComplex& lambda,
                                 CMatrixAlgorithms& algorithms, CHessenbergSolve& solver) {
    const std::uint32_t n = r.h.Rows();
    std::vector<CComplex> x(n, CComplex(kStartValue, 0.0)), diagonal(n);
    bool bReplaced = false;
    for (std::uint32_t i = 0; i < n; ++i) {
        diagonal[i] = r.h.ElementAt(i, i) - lambda;
        if (diagonal[i].m_re == 0.0 && diagonal[i].m_im == 0.0) {
            diagonal[i] = CComplex(kZeroDiagonal, 0.0);
            x[i] = CComplex(kZeroDiagonal, 0.0);
            bReplaced = true;
        }
    }
    if (bReplaced)
        r.q.ApplyHessenbergQ(x, true);
    else
        x = r.startImage;
    if (!r.bPlainHessenberg || !solver.Solve(r.h, diagonal, x))
        GeneralSolve(r.h, diagonal, x, algorithms);
    r.q.ApplyHessenbergQ(x, false);
    return x;
}

// Σ conj(u_i)·v_i.
CComplex InnerProduct(const std::vector<CComplex>& u, const std::vector<CComplex>& v) {
    CComplex sum;
    for (std::size_t i = 0; i < u.size(); ++i)
        sum += Conj(u[i]) * v[i];
    return sum;
}

double Length(const std::vector<CComplex>& x) {
    double sum = 0.0;
    for (const CComplex& e : x)
        sum += Norm2(e);
    return std::sqrt(sum);
}

// x minus its components along the orthonormal basis (twice, so that
// rounding leaves no component behind); returns the 2-norm of what is left.
double Orthogonalise(std::vector<CComplex>& x, const std::vector<std::vector<CComplex>>& basis) {
    for (int pass = 0; pass < 2; ++pass)
        for (const std::vector<CComplex>& q : basis) {
            const CComplex c = InnerProduct(q, x);
            for (std::size_t i = 0; i < x.size(); ++i)
                x[i] -= c * q[i];
        }
    return Length(x);
}

// Orthogonalise, true when more than kIndependent of x's length is left: a
// remainder of rounding size has no direction of its own.
bool OrthogonalPartLeft(std::vector<CComplex>& x, const std::vector<std::vector<CComplex>>& basis) {
    const double length = Length(x);
    return Orthogonalise(x, basis) > kIndependent * length && std::isfinite(length);
}

// e_i for the i where Σ |q_i|² over the basis vectors q is least.
std::vector<CComplex> LeastCoveredUnitVector(const std::vector<std::vector<CComplex>>& basis,
                                             std::uint32_t n) {
    std::vector<double> covered(n, 0.0);
    for (const std::vector<CComplex>& q : basis)
        for (std::uint32_t i = 0; i < n; ++i)
            covered[i] += Norm2(q[i]);
    std::vector<CComplex> unit(n);
    unit[std::min_element(covered.begin(), covered.end()) - covered.begin()] = CComplex(1.0, 0.0);
    return unit;
}

// Inverse iteration for λ with the cluster's factor, each iterate
// orthogonalised against the cluster's basis; false when no iterate met the residual tolerance (λ
// has no eigenvector outside the basis: the matrix is defective there).
bool OrthogonalIteration(const SReduced& r, const CShiftedFactor& factor, const CComplex& lambda,
                         const std::vector<std::vector<CComplex>>& basis,
                         std::vector<CComplex>& x) {
    const std::uint32_t n = r.a.Rows();
    const double tolerance = kClusterSlack * n * kEpsilon * r.norm;
    // Starts: the vector the solve found, the generic start, and the unit
    // vector of the coordinate the basis covers least, which always has a
    // part outside a basis of fewer than n vectors.
    for (int start = 0; start < 3; ++start) {
        if (start == 1) x = GenericStartVector(n);
        if (start == 2) x = LeastCoveredUnitVector(basis, n);
        if (!OrthogonalPartLeft(x, basis)) continue;
        for (unsigned solve = 0; solve < kRefiningSolves; ++solve) {
            r.q.ApplyHessenbergQ(x, true);
            factor.Solve(x);
            r.q.ApplyHessenbergQ(x, false);
            if (!OrthogonalPartLeft(x, basis)) break;
            Normalise(x);
            if (Residual(r.a, lambda, x) <= tolerance) return true;
        }
    }
    return false;
}

// Eigenvalues within kClusterGap·‖a‖ of each other form a cluster: its
// first vector stays, each later one is replaced by an inverse iteration
// orthogonal to the vectors before it, so a normal matrix gets an
// orthonormal basis of each eigenspace. Where no such eigenvector exists (a
// Jordan block) the vector stays as it was; true when some cluster ends with
// dependent vectors.
bool SeparateClusters(const SReduced& r, const std::vector<CComplex>& lambdas,
                      std::vector<std::vector<CComplex>>& vectors) {
    const auto n = static_cast<std::uint32_t>(lambdas.size());
    std::vector<bool> placed(n, false);
    bool bDependent = false;
    for (std::uint32_t first = 0; first < n; ++first) {
        if (placed[first]) continue;
        std::vector<std::vector<CComplex>> basis;
        // One factorization, shifted by the cluster's first eigenvalue, serves
        // all its members: their eigenvalues are as near as rounding makes them.
        std::unique_ptr<CShiftedFactor> factor;
        for (std::uint32_t k = first; k < n; ++k) {
            if (placed[k] || !(Abs(lambdas[k] - lambdas[first]) <= kClusterGap * r.norm)) continue;
            placed[k] = true;
            std::vector<CComplex> x = vectors[k];
            if (!basis.empty() && !factor)
                factor = std::make_unique<CShiftedFactor>(
                    r.h, lambdas[first], r.norm > 0.0 ? kEpsilon * r.norm : 1e-300);
            if (!basis.empty() && OrthogonalIteration(r, *factor, lambdas[k], basis, x))
                vectors[k] = x;
            std::vector<CComplex> remainder = vectors[k];
            if (Orthogonalise(remainder, basis) < kIndependent) {
                bDependent = bDependent || !basis.empty();
                continue;
            }
            Normalise(remainder);
            basis.push_back(std::move(remainder));
        }
    }
    return bDependent;
}

// The eigenvectors of 2^e·A are those of A. A matrix whose norm lies far
// from 1 is scaled by a power of two to a norm in [1, 2), so that the fixed
// start vector, the stand-in for a zero diagonal and the residual sums
// neither overflow nor vanish; the exponent applied (0 when none) is returned,
// for the eigenvalues to be scaled alike. Ordinary matrices stay as they are.
int ScaleToOrdinarySize(CMatrix& a, CMatrix& h) {
    constexpr int kOrdinaryExponent = 64;
    const double norm = RowSumNorm(a);
    if (!std::isfinite(norm) || norm == 0.0) return 0;
    const int exponent = -std::ilogb(norm);
    if (std::abs(exponent) <= kOrdinaryExponent) return 0;
    rowkernels::ScaleByPowerOfTwo(a, exponent);
    rowkernels::ScaleByPowerOfTwo(h, exponent);
    return exponent;
}

} // namespace

void FactorWithRowPivoting(CMatrixAlgorithms& algorithms, CMatrix& a, CMatrix& b) {
    const std::uint32_t n = a.Rows();
    algorithms.ResetPivots(n);
    for (std::uint32_t d = 0; d + 1 < n; ++d) {
        algorithms.findPivot(a, d);
        algorithms.EliminateStep(a, b, d);
    }
}

namespace {
// The eigenvalue approximations, the diagonal of s, on the scale of the input
// that ScaleToOrdinarySize changed by 2^−exponent.
std::vector<CComplex> ScaledEigenvalues(const CMatrix& s, std::uint32_t n, int exponent) {
    std::vector<CComplex> lambdas(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        const CComplex value = s.ElementAt(k, k);
        lambdas[k] = CComplex(std::ldexp(value.m_re, exponent), std::ldexp(value.m_im, exponent));
    }
    return lambdas;
}

// The eigenvector of each eigenvalue. The solves are independent: a block of
// them at a time is split over the threads, each solve done as one thread
// would do it. The warnings a solve raises are kept and reported here, in
// eigenvalue order, and the checkpoints stay on this thread.
std::vector<std::vector<CComplex>> SolveEach(const SReduced& reduced,
                                             const std::vector<CComplex>& lambdas) {
    const auto n = static_cast<std::uint32_t>(lambdas.size());
    std::vector<std::vector<CComplex>> solved(n);
    const unsigned slices = parallel::SlicesFor(n, std::size_t{n} * n * n);
    const std::uint32_t block = slices > 1 ? 2 * slices : 1;
    std::vector<std::vector<EWarning>> warnings(block);
    CSolverPool pool;
    for (std::uint32_t first = 0; first < n; first += block) {
        const std::uint32_t count = std::min(block, n - first);
        for (std::uint32_t k = first; k < first + count; ++k)
            Progress::Checkpoint(Progress::Fraction(k, n), "Eigenvectors");
        parallel::ForSlices(count, slices, [&](std::uint32_t begin, std::uint32_t end) {
            CMatrixAlgorithms algorithms;
            std::unique_ptr<CHessenbergSolve> solver = pool.Take();
            for (std::uint32_t j = begin; j < end; ++j) {
                const CComplex& lambda = lambdas[first + j];
                std::vector<CComplex>& x = solved[first + j];
                CWarningCodes codes(warnings[j]);
                x = FirstSolve(reduced, lambda, algorithms, *solver);
                Normalise(x);
                Refine(reduced, lambda, x);
            }
            pool.Return(std::move(solver));
        });
        for (std::uint32_t j = 0; j < count; ++j)
            for (const EWarning warning : warnings[j])
                ReportMatrixWarning(warning);
    }
    return solved;
}

// vectors := the solutions as columns, last := the last of them. Both are
// re-dimensioned in place, so registers keep their captions and counters.
void StoreVectors(const std::vector<std::vector<CComplex>>& solved, CMatrix& vectors,
                  CMatrix& last) {
    const auto n = static_cast<std::uint32_t>(solved.size());
    last.SetSize(n, 1, "");
    vectors.SetSize(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i) {
        last.Row(i).Data()[0] = solved[n - 1][i];
        for (std::uint32_t k = 0; k < n; ++k)
            vectors.Row(i).Data()[k] = solved[k][i];
    }
}
} // namespace

// The registers receiving the vectors may be the very matrices holding the
// input (an earlier command of the same text can point X, Y and Z at one
// slot), so the input is copied and the vectors are built apart before any
// register is re-dimensioned.
void ApproximateEigenvectors(const CMatrix& input, const CMatrix& hessenberg,
                             const CAlgorithmWorkspace& reduction, const CMatrix& s,
                             CMatrix& vectors, CMatrix& last) {
    CMatrix source(input), h(hessenberg);
    // Elimination with interchanges fills in beyond narrow row bands, so every
    // row is given its full length, holding the elements as they read.
    EnsureRowsReadable(source, false);
    EnsureRowsReadable(h, false);
    const int exponent = ScaleToOrdinarySize(source, h);
    const std::uint32_t n = source.Rows();
    std::vector<CComplex> startImage(n, CComplex(kStartValue, 0.0));
    reduction.ApplyHessenbergQ(startImage, true);
    const SReduced reduced{
        source, h, reduction, RowSumNorm(source), IsPlainHessenberg(h), std::move(startImage)};
    const std::vector<CComplex> lambdas = ScaledEigenvalues(s, n, exponent);
    std::vector<std::vector<CComplex>> solved = SolveEach(reduced, lambdas);
    if (SeparateClusters(reduced, lambdas, solved))
        ReportMatrixWarning(EWarning::NearZeroPivot, kDependentEigenvectors);
    StoreVectors(solved, vectors, last);
}
