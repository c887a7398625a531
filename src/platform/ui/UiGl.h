#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class UiDrawList;

// The GL side of UI drawing: one shader, one vertex buffer, the two atlas textures.
// Every call needs the caller's OpenGL 3.3 core context current; resources are made on
// the first draw and freed with the object (while that context is still current).
class UiGl {
  public:
    struct Texture {
        int width = 0;
        int height = 0;
        const std::vector<uint8_t>* pixels = nullptr;  // RGBA, or one byte a texel for fonts
    };

    UiGl(Texture sprites, Texture font);
    ~UiGl();
    UiGl(const UiGl&) = delete;
    UiGl& operator=(const UiGl&) = delete;

    // Draws the list over what is in the framebuffer; leaves depth testing, culling,
    // blending, the program, the vertex array and the bound texture as it found them.
    void draw(const UiDrawList& list, int fbWidth, int fbHeight);

  private:
    bool init();

    Texture spriteSource_;
    Texture fontSource_;
    bool ready_ = false;
    bool failed_ = false;
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned spriteTexture_ = 0;
    unsigned fontTexture_ = 0;
    int screenUniform_ = -1;
    int modeUniform_ = -1;
    int textureUniform_ = -1;
};

}  // namespace engine
