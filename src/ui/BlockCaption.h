#pragma once
// The refresh of a block button: for that one refresh the display caption
// names the block ("---submatrix[r,c]"), then it reads as before.

#include <cstdint>
#include <functional>

class CKorvDoc;

void RefreshWithBlockCaption(CKorvDoc& doc, std::uint32_t blockRow, std::uint32_t blockCol,
                             const std::function<void()>& refresh);
