/*
 * Gives AdTap a single type descriptor, built on first use.
 */
#include "adsim/ad_tap.h"

namespace sip {

const ComponentType& AdTap::Type() {
    static const ComponentType type = ComponentType::of<AdTap>("AdTap");
    return type;
}

}  // namespace sip
