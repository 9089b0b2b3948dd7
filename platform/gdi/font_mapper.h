// The font mapper: a LOGFONT's face name, family bits, weight and slant matched to an
// installed face through fontconfig. Windows' own face names map to the faces fonts-wine made
// to their metrics, else to the metric-compatible faces that stand in for them.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace w32::gdi {

struct FaceChoice {
    std::string file;
    int index = 0;
    int weight = FW_NORMAL;  // of the face found, on the LOGFONT scale
    bool italic = false;
    std::string family;
    // Horizontal scale that brings the stand-in to the Windows face's proportions.
    double width_scale = 1.0;
};

std::optional<FaceChoice> match_face(const LOGFONTA& logfont);

}  // namespace w32::gdi
