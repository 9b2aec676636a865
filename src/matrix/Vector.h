#pragma once
// One matrix row: a full-length array of complex elements with a band outside
// which elements read as zero and are skipped by row operations, and a
// single-element mode for the rows of diagonal matrices.

#include <cstdint>

#include "matrix/Complex.h"
#include "matrix/ElementStore.h"

class CVector {
public:
    CVector();
    explicit CVector(std::uint32_t length);
    CVector(const CVector& other);
    CVector& operator=(const CVector& src);
    CVector(CVector&&) noexcept = default;
    CVector& operator=(CVector&&) noexcept = default;
    virtual ~CVector() = default;

    // Re-dimensions with the capacity rule; afterwards all zero, full band, not single.
    void Resize(std::uint32_t length, std::uint32_t capacity = 0);
    void Zero();
    void SetBand(std::uint32_t start, std::uint32_t stop);
    void SetSingle(std::uint32_t index);
    // Widens the band to take in from..to (to < length), zeroing the storage it
    // newly takes in, and leaves single-element mode unless from..to is just the
    // single element: stores into from..to are kept and every element reads as
    // before. True when the row changed.
    bool Cover(std::uint32_t from, std::uint32_t to);
    // The indexes row operations use: the band, or the single element.
    std::uint32_t UsedFrom() const { return m_bSingle ? m_singleIndex : m_start; }
    std::uint32_t UsedTo() const { return m_bSingle ? m_singleIndex : m_stop; }
    void FillOnes();
    // Keeps elements 0..length−1 (0 < length ≤ GetLength()) in the storage
    // they have, each reading as ElementAt read it, and takes the full band
    // without single-element mode: what the old band left out becomes zero,
    // as in a fresh row the elements are copied into. A longer length changes
    // nothing.
    void KeepLeading(std::uint32_t length);

    // Reads element i: the zero element outside the band, IndexOutOfRange when i > length.
    const CComplex& ElementAt(std::uint32_t i) const;
    // Stores element i; a store outside the band is discarded.
    void SetElement(std::uint32_t i, const CComplex& value);

    std::uint32_t GetLength() const { return m_length; }
    std::uint32_t Start() const { return m_start; }
    std::uint32_t Stop() const { return m_stop; }
    std::uint32_t Capacity() const { return m_capacity; }
    bool IsSingle() const { return m_bSingle; }
    // The same length, band, single-element form and elements, bit for bit
    // (spare capacity does not count).
    bool IsIdenticalTo(const CVector& other) const;
    std::uint32_t SingleIndex() const { return m_singleIndex; }
    bool InBand(std::uint32_t i) const { return i >= m_start && i <= m_stop; }

    // Direct storage, absolute indexes 0..length-1, for the numerical kernels.
    CComplex* Data() { return m_elements.data(); }
    const CComplex* Data() const { return m_elements.data(); }

    CVector Conjugate() const;
    CVector& operator+=(const CVector& v);
    CVector& operator-=(const CVector& v);
    // Sum of this[k]·v[k] without conjugation over the overlap of the bands.
    CComplex InnerProduct(const CVector& v) const;

    static CComplex SumProducts(const CVector& a, const CVector& b, std::uint32_t from,
                                std::uint32_t to);
    static CComplex SumProductsConj(const CVector& a, const CVector& b, std::uint32_t from,
                                    std::uint32_t to);

private:
    // The storage sized for length by the capacity rule of Resize. Reused
    // storage keeps its values; new storage is cleared when bClearFresh says so
    // (else its values are undefined). True when every element is zero.
    bool Reserve(std::uint32_t length, std::uint32_t capacity, bool bClearFresh);

    friend CVector operator*(const CComplex& s, const CVector& v);

    CComplex m_zero;
    std::uint32_t m_start = 0;
    std::uint32_t m_stop = 0;
    std::uint32_t m_capacity = 1;
    std::uint32_t m_singleIndex = 0;
    CElementStore m_elements;
    bool m_bSingle = false;
    std::uint32_t m_length = 1;
};

// Copy of v with its band elements (or its single element) multiplied by s.
CVector operator*(const CComplex& s, const CVector& v);
