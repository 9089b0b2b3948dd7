// notes.wri: a Windows Write document. 128-byte pages: the header, the text, one page of
// character runs, one of paragraph runs and the font table; every run takes the defaults.
#include "products.h"

namespace medium {

namespace {

constexpr std::size_t kPage = 128;

const char* const kNotes[] = {
    "Quenvale - Release Notes",
    "",
    "Thank you for installing Quenvale. These notes describe what is new in this release and "
    "what to know before you start.",
    "",
    "Starting Quenvale",
    "Open the Quenvale folder in the Start menu and choose Quenvale. The first start creates "
    "your settings in the program folder; they are kept when you install a newer release.",
    "",
    "Pictures",
    "Quenvale opens Windows bitmaps (.bmp) and GIF pictures (.gif). If you chose to open these "
    "files with Quenvale during setup, double-clicking a picture starts Quenvale with it. The "
    "folder holds two sample pictures to try.",
    "",
    "Data tables",
    "The files tarvin.vdt and moslen.vdt hold the reference tables that Quenvale reads at "
    "start-up. Do not edit them; a damaged table is reported when Quenvale starts.",
    "",
    "Removing Quenvale",
    "Choose Remove Quenvale in the Start menu, or use Add/Remove Programs in the Control Panel. "
    "Pictures and documents you created are not removed.",
    "",
    "Help",
    "Press F1 in any Quenvale window for help on that window.",
};

Bytes notes_text() {
    Bytes text;
    for (const char* line : kNotes) {
        for (const char* c = line; *c; ++c) text.push_back(std::uint8_t(*c));
        text.push_back('\r');
        text.push_back('\n');
    }
    return text;
}

// A formatting page with one run to the end of the text in default properties.
void default_runs_page(ByteWriter& w, std::uint32_t text_end) {
    std::size_t start = w.size();
    w.u32(kPage);      // fcFirst: the text's first byte
    w.u32(text_end);   // the run's fcLim
    w.u16(0xFFFF);     // no property record: the defaults
    w.zeros(kPage - 1 - (w.size() - start));
    w.u8(1);           // one run on the page
}

void font_table_page(ByteWriter& w) {
    std::size_t start = w.size();
    const std::string_view font = "Arial";
    w.u16(1);                                  // one font
    w.u16(std::uint32_t(1 + font.size() + 1)); // the entry's size: family, name, terminator
    w.u8(0x20);                                // FF_SWISS
    w.text(font);
    w.u8(0);
    w.u16(0);                                  // end of the table
    w.zeros(kPage - (w.size() - start));
}

}  // namespace

Bytes write_document() {
    Bytes text = notes_text();
    const std::uint32_t text_end = std::uint32_t(kPage + text.size());
    const std::uint32_t char_page = (text_end + kPage - 1) / kPage;
    const std::uint32_t para_page = char_page + 1;
    const std::uint32_t font_page = para_page + 1;  // no footnotes, sections or page table
    const std::uint32_t pages = font_page + 1;

    ByteWriter w;
    w.u16(0xBE31);   // a Write file without objects
    w.u16(0);        // dty
    w.u16(0xAB00);   // wTool
    w.zeros(8);
    w.u32(text_end);  // fcMac
    w.u16(para_page);
    w.u16(font_page);  // pnFntb
    w.u16(font_page);  // pnSep
    w.u16(font_page);  // pnSetb
    w.u16(font_page);  // pnPgtb
    w.u16(font_page);  // pnFfntb
    w.zeros(0x60 - w.size());
    w.u16(pages);      // pnMac
    w.zeros(kPage - w.size());

    w.append(text);
    w.pad_to(kPage);
    default_runs_page(w, text_end);
    default_runs_page(w, text_end);
    font_table_page(w);
    return w.bytes();
}

}  // namespace medium
