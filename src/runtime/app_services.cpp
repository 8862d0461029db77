/*
 * Notes each link in openedLinks_, then passes it to opener_ if set.
 */
#include "platform/app_services.h"

namespace sip {

void AppServices::openLink(const std::string& url) {
    openedLinks_.push_back(url);
    if (opener_) opener_(url);
}

}  // namespace sip
