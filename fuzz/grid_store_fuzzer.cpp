// Types arbitrary texts into the spreadsheet view's cells, dimension boxes and
// scalar boxes and presses Save: the typed-number store must not fault, and the
// U it leaves is readable and saves and reloads to the same matrix.

#include <cstddef>
#include <cstdint>
#include <string>

#include "document/DocumentView.h"
#include "file_round_trip.h"
#include "fuzz_input.h"
#include "platform/ControlSurface.h"
#include "ui/ControlIds.h"
#include "ui/SpreadsheetView.h"

namespace {

// The calculator bar's place as first view, so the spreadsheet gets both directions.
struct CFirstView : IDocumentView {
    void UpdateData(bool) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Line 1 and 2: the dimension boxes; 3 and 4: the scalar boxes; then cells in grid order.
    const std::vector<std::string> texts = fuzz_input::Lines(data, size, 4 + 20 * 8);
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    CTableControlSurface controls;
    CSpreadsheetShared shared;
    CFirstView first;
    doc.AddView(first);
    doc.OnNewDocument();
    CcmplxMatViewLong view(doc, controls, messages, shared);
    view.OnInitialUpdate();
    doc.EvaluateCommand(R"t(init("x+i(y)",4,3))t");
    const int boxes[] = {ctl::kRowDim, ctl::kColDim, ctl::kScalarRe, ctl::kScalarIm};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i < 4)
            controls.SetText(boxes[i], texts[i]);
        else
            controls.SetText(ctl::kFirstCell + static_cast<int>(i - 4), texts[i]);
    }
    view.OnSave();
    if (!file_round_trip::SavesAndReloads(doc, false)) __builtin_trap();
    doc.RemoveView(view);
    return 0;
}
