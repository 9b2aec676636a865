#pragma once
// The pivot record and the LU, solve and inverse operations on the matrices given.

#include <cstdint>
#include <vector>

#include "matrix/Matrix.h"

// What the tests of the Cholesky factorization doubt about its operand.
enum class ECholeskyDoubt {
    NotPositiveDefinite, // a diagonal of the factor came out complex
    NotHermitian,        // an element differs from the conjugate of its mirror
};

class CMatrixAlgorithms {
public:
    // Entry k: the row (column) chosen as pivot at elimination step k of the
    // last elimination (beyond its order: as an earlier one left them).
    const std::vector<std::uint32_t>& RowPivots() const { return m_rowPivot; }
    const std::vector<std::uint32_t>& ColPivots() const { return m_colPivot; }

    // Sets both records to the identity over the first n entries (at least n
    // long); an elimination starts here.
    void ResetPivots(std::uint32_t n);

    // In-place Doolittle LU without pivoting; fills a's determinant cache unless set.
    // LUNotSquare for a non-square a (unchanged), ZeroPivotNoPivoting at an exactly zero pivot.
    void LU_Decomp(CMatrix& a);

    // The elimination of LU_Decomp without its checks and determinant: false at
    // the first exactly zero (or NaN) pivot, with no warning.
    bool EliminateNoPivot(CMatrix& a);

    // Partial pivoting at step k: the first row of largest modulus in column k.
    void findPivot(const CMatrix& a, std::uint32_t k);
    // Complete pivoting at step k over the remaining submatrix; returns the chosen row.
    std::uint32_t findCompletePivot(const CMatrix& a, std::uint32_t k);
    // One elimination step on [a | b] with the interchanges recorded for step k.
    void EliminateStep(CMatrix& a, CMatrix& b, std::uint32_t k);

    // Partial-pivoting elimination of [a | b]: the record reset, then per step
    // the pivot findPivot chooses (from step 1 on taken from the candidates the
    // previous update left) and EliminateStep; fills a's determinant cache
    // unless set, its sign from this elimination's interchanges only.
    // bNearSingular: a matrix singular to working precision is reported (else
    // only a zero or NaN pivot, as for a determinant, whose value tells).
    void EliminatePartial(CMatrix& a, CMatrix& b, bool bNearSingular = true);
    // After an elimination (or a QR factorization) of a: the smallest modulus
    // on a's diagonal over the largest, 0 when one is zero, NaN when one is
    // NaN; at most n·ε (n·ε times the largest pivot or less: singular to
    // working precision) or NaN, NearZeroPivot with "rcond about …", unless a
    // pivot search of this elimination already reported a zero pivot. The
    // ratio is kept for LastPivotRatio. Without bRelative only a zero or NaN
    // pivot is reported.
    void ReportNearSingular(const CMatrix& a, bool bRelative = true);
    // The ratio the last ReportNearSingular found.
    double LastPivotRatio() const { return m_lastPivotRatio; }

    // Solves u·X = b column by column in b (upper triangle of u read; zero
    // diagonals of u replaced by 1e-300 with ZeroDiagonal for every row but the last).
    void BackSubstitute(CMatrix& u, CMatrix& b);
    // Complete-pivoting elimination of [a | b]; fills a's determinant cache unless set,
    // its sign from this elimination's interchanges only. Each step's update
    // pass also finds the next step's pivot. bIdentityRhs: b is the identity,
    // whose known zeros are then never updated (the same values result).
    void EliminateComplete(CMatrix& a, CMatrix& b, bool bIdentityRhs = false);
    // Moves row i of x to row x.RowMap()[i].
    void UnscrambleRows(CMatrix& x);
    // The inverse of a; a copy of a unchanged when a is not square.
    CMatrix Inverse(const CMatrix& a);

    // Cholesky factor G (lower triangular, a = G·Gᴴ). *pDoubts (when given):
    // what the tests found on the way, in order, two at most. *pFactored (when
    // given): every diagonal of G came out real and positive, so a is positive
    // definite (false also for a non-square a and a factorization stopped at a
    // zero diagonal).
    CMatrix choleskyDecomp(const CMatrix& a, std::vector<ECholeskyDoubt>* pDoubts = nullptr,
                           bool* pFactored = nullptr);

    // [a b] over the smaller row count; [a; b] over the smaller column count.
    CMatrix JoinHorizontal(const CMatrix& a, const CMatrix& b);
    CMatrix JoinVertical(const CMatrix& a, const CMatrix& b);

    // The power method on matrix a with start vector v (reset to ones unless
    // cols(a) x 1): a becomes the column of eigenvalue estimates w(j)/v(j), v the
    // eigenvector normalised to largest modulus 1. Iterates are rescaled by powers
    // of two, so no overflow occurs where the unscaled ratios are finite. A
    // non-square a leaves both as they were.
    void PowerMethod(CMatrix& a, CMatrix& v);

private:
    // The pivot records; they grow to the order of the matrix they serve, so
    // any order works.
    std::vector<std::uint32_t> m_rowPivot;
    std::vector<std::uint32_t> m_colPivot;

    void BackSubstituteByColumns(CMatrix& u, CMatrix& b);
    void BackSubstituteColumn(const CMatrix& u, const std::vector<CComplex*>& x,
                              const std::vector<CComplex>& diagonals);

