// Executables and libraries in the Portable Executable layout of 32-bit Windows: an MS-DOS
// stub, the PE headers and three sections of made-up but typical contents.
#include "products.h"

namespace medium {

namespace {

constexpr std::uint32_t kFileAlign = 0x200, kSectionAlign = 0x1000, kHeadersSize = 0x400;
constexpr std::uint32_t kTimeStamp = 0x31C4A800;  // summer 1996

std::uint32_t align(std::uint32_t v, std::uint32_t a) { return (v + a - 1) / a * a; }

void dos_header_and_stub(ByteWriter& w) {
    w.text("MZ");
    for (std::uint32_t v : {0x90u, 3u, 0u, 4u, 0u, 0xFFFFu, 0u, 0xB8u, 0u, 0u, 0u, 0x40u, 0u}) w.u16(v);
    w.zeros(0x3C - w.size());
    w.u32(0x80);  // e_lfanew
    for (std::uint8_t b : {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21}) w.u8(b);
    w.text("This program cannot be run in DOS mode.\r\r\n$");
    w.zeros(0x80 - w.size());
}

// Functions built from the instruction patterns a compiler of the time emits most.
Bytes code(std::size_t size, Random& rng) {
    static const Bytes patterns[] = {
        {0x8B, 0x45, 0x08}, {0x8B, 0x4D, 0x0C}, {0x89, 0x45, 0xFC}, {0x85, 0xC0}, {0x33, 0xC0},
        {0x50},             {0x51},             {0x56},             {0x57},       {0x5F},
        {0x5E},             {0x6A, 0x00},       {0x83, 0xC4, 0x0C}, {0x8D, 0x45, 0xF8},
        {0x3B, 0xC1},       {0x0F, 0xB7, 0xC0}, {0xFF, 0x75, 0x08},
    };
    Bytes out;
    while (out.size() < size) {
        for (std::uint8_t b : {0x55, 0x8B, 0xEC, 0x83, 0xEC}) out.push_back(b);
        out.push_back(std::uint8_t(4 * (1 + rng.below(16))));
        for (std::uint32_t n = 8 + rng.below(40); n > 0; --n) {
            switch (rng.below(6)) {
            case 0:  // call rel32
                out.push_back(0xE8);
                for (int i = 0; i < 4; ++i) out.push_back(i < 2 ? std::uint8_t(rng.next()) : (i == 2 ? 0 : 0xFF));
                break;
            case 1:  // push imm32 into the data
                out.push_back(0x68);
                out.push_back(std::uint8_t(rng.next()));
                out.push_back(std::uint8_t(0x20 + rng.below(16)));
                out.push_back(0x40);
                out.push_back(0x00);
                break;
            case 2:  // short conditional jump
                out.push_back(std::uint8_t(0x74 + rng.below(2)));
                out.push_back(std::uint8_t(4 + rng.below(40)));
                break;
            default: {
                const Bytes& p = patterns[rng.below(std::size(patterns))];
                out.insert(out.end(), p.begin(), p.end());
            }
            }
        }
        for (std::uint8_t b : {0x8B, 0xE5, 0x5D, 0xC3}) out.push_back(b);
        while (out.size() % 16) out.push_back(0xCC);
    }
    out.resize(size, 0xCC);
    return out;
}

Bytes read_only_data(const PeImage& image) {
    static const char* const kImports[] = {
        "KERNEL32.dll", "GetModuleHandleA", "GetProcAddress", "LoadLibraryA", "CreateFileA", "ReadFile",
        "WriteFile", "CloseHandle", "GlobalAlloc", "GlobalFree", "GetLastError", "lstrcpyA", "lstrlenA",
        "USER32.dll", "CreateWindowExA", "DefWindowProcA", "DispatchMessageA", "GetMessageA",
        "LoadIconA", "LoadCursorA", "MessageBoxA", "RegisterClassA", "ShowWindow", "UpdateWindow",
        "GDI32.dll", "BitBlt", "CreateCompatibleDC", "DeleteDC", "SelectObject", "TextOutA",
    };
    ByteWriter w;
    for (const char* name : kImports) {
        w.u16(0);
        w.text(name);
        w.u8(0);
        w.pad_to(2);
    }
    for (std::string_view s : {std::string_view("Quenvale"), std::string_view(image.description),
                               std::string_view(image.file_name), std::string_view("Version 1.0"),
                               std::string_view("Copyright (C) 1996 Quenvale Software"),
                               std::string_view("Software\\Quenvale\\1.0"), std::string_view("%s - Quenvale"),
                               std::string_view("Cannot open the file %s."), std::string_view("QuenvaleFrame")}) {
        w.text(s);
        w.u8(0);
        w.pad_to(4);
    }
    return w.bytes();
}

Bytes data(Random& rng, std::size_t size) {
    Bytes out(size, 0);
    for (std::size_t i = 0; i < size / 4; i += 1 + rng.below(7)) out[i] = std::uint8_t(rng.next());
    return out;
}

struct Section {
    const char* name;
    Bytes contents;
    std::uint32_t characteristics;
};

}  // namespace

Bytes pe_image(const PeImage& image) {
    Random rng(image.seed);
    const Section sections[] = {
        {".text", code(image.code_size, rng), 0x60000020},
        {".rdata", read_only_data(image), 0x40000040},
        {".data", data(rng, image.code_size / 6), 0xC0000040},
    };
    std::uint32_t image_size = kSectionAlign;
    std::uint32_t raw = kHeadersSize;
    struct Placed { std::uint32_t rva, raw, raw_size; };
    std::vector<Placed> placed;
    for (const Section& s : sections) {
        std::uint32_t raw_size = align(std::uint32_t(s.contents.size()), kFileAlign);
        placed.push_back({image_size, raw, raw_size});
        image_size += align(std::uint32_t(s.contents.size()), kSectionAlign);
        raw += raw_size;
    }

    ByteWriter w;
    dos_header_and_stub(w);
    w.text(std::string_view("PE\0\0", 4));
    w.u16(0x14C);  // i386
    w.u16(std::uint32_t(std::size(sections)));
    w.u32(kTimeStamp);
    w.u32(0);
    w.u32(0);
    w.u16(224);
    w.u16(image.dll ? 0x210E : 0x010F);

    w.u16(0x10B);
    w.u8(2);
    w.u8(50);
    w.u32(placed[0].raw_size);
    w.u32(placed[1].raw_size + placed[2].raw_size);
    w.u32(0);
    w.u32(placed[0].rva + 0x10);  // entry point
    w.u32(placed[0].rva);
    w.u32(placed[1].rva);
    w.u32(image.dll ? 0x10000000 : 0x00400000);
    w.u32(kSectionAlign);
    w.u32(kFileAlign);
    for (std::uint32_t v : {4u, 0u, 1u, 0u, 4u, 0u}) w.u16(v);  // OS, image and subsystem versions
    w.u32(0);
    w.u32(image_size);
    w.u32(kHeadersSize);
    w.u32(0);                   // checksum
    w.u16(2);                   // the Windows GUI subsystem
    w.u16(0);
    for (std::uint32_t v : {0x100000u, 0x1000u, 0x100000u, 0x1000u, 0u, 16u}) w.u32(v);
    w.zeros(16 * 8);            // no data directories

    for (std::size_t i = 0; i < std::size(sections); ++i) {
        std::string_view name = sections[i].name;
        w.text(name);
        w.zeros(8 - name.size());
        w.u32(std::uint32_t(sections[i].contents.size()));
        w.u32(placed[i].rva);
        w.u32(placed[i].raw_size);
        w.u32(placed[i].raw);
        w.zeros(12);
        w.u32(sections[i].characteristics);
    }
    w.zeros(kHeadersSize - w.size());
    for (const Section& s : sections) {
        w.append(s.contents);
        w.pad_to(kFileAlign);
    }
    return w.bytes();
}

}  // namespace medium
