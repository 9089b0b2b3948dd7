#include "gdi/font_mapper.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace w32::gdi {

namespace {

struct Alias {
    const char* windows_name;
    const char* own_face;  // the face made to Windows' metrics, when fonts-wine is installed
    const char* stand_in;
    double width_scale = 1.0;
};

// The bitmap faces of Windows' dialogs are narrower than the Arial shapes that stand in for them:
// drawn this much narrower, a label measured for MS Sans Serif fits its box as it does there.
constexpr double dialog_face_width = 0.94;

// Windows' faces, their own faces and the installed faces drawn with the same proportions.
constexpr Alias aliases[] = {
    {"ms sans serif", "MS Sans Serif", "Liberation Sans", dialog_face_width},
    {"ms shell dlg", "MS Sans Serif", "Liberation Sans", dialog_face_width},
    {"helv", "MS Sans Serif", "Liberation Sans", dialog_face_width},
    {"ms shell dlg 2", "Tahoma", "Liberation Sans", dialog_face_width},
    {"tahoma", "Tahoma", "Liberation Sans"},
    {"system", "System", "Liberation Sans", dialog_face_width},
    {"small fonts", "Small Fonts", "Liberation Sans", dialog_face_width},
    {"courier", "Courier", "Liberation Mono"},
    {"fixedsys", "Fixedsys", "Liberation Mono"},
    {"microsoft sans serif", nullptr, "Liberation Sans"},
    {"arial", nullptr, "Liberation Sans"},
    {"helvetica", nullptr, "Liberation Sans"},
    {"times new roman", nullptr, "Liberation Serif"},
    {"ms serif", nullptr, "Liberation Serif"},
    {"tms rmn", nullptr, "Liberation Serif"},
    {"times", nullptr, "Liberation Serif"},
    {"courier new", nullptr, "Liberation Mono"},
    {"terminal", nullptr, "Liberation Mono"},
};

// Where Debian's fonts-wine keeps the faces; fontconfig does not know the folder by itself.
constexpr char own_faces_folder[] = "/usr/share/wine/fonts";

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

// The faces of fonts-wine in a configuration of their own: the user's may reject bitmap faces,
// and these are never offered in place of another name. Only the TrueType files: the bitmap faces
// come as TrueType strikes too, and the folder's .fon files hold no Unicode map.
FcConfig* own_faces() {
    static FcConfig* config = [] {
        FcConfig* c = FcConfigCreate();
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(own_faces_folder, error))
            if (c && entry.path().extension() == ".ttf")
                FcConfigAppFontAddFile(c, reinterpret_cast<const FcChar8*>(entry.path().c_str()));
        return c;
    }();
    return config;
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

PatternPtr request(const LOGFONTA& lf, const std::vector<std::string>& families) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    for (const std::string& family : families)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return pattern;
}

std::optional<FaceChoice> best_match(FcConfig* config, FcPattern* pattern) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern, &result));
    if (!match) return std::nullopt;

    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FaceChoice choice;
    choice.file = reinterpret_cast<const char*>(file);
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

// The face fonts-wine made for this Windows name, if it is installed.
std::optional<FaceChoice> own_face(const LOGFONTA& lf) {
    const Alias* alias = find_alias(lf);
    std::string name = alias ? (alias->own_face ? alias->own_face : "") : face_name(lf);
    FcConfig* config = own_faces();
    if (name.empty() || !config) return std::nullopt;
    PatternPtr pattern = request(lf, {name});
    std::optional<FaceChoice> choice = pattern ? best_match(config, pattern.get()) : std::nullopt;
    if (choice && lower(choice->family) != lower(name)) return std::nullopt;
    return choice;
}

}  // namespace

std::optional<FaceChoice> match_face(const LOGFONTA& lf) {
    if (!ensure_fontconfig()) return std::nullopt;
    if (auto own = own_face(lf)) return own;
    PatternPtr pattern = request(lf, candidate_families(lf));
    if (!pattern) return std::nullopt;
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    std::optional<FaceChoice> choice = best_match(nullptr, pattern.get());
    if (const Alias* alias = find_alias(lf); choice && alias) choice->width_scale = alias->width_scale;
    return choice;
}

}  // namespace w32::gdi
