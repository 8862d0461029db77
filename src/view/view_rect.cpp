/*
 * Converts points between window and view pixels. Flipping y about the view's bottom edge undoes
 * itself, so the two directions differ only in the sign of x.
 */
#include "view/view_rect.h"

namespace sip {

Vec2 windowToView(const ViewRect& view, Vec2 p) {
    return {p.x - static_cast<float>(view.x), static_cast<float>(view.y + view.h) - p.y};
}

Vec2 viewToWindow(const ViewRect& view, Vec2 p) {
    return {p.x + static_cast<float>(view.x), static_cast<float>(view.y + view.h) - p.y};
}

}  // namespace sip
