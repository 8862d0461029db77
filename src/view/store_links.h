#pragma once

#include <string>

namespace sip {

// The link to hand to a desktop or browser opener. Store links name the phone's app store,
// which neither has: the store's web page stands in for them.
std::string storeWebLink(const std::string& url);

}  // namespace sip
