/*
 * Implements a complex-valued matrix row whose readable part is the band m_start..m_stop within
 * storage indexed from 0. Reserve sizes that storage for Resize and assignment, and the element
 * arithmetic works over the bands or on the single element, reporting a length mismatch and
 * carrying on with a fallback. Single-element mode leaves the band limits alone, so ElementAt goes
 * by the band while assignment, addition and scaling look at the flag. The length stays at least
 * 1, which keeps length - 1 from wrapping.
 */
#include "matrix/Vector.h"

#include <algorithm>
#include <cstring>

#include "matrix/Warnings.h"

CVector::CVector() : m_elements(1) {}

CVector::CVector(std::uint32_t length) {
    // An empty row would make m_stop wrap to 4294967295, so 0 becomes a row of one zero element.
    if (length == 0) length = 1;
    m_length = m_capacity = length;
    m_stop = length - 1;
    m_elements.assign(length, CComplex());
}

// Takes over only the first m_length elements: a row of length 8 with capacity 50 yields a copy
// with capacity 8.
CVector::CVector(const CVector& other)
    : m_start(other.m_start), m_stop(other.m_stop), m_capacity(other.m_length),
      m_singleIndex(other.m_singleIndex),
      m_elements(other.m_elements.begin(), other.m_elements.begin() + other.m_length),
      m_bSingle(other.m_bSingle), m_length(other.m_length) {}

CVector& CVector::operator=(const CVector& src) {
    if (this == &src) return *this;
    // Reserve may leave old or undefined values here, so every element up to m_length has to be
    // written below.
    Reserve(src.m_length, 0, false);
    m_bSingle = false;
    const bool bBand = !src.m_bSingle && src.m_start <= src.m_stop && src.m_length != 0;
    // Storage outside the copied band reads zero, as after Resize; the band
    // itself is written once, by the copy.
    const std::uint32_t from = bBand ? std::min(src.m_start, m_length) : m_length;
    // With length 6 and band 2..3, from is 2 and to is 4: elements 0..1 and 4..5 are cleared, 2..3
    // copied. Without a band both equal m_length and the first fill clears the whole row.
    const std::uint32_t to = bBand ? std::min(src.m_stop + 1, m_length) : m_length;
    std::fill(m_elements.begin(), m_elements.begin() + from, CComplex());
    std::fill(m_elements.begin() + std::max(from, to), m_elements.begin() + m_length, CComplex());
    m_start = src.m_start;
    m_stop = src.m_stop;
    // The row is all zero by now, and just the one element is brought over; other values src holds
    // in its band stay behind.
    if (src.m_bSingle) {
        m_bSingle = true;
        if (src.m_singleIndex < m_length) m_singleIndex = src.m_singleIndex;
        m_elements[m_singleIndex] = src.m_elements[m_singleIndex];
    } else if (m_start <= m_stop) {
        std::copy(src.m_elements.begin() + m_start, src.m_elements.begin() + m_stop + 1,
                  m_elements.begin() + m_start);
    }
    return *this;
}

// Chooses between reuse and new storage. Length 0 keeps the current length, and a nonzero capacity
// forces new storage. From capacity 50, length 30 reuses the 50; from capacity 300, old counts as
// 1, so length 250 gets a store of exactly 250.
bool CVector::Reserve(std::uint32_t length, std::uint32_t capacity, bool bClearFresh) {
    // A vector longer than 200 is always reallocated to the exact new size.
    const std::uint32_t old = m_capacity > 200 ? 1 : m_capacity;
    m_capacity = capacity != 0 ? capacity : old;
    if (length != 0) m_length = length;
    m_capacity = std::max(m_capacity, m_length);
    if (m_capacity > old || capacity != 0) {
        if (bClearFresh)
            m_elements.assign(m_capacity, CComplex());
        else
            m_elements.assign_for_overwrite(m_capacity);
        return bClearFresh;
    }
    // Direct access relies on the store holding at least m_capacity elements, also when it is
    // reused.
    if (m_elements.size() < m_capacity) m_elements.resize(m_capacity);
    return false;
}

