/*
 * Records a print job in memory as pages of positioned texts, each stamped with the font selected
 * when it was written. StartPage opens the page that later texts join, and EndPage notes the font
 * left selected.
 */
#include "platform/PrintDevice.h"

const char* PrintFontName(EPrintFont font) {
    switch (font) {
    case EPrintFont::Device:
        return "Device";
    case EPrintFont::Title:
        return "Title";
    case EPrintFont::Body:
        return "Body";
    }
    return "Device";
}

bool CRecordingPrintDevice::StartPage(std::uint32_t page) {
    // A refused page changes nothing: after FailFromPage(3), pages 1 and 2 are recorded and the
    // page number stays at 2.
    if (m_nFailFrom != 0 && page >= m_nFailFrom) return false;
    m_nPage = page;
    m_font = EPrintFont::Device;
    m_pages.push_back({page, {}, m_font});
    return true;
}

void CRecordingPrintDevice::EndPage() {
    if (!m_pages.empty()) m_pages.back().fontAtEnd = m_font;
}

EPrintFont CRecordingPrintDevice::SelectFont(EPrintFont font) {
    const EPrintFont previous = m_font;
    m_font = font;
    return previous;
}

void CRecordingPrintDevice::WriteText(int x, int y, const std::string& text) {
    // Text written before any page gets a page record of its own, numbered 0.
    if (m_pages.empty()) m_pages.push_back({m_nPage, {}, m_font});
    m_pages.back().texts.push_back({x, y, text, m_font});
}

const CRecordingPrintDevice::SText* CRecordingPrintDevice::Find(std::size_t pageIndex,
                                                                const std::string& text) const {
    if (pageIndex >= m_pages.size()) return nullptr;
    for (const SText& entry : m_pages[pageIndex].texts)
        if (entry.text == text) return &entry;
    return nullptr;
}
