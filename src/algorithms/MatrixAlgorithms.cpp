#include "algorithms/MatrixAlgorithms.h"

void CMatrixAlgorithms::ResetPivots(std::uint32_t n) {
    if (m_rowPivot.size() < n) m_rowPivot.resize(n);
    if (m_colPivot.size() < n) m_colPivot.resize(n);
    for (std::uint32_t i = 0; i < n; ++i)
        m_rowPivot[i] = m_colPivot[i] = i;
}
void CMatrixAlgorithms::LU_Decomp(CMatrix&) {}
void CMatrixAlgorithms::findPivot(const CMatrix&, std::uint32_t) {}
std::uint32_t CMatrixAlgorithms::findCompletePivot(const CMatrix&, std::uint32_t k) {
    return k;
}
void CMatrixAlgorithms::EliminateStep(CMatrix&, CMatrix&, std::uint32_t) {}
void CMatrixAlgorithms::BackSubstitute(CMatrix&, CMatrix&) {}
void CMatrixAlgorithms::EliminateComplete(CMatrix&, CMatrix&) {}
void CMatrixAlgorithms::UnscrambleRows(CMatrix&) {}
CMatrix CMatrixAlgorithms::Inverse(const CMatrix& a, IMessageBox*) {
    return a;
}
CMatrix CMatrixAlgorithms::choleskyDecomp(const CMatrix& a, IMessageBox*) {
    return a;
}
CMatrix CMatrixAlgorithms::JoinHorizontal(const CMatrix& a, const CMatrix&) {
    return a;
}
CMatrix CMatrixAlgorithms::JoinVertical(const CMatrix& a, const CMatrix&) {
    return a;
}
void CMatrixAlgorithms::PowerMethod(CMatrix&, CMatrix&) {}
double MatrixNorm(CMatrix&, int) {
    return 0.0;
}