    // The first element of largest modulus of one row from a column on.
    struct CRowCandidate {
        double abs = -1.0; // none yet: every modulus, zero too, is larger
        std::uint32_t col = 0;
        CComplex value;
    };
    static CRowCandidate RowCandidate(const CVector& row, std::uint32_t k, std::uint32_t cols);
    // The complete pivot of step k from the candidates the update pass of step
    // k−1 left for rows k.., with the same choice as findCompletePivot.
    void TakeCompletePivot(const CMatrix& a, std::uint32_t k);
    void CandidatesFromSquares(const CMatrix& a, std::uint32_t k);
    void RecordCompletePivot(std::uint32_t k, std::uint32_t row, std::uint32_t col,
                             const CComplex& pivot);
    void RecordRowPivot(std::uint32_t k, std::uint32_t row, const CComplex& pivot);
    // NearZeroPivot for the first exactly zero pivot of an elimination.
    void NoteZeroPivot(const CComplex& pivot);
    // The partial pivot of step k from the column k elements the update pass
    // of step k−1 left for rows k+1.., with the same choice as findPivot.
    void TakeColumnPivot(const CMatrix& a, std::uint32_t k);
    // What the search modes want of row i once step k has updated it.
    void RecordCandidates(const CVector& row, std::uint32_t i, std::uint32_t k, std::uint32_t cols);
    void EliminateBandedStep(CMatrix& a, CMatrix& b, std::uint32_t k, const CComplex& pivot);

    // The blocked form of EliminatePartial's steps (BlockedElimination.cpp):
    // dense square a, partial pivoting only.
    static constexpr std::uint32_t kMaxBlockSteps = 128;
    struct CBlockPivot {
        const CComplex* row; // pivot row k, final
        std::uint32_t to;    // its last nonzero column
    };
    bool BlockedPartialApplies(const CMatrix& a, const CMatrix& b) const;
    void EliminatePartialBlocked(CMatrix& a, CMatrix& b);
    bool TakePanelStep(CMatrix& a, CMatrix& b, std::uint32_t k, std::uint32_t k0, std::uint32_t k1,
                       std::vector<CBlockPivot>& pivots, std::vector<CComplex>& f);
    void FinishBlock(CMatrix& a, std::uint32_t k0, std::uint32_t end, std::uint32_t k1,
                     const std::vector<CBlockPivot>& pivots);
    static void ApplyDelayed(CComplex* row, std::uint32_t k0,
                             const std::vector<CBlockPivot>& pivots, std::uint32_t from);
    bool DenseStepApplies(const CMatrix& a, const CMatrix& b, std::uint32_t k, std::uint32_t r,
                          std::uint32_t c) const;
    void EliminateDenseStep(CMatrix& a, CMatrix& b, std::uint32_t k, std::uint32_t r,
                            std::uint32_t c, const CComplex& pivot);
    static void CacheDeterminant(CMatrix& a, std::int32_t interchanges);
    static bool AllRowsDense(const CMatrix& m);
    // Records, for the elimination starting, whether both matrices' rows are dense.
    void NoteDenseRows(const CMatrix& a, const CMatrix& b);
    // Applies the row interchange of step k to an identity right-hand side
    // kept with its columns in pivot order (see EliminateComplete).
    void PermuteIdentityColumns(CMatrix& b, std::uint32_t k, std::uint32_t r);
    // Records that step k interchanged the identity columns k and r.
    void NoteIdentitySwap(std::uint32_t k, std::uint32_t r);

    // Set while EliminateComplete runs: the update pass of a step leaves the
    // next step's candidates; b is an identity kept in pivot order.
    bool m_bSearchNext = false;
    bool m_bIdentityRhs = false;
    std::vector<CRowCandidate> m_candidates;
    // Set by a dense step of complete pivoting: it left each row's largest
    // square right of its column (NaN when one is NaN), not the candidates.
    bool m_bSquaresOnly = false;
    std::vector<double> m_rowSquares;
    // Set while EliminatePartial runs: the update pass leaves each row's
    // element of the next column.
    bool m_bSearchNextInColumn = false;
    std::vector<CComplex> m_columnCandidates;
    // Whether every row of the elimination's matrices is dense (outside an
    // elimination: not known, looked at per step).
    enum class EDenseRows { Unknown, No, Yes };
    EDenseRows m_eDenseRows = EDenseRows::Unknown;
    // The modes end with the elimination, also when a checkpoint abandons it.
    struct CSearchModes {
        CMatrixAlgorithms& self;
        ~CSearchModes() {
            self.m_bSearchNext = self.m_bIdentityRhs = self.m_bSearchNextInColumn = false;
            self.m_bSquaresOnly = false;
            self.m_eDenseRows = EDenseRows::Unknown;
        }
    };
    std::vector<std::uint32_t> m_identitySwaps;

    // Set by the first zero pivot a search of the elimination reports (reset
    // with the pivot record): a singular matrix is reported once.
    bool m_bZeroPivotReported = false;
    double m_lastPivotRatio = 1.0;

    // Work storage reused between calls, so solves do not allocate per column.
    std::vector<CComplex> m_scratch;
};

// n components in [−0.5, 0.5) from a fixed pseudo-random sequence: a start
// vector for iterations that the constant vector fails, being orthogonal to
// half the eigenvectors of symmetric and cyclic matrices.
std::vector<CComplex> GenericStartVector(std::uint32_t n);

// Kind 1: the 1-norm (largest column sum of moduli), cached in x's m_norm1.
// Kind 0: the max-norm (largest row sum of moduli), nothing cached.
double MatrixNorm(CMatrix& x, int kind);
