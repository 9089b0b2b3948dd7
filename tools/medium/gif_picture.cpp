// A GIF89a picture: the sample landscape, LZW-coded with the variable code sizes of the format.
#include <map>

#include "picture.h"
#include "products.h"

namespace medium {

namespace {

constexpr unsigned kMinCodeSize = 8;
constexpr unsigned kClear = 1u << kMinCodeSize;
constexpr unsigned kEnd = kClear + 1;
constexpr unsigned kMaxCode = 4095;

class CodeWriter {
public:
    void put(unsigned code, unsigned size) {
        bits_ |= std::uint32_t(code) << count_;
        count_ += size;
        while (count_ >= 8) {
            out_.push_back(std::uint8_t(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    Bytes finish() {
        if (count_ > 0) out_.push_back(std::uint8_t(bits_));
        return out_;
    }

private:
    Bytes out_;
    std::uint32_t bits_ = 0;
    unsigned count_ = 0;
};

Bytes lzw(const Bytes& pixels) {
    CodeWriter out;
    std::map<std::uint32_t, unsigned> table;
    unsigned code_size = kMinCodeSize + 1, last_code = kEnd;
    out.put(kClear, code_size);
    unsigned run = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        std::uint32_t key = run << 8 | pixels[i];
        if (auto found = table.find(key); found != table.end()) {
            run = found->second;
            continue;
        }
        out.put(run, code_size);
        table[key] = ++last_code;
        if (last_code >= (1u << code_size)) ++code_size;
        if (last_code == kMaxCode) {
            out.put(kClear, code_size);
            table.clear();
            code_size = kMinCodeSize + 1;
            last_code = kEnd;
        }
        run = pixels[i];
    }
    out.put(run, code_size);
    out.put(kEnd, code_size);
    return out.finish();
}

}  // namespace

Bytes gif_picture() {
    ByteWriter w;
    w.text("GIF89a");
    w.u16(kPictureWidth);
    w.u16(kPictureHeight);
    w.u8(0xF7);  // a global table of 256 colours, 8 bits of colour resolution
    w.u8(0);
    w.u8(0);
    for (const Rgb& c : picture_palette()) {
        w.u8(c.r);
        w.u8(c.g);
        w.u8(c.b);
    }
    const std::string_view comment = "Quenvale sample picture";
    w.u8(0x21);
    w.u8(0xFE);
    w.u8(std::uint8_t(comment.size()));
    w.text(comment);
    w.u8(0);

    w.u8(0x2C);
    w.u16(0);
    w.u16(0);
    w.u16(kPictureWidth);
    w.u16(kPictureHeight);
    w.u8(0);
    Bytes pixels;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) pixels.push_back(picture_pixel(x, y));
    Bytes data = lzw(pixels);
    w.u8(kMinCodeSize);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        std::size_t n = std::min<std::size_t>(255, data.size() - at);
        w.u8(std::uint8_t(n));
        w.append(Bytes(data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + n)));
    }
    w.u8(0);
    w.u8(0x3B);
    return w.bytes();
}

}  // namespace medium
