// Pictures in files, for LoadImageA's LR_LOADFROMFILE: a .bmp (a BITMAPFILEHEADER, then a packed
// DIB) and an .ico or .cur (a directory of images, each a packed DIB with its mask, a cursor's
// pointing pixel in its directory entry). The path is a Windows path on the prefix's drives.
#pragma once
#include <windows.h>

#include <optional>

#include "resource/icons.h"

namespace w32::res {

// Null with the last error set: the file's own error, or ERROR_INVALID_DATA for a broken picture.
HBITMAP load_bitmap_file(LPCSTR path);
// The image of the file nearest to `wanted`, or with no size wanted the first one.
std::optional<IconImage> load_icon_file(LPCSTR path, std::optional<SIZE> wanted);

}  // namespace w32::res