void CVector::Resize(std::uint32_t length, std::uint32_t capacity) {
    // Fresh storage is zero already.
    if (!Reserve(length, capacity, true))
        std::fill(m_elements.begin(), m_elements.begin() + m_length, CComplex());
    m_start = 0;
    m_stop = m_length - 1;
    m_bSingle = false;
}

void CVector::Zero() {
    std::fill(m_elements.begin(), m_elements.begin() + m_length, CComplex());
}

// Clears in place what the old band hid, before the full band exposes it. For band 2..5 cut to
// length 4, from is 2 and to is 4, so only 0..1 are cleared; a band wholly past the new end gives
// from = to = 4 and clears everything.
void CVector::KeepLeading(std::uint32_t length) {
    if (length == 0 || length > m_length) return;
    // ElementAt reads through the band in single-element mode too.
    CComplex* data = m_elements.data();
    const std::uint32_t from = std::min(m_start, length);
    const std::uint32_t to = std::min(m_stop + 1, length);
    std::fill(data, data + from, CComplex());
    std::fill(data + std::max(from, to), data + length, CComplex());
    m_length = length;
    m_start = 0;
    m_stop = length - 1;
    m_bSingle = false;
    m_singleIndex = 0;
}

// Writes the whole storage but leaves the band, so elements outside it still read as zero.
void CVector::FillOnes() {
    std::fill(m_elements.begin(), m_elements.begin() + m_length, CComplex(1.0, 0.0));
}

// Moves the limits only: storage taken in is not cleared as Cover does, and shows whatever it
// holds. A rejected band leaves the old one in force.
void CVector::SetBand(std::uint32_t start, std::uint32_t stop) {
    if (stop < start || stop >= m_length) {
        ReportMatrixWarning(EWarning::InvalidBand);
        return;
    }
    m_start = start;
    m_stop = stop;
}

void CVector::SetSingle(std::uint32_t index) {
    m_bSingle = true;
    if (index < m_length) m_singleIndex = index;
}

bool CVector::Cover(std::uint32_t from, std::uint32_t to) {
    if (from > to || to >= m_length) return false;
    // Single-element mode survives only if the request is exactly that element; any wider store
    // would be overlooked by operations that use the single index.
    const bool bKeepSingle = m_bSingle && from == m_singleIndex && to == m_singleIndex;
    if (InBand(from) && InBand(to) && (!m_bSingle || bKeepSingle)) return false;
    const std::uint32_t start = std::min(from, m_start);
    const std::uint32_t stop = std::max(to, m_stop);
    // Must run before the limits move, since the old ones mark what is newly taken in. Band 4..6
    // covering 8..8 clears 7..8; the first fill is then empty.
    std::fill(m_elements.begin() + start, m_elements.begin() + m_start, CComplex());
    std::fill(m_elements.begin() + m_stop + 1, m_elements.begin() + stop + 1, CComplex());
    m_start = start;
    m_stop = stop;
    m_bSingle = bKeepSingle;
    return true;
}

// Returns a reference into the row, or to m_zero for an index the band leaves out; single-element
// mode plays no part.
const CComplex& CVector::ElementAt(std::uint32_t i) const {
    if (i >= m_start && i <= m_stop) return m_elements[i];
    if (i > m_length) ReportMatrixWarning(EWarning::IndexOutOfRange);
    return m_zero;
}

void CVector::SetElement(std::uint32_t i, const CComplex& value) {
    if (i >= m_start && i <= m_stop) {
        m_elements[i] = value;
        return;
    }
    if (i > m_length) ReportMatrixWarning(EWarning::IndexOutOfRange);
}

CVector CVector::Conjugate() const {
    CVector result(m_length);
    std::uint32_t start = m_start, stop = m_stop;
    // An unusable band is reported and replaced by the whole row, in local copies because this row
    // is const.
    if (stop < start || stop >= m_length) {
        ReportMatrixWarning(EWarning::InvalidBand);
        start = 0;
        stop = m_length - 1;
    }
    result.m_start = start;
    result.m_stop = stop;
    for (std::uint32_t k = start; k <= stop; ++k)
        result.m_elements[k] = Conj(m_elements[k]);
    return result;
}

