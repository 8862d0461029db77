#pragma once

#include <string>

namespace sip {

// The link to hand to the desktop's opener. Store links name the phone's app store,
// which a desktop has not got: the store's web page stands in for them.
std::string desktopLink(const std::string& url);

}  // namespace sip
