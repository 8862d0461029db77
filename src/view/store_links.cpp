/*
 * Rewrites an Android market link to the matching Google Play page, carrying over whatever follows
 * the prefix; other strings come back unchanged.
 */
#include "view/store_links.h"

#include <string_view>

namespace sip {

std::string storeWebLink(const std::string& url) {
    constexpr std::string_view market = "market://details?id=";
    if (url.rfind(market, 0) == 0)
        return "https://play.google.com/store/apps/details?id=" + url.substr(market.size());
    return url;
}

}  // namespace sip
