#pragma once
// The print device: the only way the printout reaches paper. The page layout
// selects one of two fonts, writes texts at points given in device units (one
// unit is one dot of a 600 dpi page, origin at the top left of the printable
// area, y growing downwards) and reads the page being rendered. The desktop
// program binds it to a printer; tests record what was written.

#include <cstdint>
#include <string>
#include <vector>

// Device is the font a page starts with, before the layout selects its own.
enum class EPrintFont { Device, Title, Body };

const char* PrintFontName(EPrintFont font); // "Device", "Title", "Body"

class IPrintDevice {
public:
    virtual ~IPrintDevice() = default;

    // Begins page number (1-based); false when the device cannot (the job then stops).
    virtual bool StartPage(std::uint32_t page) = 0;
    virtual void EndPage() = 0;
    // The page StartPage began; 0 before the first.
    virtual std::uint32_t PageNumber() const = 0;

    // Selects font for the texts that follow; returns the font selected before.
    virtual EPrintFont SelectFont(EPrintFont font) = 0;
    // Writes text with its top left corner at (x, y).
    virtual void WriteText(int x, int y, const std::string& text) = 0;
};

// Keeps every page and every text written, for tests.
class CRecordingPrintDevice : public IPrintDevice {
public:
    struct SText {
        int x = 0;
        int y = 0;
        std::string text;
        EPrintFont font = EPrintFont::Device;
    };
    struct SPage {
        std::uint32_t number = 0;
        std::vector<SText> texts;
        EPrintFont fontAtEnd = EPrintFont::Device;
    };

    bool StartPage(std::uint32_t page) override;
    void EndPage() override;
    std::uint32_t PageNumber() const override { return m_nPage; }
    EPrintFont SelectFont(EPrintFont font) override;
    void WriteText(int x, int y, const std::string& text) override;

    const std::vector<SPage>& Pages() const { return m_pages; }
    // The first text of page index (0-based) that equals text, or nullptr.
    const SText* Find(std::size_t pageIndex, const std::string& text) const;
    // Makes StartPage fail from page number page on (0: never).
    void FailFromPage(std::uint32_t page) { m_nFailFrom = page; }

private:
    std::vector<SPage> m_pages;
    std::uint32_t m_nPage = 0;
    std::uint32_t m_nFailFrom = 0;
    EPrintFont m_font = EPrintFont::Device;
};