CVector& CVector::operator+=(const CVector& v) {
    if (v.m_length != m_length) {
        ReportMatrixWarning(EWarning::AddNonconformal);
        return *this;
    }
    if (v.m_bSingle) {
        m_elements[m_singleIndex] += v.m_elements[m_singleIndex];
        return *this;
    }
    // The union of both bands: 2..4 and 3..7 give 2..7, with ElementAt supplying zero where v has
    // no band.
    const std::uint32_t from = std::min(m_start, v.m_start);
    const std::uint32_t to = std::max(m_stop, v.m_stop);
    for (std::uint32_t k = from; k <= to; ++k)
        m_elements[k] += v.ElementAt(k);
    return *this;
}

CVector& CVector::operator-=(const CVector& v) {
    if (v.m_length != m_length) {
        ReportMatrixWarning(EWarning::SubtractNonconformal);
        return *this;
    }
    if (v.m_bSingle) {
        m_elements[m_singleIndex] -= v.m_elements[m_singleIndex];
        return *this;
    }
    const std::uint32_t from = std::min(m_start, v.m_start);
    const std::uint32_t to = std::max(m_stop, v.m_stop);
    for (std::uint32_t k = from; k <= to; ++k)
        m_elements[k] -= v.ElementAt(k);
    return *this;
}

CComplex CVector::InnerProduct(const CVector& v) const {
    if (v.m_length != m_length) {
        ReportMatrixWarning(EWarning::InnerProductNonconformal);
        return CComplex();
    }
    if (v.m_bSingle) return ElementAt(v.m_singleIndex) * v.m_elements[v.m_singleIndex];
    CComplex sum;
    // Outside either band a product is zero, so the overlap suffices: 0..3 and 2..6 give 2..3.
    // Disjoint bands give from > to, and the sum stays zero.
    const std::uint32_t from = std::max(m_start, v.m_start);
    const std::uint32_t to = std::min(m_stop, v.m_stop);
    for (std::uint32_t k = from; k <= to && k < m_length; ++k)
        sum += m_elements[k] * v.m_elements[k];
    return sum;
}

CComplex CVector::SumProducts(const CVector& a, const CVector& b, std::uint32_t from,
                              std::uint32_t to) {
    if (from > to) {
        ReportMatrixWarning(EWarning::InnerProductNonconformal);
        return CComplex();
    }
    CComplex sum;
    // Both ends are included, and going through ElementAt lets the range run past either band.
    for (std::uint32_t i = from; i <= to; ++i)
        sum += a.ElementAt(i) * b.ElementAt(i);
    return sum;
}

// Only b is conjugated, so argument order matters; passing the same row twice sums squared
// magnitudes, 3+4i adding 25.
CComplex CVector::SumProductsConj(const CVector& a, const CVector& b, std::uint32_t from,
                                  std::uint32_t to) {
    if (from > to) {
        ReportMatrixWarning(EWarning::InnerProductNonconformal);
        return CComplex();
    }
    CComplex sum;
    for (std::uint32_t i = from; i <= to; ++i)
        sum += a.ElementAt(i) * Conj(b.ElementAt(i));
    return sum;
}

CVector operator*(const CComplex& s, const CVector& v) {
    // Copying first carries over the band, the mode and the elements that are not scaled.
    CVector result(v);
    if (v.m_bSingle) {
        result.m_elements[v.m_singleIndex] = s * v.m_elements[v.m_singleIndex];
        return result;
    }
    for (std::uint32_t k = v.m_start; k <= v.m_stop && k < v.m_length; ++k)
        result.m_elements[k] = s * v.m_elements[k];
    return result;
}

bool CVector::IsIdenticalTo(const CVector& other) const {
    // The length is compared first, so memcmp stays within both rows. Being bitwise, it tells 0.0
    // from -0.0 and also sees storage outside the band.
    return m_length == other.m_length && m_start == other.m_start && m_stop == other.m_stop &&
           m_bSingle == other.m_bSingle && m_singleIndex == other.m_singleIndex &&
           std::memcmp(Data(), other.Data(), sizeof(CComplex) * m_length) == 0;
}
