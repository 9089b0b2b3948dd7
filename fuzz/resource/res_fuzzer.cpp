// The .res parser and every parser behind it, on any bytes: the input as a whole image, each of
// its entries as every kind of resource, and the input itself as a dialog template, a string
// block, an icon group, an icon or cursor image and a bitmap. Nothing may read past the data;
// what parses must be consistent.
#include <windows.h>

#include <cstdlib>

#include "resource/dib.h"
#include "resource/icons.h"
#include "resource/module.h"
#include "resource/resources.h"
#include "resource/strings.h"

namespace {

using namespace w32::res;

void check(bool condition) {
    if (!condition) std::abort();
}

void read_all_pixels(const PackedDib& dib) {
    const auto rows = static_cast<size_t>(std::abs(dib.height));
    if (dib.bit_count == 16 || !dib.holds(0, dib.stride, rows)) return;
    uint32_t sum = 0;
    for (size_t row = 0; row < rows; ++row)
        for (int x = 0; x < dib.width; ++x) sum += dib_pixel(dib, dib.bits.subspan(row * dib.stride, dib.stride), x);
    (void)sum;
}

void parse_as_everything(std::span<const uint8_t> data) {
    if (auto dialog = parse_dialog(data)) check(dialog->items.size() <= data.size());
    for (unsigned index = 0; index < 16; ++index)
        if (auto text = string_in_block(data, index)) check(text->size() * 2 <= data.size());
    for (IconKind kind : {IconKind::icon, IconKind::cursor}) {
        if (auto images = parse_group(data, kind)) best_image(*images, 32, 32);
        if (auto image = decode_image(data, kind))
            check(image->argb.size() == static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
    }
    if (auto dib = parse_packed_dib(data, 1024)) read_all_pixels(*dib);
}

// Every lookup the loading functions make, for every name the image holds.
void load_everything(HINSTANCE module) {
    const Module* parsed = module_from_handle(module);
    check(parsed != nullptr);
    for (const Entry& entry : parsed->entries) {
        check(entry.data.data() >= parsed->image.data() &&
              entry.data.data() + entry.data.size() <= parsed->image.data() + parsed->image.size());
        check(module_of_entry(&entry) == parsed);
        parse_as_everything(entry.data);
        if (!entry.name.ordinal) continue;
        const uint16_t id = *entry.name.ordinal;
        for (unsigned i = 0; i < 16; ++i) load_string(module, (id - 1u) * 16 + i);
        load_group_image(module, MAKEINTRESOURCEA(id), IconKind::icon);
        load_group_image(module, MAKEINTRESOURCEA(id), IconKind::cursor);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> input(data, size);
    parse_as_everything(input);
    HINSTANCE module = add_module(input);
    if (module) {
        load_everything(module);
        remove_module(module);
    }
    return 0;
}
