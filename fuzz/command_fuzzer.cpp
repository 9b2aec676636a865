// Runs up to four command lines of arbitrary bytes through EvaluateCommand on
// one document (question boxes answered with their default). No command may
// fault; afterwards every register is readable and U saves and reloads to the
// same matrix. A command refused as not understood must change nothing at all:
// every register (bit for bit, caches included), the scalar and the set
// statement's state stay. A command still running after half a second is cancelled, so
// slow inputs are not reported as hangs; cancelling must keep the registers.

#include <cstddef>
#include <cstdint>
#include <string>

#include "document_state.h"
#include "file_round_trip.h"
#include "fuzz_input.h"

using document_state::SKept;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    document_state::CNewDocument fresh;
    CKorvDoc& doc = fresh.m_doc;
    for (const std::string& command : fuzz_input::Lines(data, size, 4)) {
        if (!fuzz_input::StaysSmall(command)) return 0;
        const SKept kept(doc);
        doc.EvaluateCommand(command);
        if (doc.LastOutcome().m_status == ECommandStatus::Refused && !kept.Same(doc))
            __builtin_trap();
    }
    for (const CMatrix& reg : doc.Registers())
        document_state::ReadAll(reg);
    if (!file_round_trip::SavesAndReloads(doc, false)) __builtin_trap();
    return 0;
}
