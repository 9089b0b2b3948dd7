#include "resource/picture_files.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/surface.h"
#include "resource/dib.h"

namespace w32::res {
namespace {

constexpr int max_side = 16384;
constexpr size_t file_header_size = 14;  // BITMAPFILEHEADER
constexpr size_t directory_header_size = 6, directory_entry_size = 16;
constexpr WORD icon_file = 1, cursor_file = 2;

std::optional<std::vector<uint8_t>> read_whole_file(LPCSTR path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<uint8_t> data(GetFileSize(file, nullptr));
    DWORD read = 0;
    bool ok = data.empty() || (ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &read, nullptr) &&
                               read == data.size());
    CloseHandle(file);
    if (!ok) return std::nullopt;
    return data;
}

uint16_t word_at(const std::vector<uint8_t>& data, size_t at) {
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}

uint32_t dword_at(const std::vector<uint8_t>& data, size_t at) {
    return static_cast<uint32_t>(word_at(data, at)) | static_cast<uint32_t>(word_at(data, at + 2)) << 16;
}

void report_broken() { SetLastError(ERROR_INVALID_DATA); }

struct FileImage {
    GroupImage shape;
    POINT hot_spot;
    std::span<const uint8_t> data;
};

// The directory's entries, each image inside the file; nullopt when any lies outside it.
std::optional<std::vector<FileImage>> read_directory(const std::vector<uint8_t>& data, WORD& kind) {
    if (data.size() < directory_header_size || word_at(data, 0) != 0) return std::nullopt;
    kind = word_at(data, 2);
    size_t count = word_at(data, 4);
    if ((kind != icon_file && kind != cursor_file) || count == 0 ||
        data.size() < directory_header_size + count * directory_entry_size)
        return std::nullopt;
    std::vector<FileImage> images;
    for (size_t i = 0; i < count; ++i) {
        size_t at = directory_header_size + i * directory_entry_size;
        uint32_t size = dword_at(data, at + 8), offset = dword_at(data, at + 12);
        if (offset > data.size() || size > data.size() - offset) return std::nullopt;
        FileImage image;
        image.shape.width = data[at] ? data[at] : 256;
        image.shape.height = data[at + 1] ? data[at + 1] : 256;
        image.shape.bit_count = kind == icon_file ? word_at(data, at + 6) : 0;
        image.shape.id = static_cast<uint16_t>(i);
        image.hot_spot = POINT{word_at(data, at + 4), word_at(data, at + 6)};
        image.data = std::span<const uint8_t>(data).subspan(offset, size);
        images.push_back(image);
    }
    return images;
}

// A cursor resource starts with its pointing pixel, which a file keeps in the directory.
std::optional<IconImage> decode_file_image(const FileImage& image, WORD kind) {
    if (kind == icon_file) return decode_image(image.data, IconKind::icon);
    std::vector<uint8_t> resource(4 + image.data.size());
    for (int i = 0; i < 2; ++i) {
        LONG value = i == 0 ? image.hot_spot.x : image.hot_spot.y;
        resource[size_t(2 * i)] = static_cast<uint8_t>(value);
        resource[size_t(2 * i + 1)] = static_cast<uint8_t>(value >> 8);
    }
    std::memcpy(resource.data() + 4, image.data.data(), image.data.size());
    return decode_image(resource, IconKind::cursor);
}

}  // namespace

HBITMAP load_bitmap_file(LPCSTR path) {
    std::optional<std::vector<uint8_t>> data = read_whole_file(path);
    if (!data) return nullptr;
    std::optional<PackedDib> dib;
    if (data->size() >= file_header_size && (*data)[0] == 'B' && (*data)[1] == 'M')
        dib = parse_packed_dib(std::span<const uint8_t>(*data).subspan(file_header_size), max_side);
    // The rows begin where the file header says, which need not be right after the colours.
    size_t bits_at = dib ? dword_at(*data, 10) : 0;
    size_t rows = dib ? static_cast<size_t>(std::abs(dib->height)) : 0;
    if (!dib || dib->stride == 0 || bits_at > data->size() || (data->size() - bits_at) / dib->stride < rows) {
        report_broken();
        return nullptr;
    }
    return gdi::create_bitmap_from_dib(reinterpret_cast<const BITMAPINFO*>(dib->header.data()), data->data() + bits_at);
}

std::optional<IconImage> load_icon_file(LPCSTR path, std::optional<SIZE> wanted) {
    std::optional<std::vector<uint8_t>> data = read_whole_file(path);
    if (!data) return std::nullopt;
    WORD kind = 0;
    std::optional<std::vector<FileImage>> images = read_directory(*data, kind);
    if (!images) {
        report_broken();
        return std::nullopt;
    }
    std::vector<GroupImage> shapes;
    for (const FileImage& image : *images) shapes.push_back(image.shape);
    const GroupImage* chosen = wanted ? best_image(shapes, wanted->cx, wanted->cy) : &shapes.front();
    std::optional<IconImage> image = decode_file_image((*images)[chosen->id], kind);
    if (!image) report_broken();
    return image;
}

}  // namespace w32::res
