/*
 * Finds the file of the Comfortaa font, regular or bold. findFont tries one fixed path and asks
 * fontconfig only when no regular file is there. fontconfig's functions come from a table filled
 * at run time, so when that table can't be had the search ends in an empty path, as it does when
 * the match is another font.
 */
#include "sdl/font_files.h"

#include <fontconfig/fontconfig.h>

#include "sdl/shared_library.h"

namespace sip {

namespace {
// fontconfig, opened only when the font is not where Debian puts it (see shared_library.h).
#define SIPSHOP_FONTCONFIG_FUNCTIONS(X)                                                                     \
    X(FcPatternCreate) X(FcPatternAddString) X(FcPatternAddInteger) X(FcConfigSubstitute) X(FcDefaultSubstitute) \
    X(FcFontMatch) X(FcPatternGetString) X(FcPatternDestroy)
struct Fontconfig {
    SIPSHOP_FONTCONFIG_FUNCTIONS(SIPSHOP_FUNCTION_POINTER)
};

std::filesystem::path askFontconfig(bool bold) {
    std::string error;
    const Fontconfig* fc = SharedLibrary::table<Fontconfig>("libfontconfig.so.1", [](SharedLibrary& lib, Fontconfig& table) {
        SIPSHOP_FONTCONFIG_FUNCTIONS(SIPSHOP_FIND_FUNCTION)
    }, error);
    if (!fc) return {};
    std::filesystem::path found;
    FcPattern* pattern = fc->FcPatternCreate();
    fc->FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Comfortaa"));
    fc->FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must come before FcFontMatch: the first applies the user's configuration
    // to the pattern, the second fills in what is still unset.
    fc->FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc->FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = fc->FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        // fontconfig always answers something; take it only when it is Comfortaa.
        if (fc->FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(family)) == "Comfortaa" &&
            fc->FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<const char*>(file);
        // `family` and `file` point into `match`, which owns them, so it is destroyed only after
        // `found` has taken its copy.
        fc->FcPatternDestroy(match);
    }
    fc->FcPatternDestroy(pattern);
    return found;
}
}  // namespace

std::filesystem::path findFont(bool bold) {
    // With an error code, a missing folder or a denied one counts as "no such file" instead of
    // throwing.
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
