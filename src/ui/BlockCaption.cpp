/*
 * Adds a block's suffix to the display caption for one refresh callback.
 */
#include "ui/BlockCaption.h"

#include <string>

#include "document/KorvDoc.h"
#include "ui/GridBlocks.h"

void RefreshWithBlockCaption(CKorvDoc& doc, std::uint32_t blockRow, std::uint32_t blockCol,
                             const std::function<void()>& refresh) {
    // Held as a copy, so the unsuffixed text can be put back after refresh.
    const std::string caption = doc.DisplayCaption();
    doc.SetDisplayCaption(caption + BlockCaptionSuffix(blockRow, blockCol));
    refresh();
    doc.SetDisplayCaption(caption);
}
