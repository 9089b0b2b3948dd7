// The product's settings file and its two data tables.
#include "products.h"

namespace medium {

Bytes config_text() {
    const std::string_view text =
        "; Quenvale settings. Quenvale rewrites this file when you change its options.\r\n"
        "[Quenvale]\r\n"
        "Version=1.0\r\n"
        "Language=English\r\n"
        "Tables=tarvin.vdt,moslen.vdt\r\n"
        "Help=quenhelp.hlp\r\n"
        "\r\n"
        "[Window]\r\n"
        "Left=40\r\nTop=30\r\nWidth=600\r\nHeight=420\r\nMaximized=0\r\n"
        "\r\n"
        "[Pictures]\r\n"
        "Formats=bmp,gif\r\n"
        "Zoom=100\r\n"
        "Dither=1\r\n"
        "LastFolder=\r\n"
        "\r\n"
        "[Recent]\r\n"
        "Count=0\r\n";
    return Bytes(text.begin(), text.end());
}

// A header ("QVDT", version, record count, record size) and fixed records: a name, an id and
// four measurements.
Bytes data_table(const std::string& name, std::uint32_t records, std::uint64_t seed) {
    static const char* const kSyllables[] = {"tar", "vin", "mos", "len", "kar", "dro", "vex", "sel",
                                             "qua", "mir", "tol", "pen", "ska", "rus", "nel", "ven"};
    constexpr std::uint32_t kNameSize = 16, kRecordSize = kNameSize + 4 + 4 * 4;
    Random rng(seed);
    ByteWriter w;
    w.text("QVDT");
    w.u16(1);
    w.u16(0);
    w.u32(records);
    w.u32(kRecordSize);
    std::string title = name;
    title.resize(16, '\0');
    w.text(title);
    for (std::uint32_t i = 0; i < records; ++i) {
        std::string entry;
        for (std::uint32_t n = 2 + rng.below(3); n > 0; --n) entry += kSyllables[rng.below(std::size(kSyllables))];
        entry[0] = char(entry[0] - 'a' + 'A');
        entry.resize(kNameSize, '\0');
        w.text(entry);
        w.u32(1000 + i);
        std::uint32_t base = rng.below(5000);
        for (int k = 0; k < 4; ++k) w.u32(base + rng.below(200) * std::uint32_t(k + 1));
    }
    return w.bytes();
}

}  // namespace medium
