#include "gdi/font_mapper.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace w32::gdi {

namespace {

struct Alias {
    const char* windows_name;
    const char* stand_in;
    double width_scale = 1.0;
};

// The bitmap faces of Windows' dialogs are narrower than the Arial shapes that stand in for them:
// drawn this much narrower, a label measured for MS Sans Serif fits its box as it does there.
constexpr double dialog_face_width = 0.94;

// Windows' faces and the installed faces drawn with the same proportions.
constexpr Alias aliases[] = {
    {"ms sans serif", "Liberation Sans", dialog_face_width},
    {"ms shell dlg", "Liberation Sans", dialog_face_width},
    {"ms shell dlg 2", "Liberation Sans", dialog_face_width},
    {"system", "Liberation Sans", dialog_face_width},
    {"microsoft sans serif", "Liberation Sans"}, {"arial", "Liberation Sans"},
    {"helv", "Liberation Sans", dialog_face_width},
    {"helvetica", "Liberation Sans"},
    {"small fonts", "Liberation Sans", dialog_face_width},
    {"tahoma", "Liberation Sans"},
    {"times new roman", "Liberation Serif"}, {"ms serif", "Liberation Serif"},
    {"tms rmn", "Liberation Serif"},        {"times", "Liberation Serif"},
    {"courier new", "Liberation Mono"},     {"courier", "Liberation Mono"},
    {"fixedsys", "Liberation Mono"},        {"terminal", "Liberation Mono"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The face name as a string, never read past the array even without a terminator.
std::string face_name(const LOGFONTA& lf) {
    return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
}

// Installed faces for the LOGFONT's family bits, best first.
std::vector<const char*> family_faces(const LOGFONTA& lf) {
    int family = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
        return {"Liberation Mono", "DejaVu Sans Mono", "monospace"};
    if (family == FF_ROMAN) return {"Liberation Serif", "DejaVu Serif", "serif"};
    return {"Liberation Sans", "DejaVu Sans", "sans-serif"};
}

const Alias* find_alias(const LOGFONTA& lf) {
    std::string key = lower(face_name(lf));
    auto alias = std::find_if(std::begin(aliases), std::end(aliases),
                              [&](const Alias& a) { return key == a.windows_name; });
    return alias != std::end(aliases) ? alias : nullptr;
}

std::vector<std::string> candidate_families(const LOGFONTA& lf) {
    std::vector<std::string> names;
    std::string face = face_name(lf);
    if (!face.empty()) {
        const Alias* alias = find_alias(lf);
        names.push_back(alias ? alias->stand_in : face);
    }
    for (const char* f : family_faces(lf)) names.emplace_back(f);
    return names;
}

bool ensure_fontconfig() {
    static bool ready = FcInit() == FcTrue;
    return ready;
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

std::optional<FaceChoice> match_face(const LOGFONTA& lf) {
    if (!ensure_fontconfig()) return std::nullopt;
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    for (const std::string& family : candidate_families(lf))
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return std::nullopt;

    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FaceChoice choice;
    choice.file = reinterpret_cast<const char*>(file);
    if (const Alias* alias = find_alias(lf)) choice.width_scale = alias->width_scale;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &choice.index);
    int fc_weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &fc_weight) == FcResultMatch)
        choice.weight = FcWeightToOpenType(fc_weight);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
    choice.italic = slant != FC_SLANT_ROMAN;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch && family)
        choice.family = reinterpret_cast<const char*>(family);
    return choice;
}

}  // namespace w32::gdi
