#include "sdl/font_files.h"

#include <fontconfig/fontconfig.h>

namespace sip {

namespace {
std::filesystem::path askFontconfig(bool bold) {
    std::filesystem::path found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Comfortaa"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        // fontconfig always answers something; take it only when it is Comfortaa.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(family)) == "Comfortaa" &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}
}  // namespace

std::filesystem::path findFont(bool bold) {
    std::error_code ec;
    const std::filesystem::path known = std::filesystem::path("/usr/share/fonts/truetype/comfortaa") /
                                        (bold ? "Comfortaa-Bold.ttf" : "Comfortaa-Regular.ttf");
    // The known path first: it costs no fontconfig start-up on Debian.
    if (std::filesystem::is_regular_file(known, ec)) return known;
    const std::filesystem::path asked = askFontconfig(bold);
    if (!asked.empty() && std::filesystem::is_regular_file(asked, ec)) return asked;
    return {};
}

}  // namespace sip
