// LZCopy's work on host descriptors. The source is always read from its beginning; the output
// goes to the destination's current position. On failure the destination is cut back to where
// the copy began, so no partial output is left to pass for a file (the file itself stays: it
// belongs to whoever created it).
#pragma once
#include <windef.h>

#include "lz/szdd_format.h"

namespace w32::lz {

// Bytes written, or LZERROR_READ / LZERROR_WRITE / LZERROR_BADVALUE / LZERROR_GLOBALLOC.
LONG copy_plain(int source, int dest);
LONG expand_compressed(int source, const szdd::Header& header, int dest);

}  // namespace w32::lz
