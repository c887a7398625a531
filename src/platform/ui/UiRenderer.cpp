/*
 * Builds a draw list from the world each frame and hands it to the OpenGL side, which is given
 * pointers to the atlas pixels owned here. A failed font load leaves an empty font texture.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/core/Log.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiGl.h"

namespace engine {

UiRenderer::UiRenderer(UiRendererOptions options) {
    font_ = UiFont::load(options.fontPath, &fontError_);
    if (!font_) log::error("UiRenderer", fontError_ + "; the UI is drawn without text");
    // Static because the texture record takes the vector's address and the upload comes later, on
    // the first draw.
    static const std::vector<uint8_t> kNoFont;
    gl_ = std::make_unique<UiGl>(
        UiGl::Texture{atlas_.width(), atlas_.height(), &atlas_.pixels()},
        font_ ? UiGl::Texture{font_->atlasWidth(), font_->atlasHeight(), &font_->atlas()}
              : UiGl::Texture{0, 0, &kNoFont});
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::draw(World& world, int fbWidth, int fbHeight) {
    list_.clear();
    buildUiDrawList(world, fbWidth, fbHeight, {atlas_, font(), events_}, list_);
    submit(list_, fbWidth, fbHeight);
}

void UiRenderer::submit(const UiDrawList& list, int fbWidth, int fbHeight) {
    gl_->draw(list, fbWidth, fbHeight);
}

}  // namespace engine
