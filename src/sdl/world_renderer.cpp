/*
 * Records the world as a list of draw calls, then has the layers present it and answer which
 * rectangle changed.
 */
#include "sdl/world_renderer.h"

namespace sip {

WorldRenderer::WorldRenderer(DrawTarget target, std::filesystem::path spriteDir, std::ostream& errors,
                             RasterFiles rasters)
    : WorldRenderer(target, std::make_unique<SceneCalls>(std::move(spriteDir), errors, std::move(rasters))) {}

WorldRenderer::WorldRenderer(DrawTarget target, std::unique_ptr<SceneCalls> calls)
    : renderer_(target.renderer), calls_(std::move(calls)), layers_(target) {}

void WorldRenderer::showsLastFrame() {
    const SceneCalls::Frame& frame = calls_->lastFrame();
    // Hands the layers a frame that is already painted, without drawing it.
    layers_.shows(frame.base, frame.calls);
}

SDL_Rect WorldRenderer::draw(World& world, const ViewRect& view) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SceneCalls::Frame& frame = calls_->record(world, view, w, h);
    // The frame is a reference to what the recorder holds, so it is presented before endFrame().
    const SDL_Rect changed = layers_.present(frame.base, frame.calls);
    calls_->endFrame();
    return changed;
}

}  // namespace sip
