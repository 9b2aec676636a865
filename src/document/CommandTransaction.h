#pragma once
// What a command may change in a document, kept before the command runs so an
// abandoned command (cancelled, refused for its memory, out of memory) puts
// every register, the scalar register, the flags and the texts back exactly.
// Only the registers a command may change are copied (CommandMayChange, and
// the target of a store), so a command is not charged for the others.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/KorvDoc.h"

// Shown when a command is asked for while another one still runs.
inline constexpr const char* kStillRunningMessage =
    "Another command is still running; wait for it or cancel it first.";

class CDocumentSnapshot {
public:
    // Copies the state of doc that command may change; throws std::bad_alloc
    // when memory runs out.
    CDocumentSnapshot(const CKorvDoc& doc, const std::string& command);
    // Moves the kept state back into doc; the command text stays the new one.
    void Restore(CKorvDoc& doc) noexcept;

private:
    std::vector<std::pair<std::size_t, CMatrix>> m_registers; // storage index, copy
    std::int32_t m_nSetRow;
    std::int32_t m_nSetCol;
    bool m_bRealDisplay;
    EScalarResult m_result;
    std::string m_setFormula;
    std::string m_displayCaption;
    CComplex m_scalar;
};

// A copy of source equal in every member, the not-computed cache values and the
// init texts included (the copy constructor resets those).
CMatrix ExactCopy(const CMatrix& source);
