#pragma once
// Element storage of one row. Rows of up to kInline elements keep them inside
// the object and longer rows on the heap, so the many small matrices a command
// copies (operands, constants, results) allocate nothing per row.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "matrix/Complex.h"

// Elements live in raw storage, which holds them without construction.
static_assert(std::is_trivially_copyable_v<CComplex> && std::is_trivially_destructible_v<CComplex>);

class CElementStore {
public:
    static constexpr std::uint32_t kInline = 4;
    // Heap rows start on a cache line: threads that update neighbouring
    // column ranges of the rows then share no line where the ranges meet
    // (ThreadPool.h's ForAlignedSlices cuts at multiples of kLineElements).
    static constexpr std::size_t kLineBytes = 64;
    static constexpr std::uint32_t kLineElements = kLineBytes / sizeof(CComplex);

    CElementStore() = default;
    explicit CElementStore(std::uint32_t size) { assign(size); }
    CElementStore(const CComplex* first, const CComplex* last) {
        Allocate(static_cast<std::uint32_t>(last - first));
        std::copy(first, last, m_pData);
    }
    CElementStore(const CElementStore& other) : CElementStore(other.begin(), other.end()) {}
    CElementStore(CElementStore&& other) noexcept { TakeFrom(other); }
    CElementStore& operator=(const CElementStore& other) {
        if (this != &other) {
            Allocate(other.m_size);
            std::copy(other.begin(), other.end(), m_pData);
        }
        return *this;
    }
    CElementStore& operator=(CElementStore&& other) noexcept {
        if (this != &other) TakeFrom(other);
        return *this;
    }

    // Fresh storage of exactly size elements, each set to value.
    void assign(std::uint32_t size, const CComplex& value = CComplex()) {
        Allocate(size);
        std::fill(m_pData, m_pData + size, value);
    }
    // Fresh storage of exactly size elements whose values the caller writes next.
    void assign_for_overwrite(std::uint32_t size) { Allocate(size); }
    // Grows or shrinks to size, keeping the leading elements; new ones are zero.
    void resize(std::uint32_t size) {
        if (size == m_size) return;
        CElementStore grown(size);
        std::copy(m_pData, m_pData + std::min(size, m_size), grown.m_pData);
        TakeFrom(grown);
    }
    void shrink_to_fit() {}

    std::uint32_t size() const { return m_size; }
    CComplex* data() { return m_pData; }
    const CComplex* data() const { return m_pData; }
    CComplex* begin() { return m_pData; }
    CComplex* end() { return m_pData + m_size; }
    const CComplex* begin() const { return m_pData; }
    const CComplex* end() const { return m_pData + m_size; }
    CComplex& operator[](std::uint32_t i) { return m_pData[i]; }
    const CComplex& operator[](std::uint32_t i) const { return m_pData[i]; }

private:
    // Storage for size elements, their values left to the caller: every caller
    // fills or copies all of them at once, so they are not cleared first.
    void Allocate(std::uint32_t size) {
        if (size <= kInline) {
            m_heap.reset();
            m_pData = m_inline;
        } else if (size != m_size || !m_heap) {
            m_heap.reset(static_cast<CComplex*>(
                ::operator new[](sizeof(CComplex) * size, std::align_val_t{kLineBytes})));
            m_pData = m_heap.get();
        }
        m_size = size;
    }
    struct CRawDelete {
        void operator()(CComplex* p) const { ::operator delete[](p, std::align_val_t{kLineBytes}); }
    };
    void TakeFrom(CElementStore& other) {
        m_size = other.m_size;
        if (other.m_heap) {
            m_heap = std::move(other.m_heap);
            m_pData = m_heap.get();
        } else {
            m_heap.reset();
            std::copy(other.m_inline, other.m_inline + other.m_size, m_inline);
            m_pData = m_inline;
        }
        other.m_pData = other.m_inline;
        other.m_size = 0;
    }

    CComplex* m_pData = m_inline;
    std::unique_ptr<CComplex[], CRawDelete> m_heap;
    std::uint32_t m_size = 0;
    CComplex m_inline[kInline];
};
