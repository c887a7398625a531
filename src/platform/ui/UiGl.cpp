/*
 * Draws a finished UI vertex list over the framebuffer, with one vertex upload a frame and one
 * draw call a batch. The first draw that has something to show builds the program, the vertex
 * array and both textures through init; a failure there is remembered and not retried. draw then
 * notes the caller's state, sets its own, picks texture and shader mode for each batch, and writes
 * the noted state back.
 */
#include "platform/ui/UiGl.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlShader.h"
#include "platform/ui/UiDrawList.h"

namespace engine {
namespace {

// Maps framebuffer pixels to clip space: x = 400 on an 800 pixel screen gives 0, the middle. Both
// spaces have y up, so nothing is flipped.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0 samples colours; mode 1 turns the font's distance field into coverage, with an
// edge a screen pixel wide at whatever size the text is drawn; mode 2 moves that edge
// outwards by three pixels of the bake size, for the halo behind a text.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    if (uMode == 0) {
        fragColor = texture(uTexture, vUv) * vColor;
    } else {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.7, 1e-4);
        float edge = uMode == 2 ? 0.2 : 0.5;
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(edge - w, edge + w, d));
    }
}
)";

GLuint makeTexture(const UiGl::Texture& t, bool rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. The default alignment of 4 would expect a one-byte atlas 30 texels
    // wide to have 32 bytes a row, and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t> blank(rgba ? 4 : 1, 0);
    // A source without pixels becomes a single zero texel, so the texture can still be sampled:
    // sprites come out fully transparent, and a distance of 0 lies below both text edges.
    const bool empty = !t.pixels || t.pixels->empty() || t.width <= 0 || t.height <= 0;
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, empty ? 1 : t.width,
                 empty ? 1 : t.height, 0, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                 empty ? blank.data() : t.pixels->data());
    // The default minifying filter wants mipmaps; only level 0 is uploaded, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

// Only the descriptors are copied. The pixel vectors they point to must stay alive until the first
// successful draw has uploaded them.
UiGl::UiGl(Texture sprites, Texture font) : spriteSource_(sprites), fontSource_(font) {}

UiGl::~UiGl() {
    // Without a successful init there are no buffers or textures to free, and no GL call is made,
    // so an object that never drew needs no context here.
    if (!ready_) return;
    glDeleteTextures(1, &spriteTexture_);
    glDeleteTextures(1, &fontTexture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

bool UiGl::init() {
    std::string error;
    // Linking comes first because it is the one step that can return false; at that point no
    // buffer or texture exists yet.
    program_ = linkShaderProgram(kVertexShader, kFragmentShader, &error);
    if (!program_) {
        log::error("UiRenderer", "UI shader: " + error);
        return false;
    }
    screenUniform_ = glGetUniformLocation(program_, "uScreen");
    modeUniform_ = glGetUniformLocation(program_, "uMode");
    textureUniform_ = glGetUniformLocation(program_, "uTexture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call into the vertex
    // array, so both must be bound before the attributes are described. Indices 0, 1 and 2 match
    // the layout locations in the vertex shader.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    spriteTexture_ = makeTexture(spriteSource_, true);
    fontTexture_ = makeTexture(fontSource_, false);
    return true;
}

void UiGl::draw(const UiDrawList& list, int fbWidth, int fbHeight) {
    // An empty list returns before init, so GL resources are not made until something is to be
    // shown.
    if (failed_ || list.vertices().empty() || fbWidth <= 0 || fbHeight <= 0) return;
    if (!ready_) {
        ready_ = init();
        if (!ready_) {
            failed_ = true;  // said once; the game goes on without its UI drawn
            return;
        }
    }
    GLint program = 0, vao = 0, activeTexture = 0, texture = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    // The texture binding query answers for the active unit, so unit 0 is selected first, after
    // the caller's own unit has been noted.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);

    // The triangles all lie at z = 0 and their order in the list decides what is on top, so a
    // depth test or culling by winding could drop some.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are not premultiplied. Alpha has its own source factor of ONE so that coverage adds
    // up: 0.5 over 0.5 gives 0.75, where SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, fbWidth, fbHeight);
    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(fbWidth), static_cast<float>(fbHeight));
    glUniform1i(textureUniform_, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The whole list goes up at once into fresh storage, so its size may change from frame to
    // frame; batches then pick their vertices by first and count.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    for (const UiBatch& batch : list.batches()) {
        // Halo and plain text share the font atlas and differ only in the shader mode, 2 against
        // 1.
        const bool font = batch.texture != UiTexture::Sprites;
        glBindTexture(GL_TEXTURE_2D, font ? fontTexture_ : spriteTexture_);
        glUniform1i(modeUniform_, batch.texture == UiTexture::FontHalo ? 2 : font ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
    }

    // The binding goes back while unit 0 is still active; switching units first would put it on
    // the caller's unit instead.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glActiveTexture(static_cast<GLenum>(activeTexture));
    glBindVertexArray(static_cast<GLuint>(vao));
    glUseProgram(static_cast<GLuint>(program));
    // Depth test and culling were switched off above, so only the on case needs work; blending was
    // switched on, so it is the reverse.
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                        static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
    if (!blend) glDisable(GL_BLEND);
}

}  // namespace engine
