/*
 * Fits a rectangle of a given aspect into a window and converts points between the window's y-down
 * pixels and the view's y-up ones.
 */
#include "view/letterbox.h"

#include <algorithm>
#include <cmath>

namespace sip {

ViewRect letterbox(int windowWidth, int windowHeight, float aspect) {
    // The negated test also catches an aspect that is not a number.
    if (windowWidth <= 0 || windowHeight <= 0 || !(aspect > 0)) return {0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0)};
    int w = windowWidth;
    int h = static_cast<int>(std::lround(w / aspect));
    // Full width is tried first. A 1000 x 500 window at aspect 1 gives h = 1000, too tall, so the
    // height rules instead: 500 x 500 at x = 250.
    if (h > windowHeight) {
        h = windowHeight;
        w = static_cast<int>(std::lround(h * aspect));
    }
    w = std::clamp(w, 1, windowWidth);
    h = std::clamp(h, 1, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

Vec2 windowToView(const ViewRect& view, Vec2 p) {
    return {p.x - static_cast<float>(view.x), static_cast<float>(view.y + view.h) - p.y};
}

Vec2 viewToWindow(const ViewRect& view, Vec2 p) {
    return {p.x + static_cast<float>(view.x), static_cast<float>(view.y + view.h) - p.y};
}

}  // namespace sip
