// quenhelp.hlp: the container of a Windows 3.1 help file (its header, the directory B-tree and
// internal files), holding |SYSTEM with the title and |TOPIC with the help text in topic blocks.
#include <map>

#include "products.h"

namespace medium {

namespace {

constexpr std::uint32_t kHelpMagic = 0x00035F3F;
constexpr std::uint32_t kDirectoryPageSize = 1024;
constexpr std::uint32_t kTopicBlockSize = 4096;

const char* const kTopics[] = {
    "Quenvale Help Contents",
    "Opening a picture: choose Open on the File menu, then the picture. Quenvale shows Windows "
    "bitmaps and GIF pictures.",
    "Zooming: choose Zoom on the View menu or press the plus and minus keys.",
    "Data tables: Quenvale reads its reference tables when it starts. If a table is damaged, "
    "install Quenvale again.",
    "Settings: Quenvale keeps its settings in quenvale.cfg in its folder.",
};

void internal_file(ByteWriter& w, const Bytes& data) {
    w.u32(std::uint32_t(data.size() + 9));  // reserved space, this header included
    w.u32(std::uint32_t(data.size()));
    w.u8(4);
    w.append(data);
}

Bytes system_file() {
    ByteWriter w;
    w.u16(0x036C);
    w.u16(21);  // help format 3.1
    w.u16(1);
    w.u32(0x31C4A800);
    w.u16(0);   // topics stored uncompressed
    auto record = [&w](std::uint32_t type, std::string_view text) {
        w.u16(type);
        w.u16(std::uint32_t(text.size() + 1));
        w.text(text);
        w.u8(0);
    };
    record(1, "Quenvale Help");
    record(2, "Copyright (C) 1996 Quenvale Software");
    return w.bytes();
}

// One topic block: its header, then a topic header record and a text record per topic.
Bytes topic_file() {
    ByteWriter w;
    w.zeros(12);
    std::uint32_t previous = 0xFFFFFFFF, last_header = 0;
    for (const char* topic : kTopics) {
        std::string_view text = topic;
        for (std::uint8_t type : {std::uint8_t(2), std::uint8_t(0x20)}) {
            std::uint32_t at = std::uint32_t(w.size());
            std::string_view payload = type == 2 ? text.substr(0, text.find(':')) : text;
            w.u32(21 + std::uint32_t(payload.size()) + 1);
            w.u32(std::uint32_t(payload.size()) + 1);
            w.u32(previous);
            w.u32(at + 21 + std::uint32_t(payload.size()) + 1);
            w.u32(21);
            w.u8(type);
            w.text(payload);
            w.u8(0);
            if (type == 2) last_header = at;
            previous = at;
        }
    }
    w.put_u32_at(0, previous);
    w.put_u32_at(4, 12);
    w.put_u32_at(8, last_header);
    w.zeros(kTopicBlockSize - w.size() % kTopicBlockSize);
    return w.bytes();
}

Bytes directory(const std::map<std::string, std::uint32_t>& files) {
    ByteWriter w;
    w.u16(0x293B);
    w.u16(0x0402);
    w.u16(kDirectoryPageSize);
    std::string structure = "z4";
    structure.resize(16, '\0');
    w.text(structure);
    for (std::uint32_t v : {0u, 0u, 0u, 0xFFFFu, 1u, 1u}) w.u16(v);  // one leaf page, the root
    w.u32(std::uint32_t(files.size()));
    std::size_t page = w.size();
    w.u16(0);
    w.u16(std::uint32_t(files.size()));
    w.u16(0xFFFF);
    w.u16(0xFFFF);
    for (const auto& [name, offset] : files) {
        w.text(name);
        w.u8(0);
        w.u32(offset);
    }
    std::size_t used = w.size() - page;
    w.put_u16_at(page, std::uint32_t(kDirectoryPageSize - used));
    w.zeros(kDirectoryPageSize - used);
    return w.bytes();
}

}  // namespace

Bytes help_file() {
    const Bytes system = system_file(), topic = topic_file();
    ByteWriter w;
    w.u32(kHelpMagic);
    w.zeros(12);
    std::map<std::string, std::uint32_t> files;
    files["|SYSTEM"] = std::uint32_t(w.size());
    internal_file(w, system);
    files["|TOPIC"] = std::uint32_t(w.size());
    internal_file(w, topic);
    std::uint32_t directory_start = std::uint32_t(w.size());
    internal_file(w, directory(files));
    w.put_u32_at(4, directory_start);
    w.put_u32_at(8, 0xFFFFFFFF);
    w.put_u32_at(12, std::uint32_t(w.size()));
    return w.bytes();
}

}  // namespace medium
