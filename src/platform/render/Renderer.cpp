/*
 * Draws a world with OpenGL: instanced primitive shapes lit by one sun with a shadow map, then the
 * sky and a full-screen flash. create() compiles the shaders and builds the shape buffers, and
 * needs a current GL context. render() sorts the cameras, has builder_ fill one draw list, and
 * hands it to drawCamera() for each camera. There the list is culled and packed into a shared
 * instance buffer, the shadow map is redrawn when due, and the visible instances are drawn pattern
 * by pattern. GL state carries over between these steps, so their order matters.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlShader.h"
#include "platform/render/Material.h"
#include "platform/render/ScreenFeedback.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Shown where no camera draws. clearOnly() also lays it down at the start of each render(), so it
// remains visible behind a first camera that clears depth alone.
const Color kNoCameraColor{0.04f, 0.04f, 0.06f, 1};

// Value noise from a cheap arithmetic hash (no trigonometry, which the software rasteriser
// pays dearly for), shared by the surface patterns and the clouds.
const char* const kNoise = R"(
float hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x),
               mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
)";

// Locations 0 and 1 advance per vertex and 2 to 7 per instance, and must match the attribute setup
// in create() and Gpu::draw(). With an x scale of 2, s2.x is 4, so a normal's x is divided by 4
// and then multiplied by 2, giving the half that an inverse transpose would. vLocal is the
// object-space position in metres, which the patterns measure against vSize.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vShadow;
flat out vec3 vLocalNormal;
flat out vec3 vSize;
out vec4 vColor;
flat out vec4 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Rotation times scale: dividing by the squared scale gives the inverse transpose.
    vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                   dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
    vSize = sqrt(s2);
    vLocal = aPosition * vSize;
    vLocalNormal = aNormal;
    vWorld = world.xyz;
    vec4 shadow = uShadowViewProj * world;
    vShadow = shadow.xyz / shadow.w * 0.5 + 0.5;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * world;
}
)";

// Patterns are computed from world or object-space metres, so nothing is loaded and a
// stretched box keeps its windows and planks at their real size.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vShadow;
flat in vec3 vLocalNormal;
flat in vec3 vSize;
in vec4 vColor;
flat in vec4 vParams;
uniform vec3 uLightDirection;
uniform vec3 uSunColor;
uniform float uAmbient;
uniform float uShadowStrength;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
out vec4 fragColor;

float band(float x, float a, float b) { return step(a, x) * (1.0 - step(b, x)); }

// Which program draws each pattern; the branches of other groups' patterns compile away.
const int kGroupOf[13] = int[13](0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5);

// rgb multiplies the colour; with a = 1 rgb replaces it (road markings, window glass).
vec4 pattern(int kind, vec3 n, vec2 offset) {
    vec3 an = abs(n);
    vec2 uv = an.y >= max(an.x, an.z) ? vWorld.xz : (an.x >= an.z ? vWorld.zy : vWorld.xy);
    vec2 uv4 = uv * 0.25 + offset;
    if (kGroupOf[1] == kGroup && kind == 1) return vec4(vec3(mix(0.72, 1.0, step(0.5, fract(uv4.x)))), 0);
    if (kGroupOf[2] == kGroup && kind == 2) return vec4(vec3(mix(0.68, 1.0, mod(floor(uv4.x) + floor(uv4.y), 2.0))), 0);
    if (kGroupOf[3] == kGroup && kind == 3) {
        float w = sin(uv4.x * 12.566 + sin(uv4.y * 6.283) * 1.7) * sin(uv4.y * 9.42 + uv4.x * 2.0);
        return vec4(vec3(0.82 + 0.18 * w + 0.25 * smoothstep(0.85, 1.0, w)), 0);
    }
    if (kGroupOf[4] == kGroup && kind == 4) {
        float t = fract(uv4.x * 2.0);
        float rut = band(t, 0.12, 0.28) + band(t, 0.72, 0.88);
        float tread = step(0.5, fract(uv4.y * 8.0));
        return vec4(vec3(1.0 - rut * (0.35 + 0.15 * tread)), 0);
    }
    if (kGroupOf[5] == kGroup && kind == 5) {  // grass with worn patches of dirt
        vec2 g = vWorld.xz;
        float patches = noise(g * 0.07);
        float tufts = noise(g * 0.9);
        float dirt = smoothstep(0.6, 0.72, patches);
        vec3 grass = vec3(0.84 + 0.2 * tufts);
        vec3 soil = mix(vColor.rgb * 0.8, vec3(0.42, 0.33, 0.22), 0.55) * (0.85 + 0.2 * tufts);
        return vec4(mix(vColor.rgb * grass, soil, dirt), 1);
    }
    if (kGroupOf[6] == kGroup && kind == 6) {  // asphalt along the object's z, with a dashed centre line and edges
        float across = vLocal.x / max(vSize.x, 0.01);
        float grain = 0.9 + 0.1 * noise(vWorld.xz * 3.0);
        float dash = band(abs(vLocal.x), 0.0, 0.12) * step(0.5, fract(vLocal.z / 6.0));
        float edge = band(abs(across), 0.42, 0.46);
        if (vLocalNormal.y > 0.5 && dash + edge > 0.5) return vec4(vec3(0.86, 0.84, 0.7), 1);
        return vec4(vec3(grain), 0);
    }
    if (kGroupOf[7] == kGroup && kind == 7) {  // paving slabs
        vec2 p = uv / 1.5;
        vec2 f = fract(p);
        float joint = max(band(f.x, 0.0, 0.05), band(f.y, 0.0, 0.05));
        return vec4(vec3((0.9 + 0.1 * hash(floor(p))) * (1.0 - 0.3 * joint)), 0);
    }
    if (kGroupOf[8] == kGroup && kind == 8) {  // walls with rows of windows, and a gravel roof
        if (vLocalNormal.y > 0.5) {
            vec2 r = vLocal.xz;
            float rim = step(min(vSize.x, vSize.z) * 0.5 - 0.6,
                             max(abs(r.x) - (vSize.x - vSize.z) * 0.5 * step(vSize.z, vSize.x),
                                 abs(r.y) - (vSize.z - vSize.x) * 0.5 * step(vSize.x, vSize.z)));
            return vec4(vec3(0.62 + 0.1 * noise(vWorld.xz * 5.0)) * (1.0 - 0.25 * rim), 0);
        }
        float u = abs(vLocalNormal.x) > 0.5 ? vLocal.z : vLocal.x;
        float h = vLocal.y + vSize.y * 0.5;
        float cell = fract(u / 3.0 + 0.5);
        float floorT = fract(h / 3.2);
        bool window = cell > 0.22 && cell < 0.78 && floorT > 0.3 && floorT < 0.82 &&
                      h > 2.5 && h < vSize.y - 0.8;
        if (window) {
            float lit = step(0.82, hash(floor(vec2(u / 3.0 + 0.5, h / 3.2)) + vLocalNormal.xz));
            return vec4(mix(vec3(0.16, 0.22, 0.3) + 0.18 * floorT, vec3(1.0, 0.85, 0.55), lit), 1);
        }
        float ledge = band(floorT, 0.0, 0.05);
        return vec4(vec3((0.92 + 0.08 * noise(vec2(u, h) * 2.0)) * (1.0 - 0.22 * ledge)), 0);
    }
    if (kGroupOf[9] == kGroup && kind == 9) {  // planks
        vec2 p = vec2(dot(vLocal.xz, vec2(1.0)), vLocal.y);
        float gap = band(fract(p.y * 2.5), 0.0, 0.07);
        float grain = 0.82 + 0.18 * noise(vec2(p.x * 0.6, p.y * 12.0));
        return vec4(vec3(grain * (1.0 - 0.45 * gap)), 0);
    }
    if (kGroupOf[10] == kGroup && kind == 10) {  // painted metal panels
        vec2 p = (an.y >= max(an.x, an.z) ? vLocal.xz : (an.x >= an.z ? vLocal.zy : vLocal.xy)) / 0.7;
        vec2 f = fract(p);
        float seam = max(band(f.x, 0.0, 0.03), band(f.y, 0.0, 0.03));
        return vec4(vec3((0.95 + 0.05 * noise(p * 9.0)) * (1.0 - 0.3 * seam)), 0);
    }
    if (kGroupOf[11] == kGroup && kind == 11) return vec4(vec3(0.75 + 0.25 * noise(vec2(vLocal.y * 6.0, atan(vLocal.z, vLocal.x) * 4.0))), 0);
    if (kGroupOf[12] == kGroup && kind == 12) return vec4(vec3(0.75 + 0.3 * noise(vWorld.xz * 2.5 + vWorld.y * 1.7)), 0);
    return vec4(1.0, 1.0, 1.0, 0.0);
}

float sunlight() {
    if (uShadows == 0 || vShadow.x <= 0.0 || vShadow.x >= 1.0 || vShadow.y <= 0.0 ||
        vShadow.y >= 1.0 || vShadow.z >= 1.0)
        return 1.0;
    // One filtered lookup compares four texels: soft edges at the cost of one sample.
    return texture(uShadowMap, vShadow);
}

void main() {
    vec3 color = vColor.rgb;
    if (vParams.w < 0.5) {
        vec3 n = normalize(vNormal);
        int kind = int(vParams.z + 0.5);
        vec4 p = pattern(kind, n, vParams.xy);
        color = p.a > 0.5 ? p.rgb : color * p.rgb;
        float facing = dot(n, -uLightDirection);
        float lit = facing > 0.0 ? sunlight() : 0.0;
        lit = 1.0 - uShadowStrength * (1.0 - lit);
        float diffuse = max(facing, 0.0) * lit;
        // Light from the sky side and bounced from the ground keep shaded sides readable.
        float sky = 0.75 + 0.25 * n.y;
        color = color * (uAmbient * sky + (1.0 - uAmbient) * diffuse * uSunColor);
        // Only metal and glass shine: a highlight costs every pixel it is computed for.
        if ((kGroup == kGroupOf[8] || kGroup == kGroupOf[10]) && (kind == 10 || kind == 8)) {
            vec3 view = normalize(uCameraPosition - vWorld);
            float shine = kind == 10 ? 0.35 : 0.5 * p.a;
            float h = max(dot(n, normalize(view - uLightDirection)), 0.0);
            h *= h;
            h *= h;
            h *= h;
            color += h * h * shine * lit * uSunColor;
        }
    }
    float d = length(vWorld - uCameraPosition);
    float fog = 1.0 - exp(-uFogDensity * d);
    fragColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), 1.0);
}
)";

// Uses the same attribute locations as the mesh shader, so the same vertex arrays serve both
// passes. Normals, colour and parameters are left out because only depth is written. Here
// uViewProj is the light's matrix, not the camera's.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Nothing to output: the shadow framebuffer has no colour attachment, and the rasteriser writes
// the depth by itself.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Vertices 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one triangle large enough to cover the
// whole screen, so no vertex buffer is needed. The flash program uses this shader too. Depth 1
// equals the cleared depth, which is why drawCamera() sets the depth test to GL_LEQUAL.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    // On the far plane: drawn after the world, only where the world left the sky.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// One flat colour for the whole screen. Its alpha takes effect only through the blending that
// render() turns on around the draw.
const char* const kFlashFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Needs the version line and kNoise put in front of it, as create() does. Each pixel's ray is the
// forward vector plus the right and up vectors scaled by the half extents. The three noise weights
// add up to 1, so f stays below 1: with a cloud cover of 0 the smoothstep starts at 1 and no cloud
// appears, while a cover of 1 ramps from 0 to 0.65. Below the horizon the colour reaches uBelow
// once dir.y falls to -1/6.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uHalfExtent;
uniform float uRotation;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uBelow;
uniform vec3 uSunTowards;
uniform vec3 uSunColor;
uniform float uCloudCover;
uniform vec3 uCloudColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uHalfExtent.x * uRight + vNdc.y * uHalfExtent.y * uUp);
    vec3 sky = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6))
                            : mix(uHorizon, uBelow, min(1.0, -dir.y * 6.0));
    float toSun = max(dot(dir, uSunTowards), 0.0);
    sky += uSunColor * (0.25 * pow(toSun, 8.0) + 0.35 * pow(toSun, 90.0));
    if (dir.y > 0.0) {
        // A cloud layer overhead, turning with the sky's rotation.
        float c = cos(uRotation), s = sin(uRotation);
        vec2 p = dir.xz / (dir.y + 0.12) * 1.4;
        p = vec2(c * p.x - s * p.y, s * p.x + c * p.y);
        float f = 0.55 * noise(p) + 0.3 * noise(p * 2.3 + 7.1) + 0.15 * noise(p * 5.1 + 3.7);
        float cover = smoothstep(1.0 - uCloudCover, 1.25 - uCloudCover * 0.6, f);
        cover *= smoothstep(0.0, 0.12, dir.y);
        vec3 cloud = uCloudColor * (0.82 + 0.18 * f) + uSunColor * 0.25 * pow(toSun, 6.0);
        sky = mix(sky, cloud, cover * 0.9);
    }
    sky = mix(sky, vec3(1.0, 0.98, 0.9), smoothstep(0.9990, 0.9995, toSun));
    fragColor = vec4(sky, 1.0);
}
)";

// Per instance: the model matrix, colour, then texture offset, pattern and glow.
struct InstanceData {
    // Sixteen floats, column after column: each column feeds one of the attributes iModel0 to
    // iModel3, and drawOrder() reads column c from element c * 4.
    float model[16];
    float color[4];
    float params[4];
};
// Gpu::draw() steps through this struct as six vec4 attributes, 16 bytes apart in a stride of 96.
// Padding or an extra field would shift what the shaders read, so the size is checked at compile
// time.
static_assert(sizeof(InstanceData) == 24 * sizeof(float));

// The sun's shadow covers a square this many metres across around what the camera looks at.
constexpr float kShadowHalfExtent = 40.0f;
// Texels on a side. Over the 80 m square this makes a texel 80 / 512 = 0.15625 m, the step
// shadowViewProj() snaps to. A larger map gives finer edges but costs more to fill.
constexpr int kShadowMapSize = 512;
// The sun's view is drawn every this many frames; in between the last one serves, looked
// up with the matrix it was drawn with, so moving shadows trail by at most a frame.
constexpr int64_t kShadowEvery = 2;
// Round shapes further than this (plus a few of their sizes) are drawn in coarse detail.
constexpr float kCoarseBeyond = 22.0f;

void setVec3(GLint location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
void setColor(GLint location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// Flattens a draw instance into the layout the vertex shader reads. The pattern number travels as
// a float, and the fragment shader adds 0.5 before truncating to get the integer back. A glow of 1
// makes that shader skip pattern, lighting and shadow, leaving the plain colour with fog.
InstanceData packed(const DrawInstance& d) {
    InstanceData data{};
    std::copy(d.model.m.begin(), d.model.m.end(), data.model);
    data.color[0] = d.color.r;
    data.color[1] = d.color.g;
    data.color[2] = d.color.b;
    data.color[3] = d.color.a;
    data.params[0] = d.textureOffset.x;
    data.params[1] = d.textureOffset.y;
    data.params[2] = static_cast<float>(d.pattern);
    data.params[3] = d.glow ? 1.0f : 0.0f;
    return data;
}

// Picks the first enabled environment in the order the world lists them; further ones have no
// effect. The result is a reference to the world's own object or to the shared default, so use it
// within the frame rather than keeping it.
const Environment& environmentOf(World& world) {
    static const Environment kClearDay;
    for (Environment* e : world.findObjectsOfType<Environment>()) {
        if (e->enabled()) return *e;
    }
    // With no enabled environment the default-constructed values apply, so the drawing code never
    // has to handle a missing one.
    return kClearDay;
}

// The light's view of the square of ground around `focus`, snapped to whole shadow-map
// texels so the shadows' edges hold still while the camera moves.
Mat4 shadowViewProj(Vec3 focus, Vec3 lightDirection) {
    // A look rotation needs an up vector that is not parallel to its direction. When the light is
    // almost vertical, with |y| above 0.99, world up would be nearly parallel, so forward takes
    // its place.
    const Quat rotation = Quat::lookRotation(
        lightDirection, std::abs(lightDirection.y) > 0.99f ? Vec3::forward() : Vec3::up());
    const Quat inverse = Quat::inverse(rotation);
    // The full width of the square over the map's size. It has to agree with the half extents
    // given to the orthographic matrix below, or the snapping would no longer land on whole
    // texels.
    const float texel = 2 * kShadowHalfExtent / kShadowMapSize;
    // The rounding is done in the light's own axes, where x and y run along the shadow map. An x
    // of 10.1 is 64.64 texels, rounds to 65 and becomes 10.15625. Depth is left unrounded because
    // it does not move the texel grid.
    Vec3 f = inverse * focus;
    f.x = std::round(f.x / texel) * texel;
    f.y = std::round(f.y / texel) * texel;
    constexpr float kDepth = 160.0f;
    // Backs the eye off 80 m against the light, so the focus lies in the middle of the 160 m depth
    // range and casters above the ground fall inside it as well.
    const Vec3 eye = rotation * f - lightDirection * (kDepth * 0.5f);
    return Mat4::orthographic(kShadowHalfExtent, kShadowHalfExtent, 0.5f, kDepth) *
           Mat4::view(eye, rotation);
}

}  // namespace

// Owns the GL objects along with the CPU-side scratch for filling the instance buffer. For each
// camera the sequence is clear staging, stage() the passes, upload() once, then draw(). The
// offsets in a Pass refer to the staging contents at that time, so clearing staging makes earlier
// passes meaningless.
struct Renderer::Gpu {
    // A vertex array of 0 means the shape was not built at this level of detail, and stage() tests
    // for exactly that.
    struct Shape {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    // Where one pass's instances of each detail, pattern and shape lie in the instance
    // buffer.
    struct Pass {
        // Indexed by detail, pattern and shape. The value is an instance index counted from the
        // start of the whole buffer, not from the start of the pass, so two passes can share one
        // upload.
        size_t first[2][kSurfacePatternCount][kPrimitiveCount] = {};
        size_t count[2][kSurfacePatternCount][kPrimitiveCount] = {};
        size_t total = 0;
    };
    // create() fills this by position from a braced list, so the order of these fields must stay
    // the same as the order of the names looked up there.
    struct MeshUniforms {
        GLint viewProj, shadowViewProj, lightDirection, sunColor, ambient, shadowStrength,
            cameraPosition, fogColor, fogDensity, shadowMap, shadows;
    };
    // A program per group of surface patterns: the software rasteriser runs every branch
    // of a shader for every pixel, so the costly patterns (grass, road, pavement, wall)
    // have one each and the cheap ones share; fewer programs start sooner.
    static constexpr int kGroups = 6;
    // Must hold the same numbers as kGroupOf in kMeshFragment. This copy chooses the program, the
    // shader's copy decides which branches that program keeps, and if they differ a pattern falls
    // through to plain white. Pattern 8, for example, is drawn by program 3, while patterns 9 to
    // 12 share program 5.
    static constexpr int kGroupOf[kSurfacePatternCount] = {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5};
    GLuint meshPrograms[kGroups] = {};
    MeshUniforms mesh[kGroups] = {};
    GLuint shadowProgram = 0;
    GLuint skyProgram = 0;
    GLuint flashProgram = 0;
    GLint flashColor = -1;
    GLuint skyVao = 0;
    GLuint instances = 0;
    GLuint shadowFramebuffer = 0;
    GLuint shadowMap = 0;
    // What the shadow map holds: the light's matrix, for which camera and sun, and how
    // many casters were drawn into it.
    Mat4 shadowMatrix;
    // Only compared with the current camera's address, never followed, so it does no harm if that
    // camera is gone. Starting at null forces the shadow map to be drawn the first time.
    const Camera* shadowCamera = nullptr;
    Vec3 shadowLight;
    // Remembered because a frame that reuses the map stages no casters, yet still has to know
    // whether the map holds anything.
    size_t shadowCasters = 0;
    // In bytes, and it only grows, so a busy scene's allocation is kept for the quieter frames
    // after it.
    size_t instanceCapacity = 0;
    // Full and coarse detail; shapes with one detail only have no coarse one.
    Shape shapes[2][kPrimitiveCount];
    // Scratch for stage(), a member so its memory is reused. The pointers refer into the draw list
    // and are meaningful only while one shape is being sorted.
    std::vector<std::pair<int, const DrawInstance*>> picks;
    // The CPU copy of the instance buffer for the camera being drawn. drawOrder() reads it after
    // the upload, so it must stay intact until the camera's draws are issued.
    std::vector<InstanceData> staging;

    GLint shadowViewProjOnly = -1;
    struct SkyUniforms {
        GLint forward, right, up, halfExtent, rotation, horizon, zenith, below, sunTowards,
            sunColor, cloudCover, cloudColor;
    } sky{};

    // Must run while the GL context is still current. Names still at 0 are ignored by the delete
    // calls, so a Gpu that create() abandoned halfway can be destroyed the same way.
    ~Gpu() {
        for (auto& detail : shapes)
            for (Shape& s : detail) {
                glDeleteVertexArrays(1, &s.vao);
                glDeleteBuffers(1, &s.vertices);
                glDeleteBuffers(1, &s.indices);
            }
        glDeleteBuffers(1, &instances);
        glDeleteVertexArrays(1, &skyVao);
        glDeleteFramebuffers(1, &shadowFramebuffer);
        glDeleteTextures(1, &shadowMap);
        for (GLuint program : meshPrograms) glDeleteProgram(program);
        glDeleteProgram(shadowProgram);
        glDeleteProgram(skyProgram);
        glDeleteProgram(flashProgram);
    }

    // Appends the instances `frustum` can see (only those casting shadows if `castersOnly`),
    // far ones (from `eye`) and shadow casters in coarse detail.
    Pass stage(const DrawList& list, const Frustum& frustum, bool castersOnly, Vec3 eye) {
        // Works shape by shape as a counting sort: pick and count, turn the counts into start
        // positions, then write each instance into its slot. Each shape's instances end up
        // contiguous, grouped by detail and then by pattern, which lets draw() cover them with few
        // calls.
        Pass pass;
        auto detailOf = [&](const DrawInstance& d) {
            if (castersOnly) return 1;
            const Vec3 centre = d.model.origin();
            // The squared length of the model's first column, that is, the x scale squared; it
            // stands for the instance's size. A scale of 1 switches to coarse beyond 22 + 6 = 28 m
            // and a scale of 5 beyond 52 m, so big shapes keep their smooth outline for longer.
            const float r2 =
                Vec3{d.model.at(0, 0), d.model.at(1, 0), d.model.at(2, 0)}.sqrMagnitude();
            const float reach = kCoarseBeyond + 6 * std::sqrt(r2);
            return (centre - eye).sqrMagnitude() > reach * reach ? 1 : 0;
        };
        std::vector<std::pair<int, const DrawInstance*>>& picked = picks;
        for (int s = 0; s < kPrimitiveCount; ++s) {
            const size_t start = staging.size();
            picked.clear();
            for (const DrawInstance& d : list.byShape[s]) {
                if (castersOnly && !d.castsShadow) continue;
                if (!frustum.instanceVisible(d.model)) continue;
                // Boxes and planes have no coarse mesh, so they stay at detail 0 even as shadow
                // casters. Without this check they would be counted under a vertex array that does
                // not exist.
                const int detail = shapes[1][s].vao ? detailOf(d) : 0;
                picked.emplace_back(detail, &d);
                ++pass.count[detail][static_cast<size_t>(d.pattern)][s];
            }
            // Running sum over detail and pattern. Starting at 10 with three full instances of
            // pattern 0, two full of pattern 5 and one coarse of pattern 0, the groups begin at
            // 10, 13 and 15. Unused patterns in between get a start too, with a count of 0.
            size_t at = start;
            size_t next[2][kSurfacePatternCount];
            for (int l = 0; l < 2; ++l) {
                for (int k = 0; k < kSurfacePatternCount; ++k) {
                    pass.first[l][k][s] = next[l][k] = at;
                    at += pass.count[l][k][s];
                }
            }
            staging.resize(at);
            // next holds the next free slot of each group and moves on with each write, so
            // instances keep their list order within a group. The resize above has already made
            // the room.
            for (const auto& [detail, d] : picked)
                staging[next[detail][static_cast<size_t>(d->pattern)]++] = packed(*d);
            pass.total += at - start;
        }
        return pass;
    }

    // Sends the staged instances of both passes in one go. It has to come after the last stage()
    // for a camera and before its first draw(). With nothing staged it still reserves room for one
    // instance, so the buffer never has zero size.
    void upload() {
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        const size_t bytes = std::max<size_t>(1, staging.size()) * sizeof(InstanceData);
        // Orphan last frame's storage (or grow it) so the upload does not wait for its draws.
        if (bytes > instanceCapacity) instanceCapacity = bytes * 3 / 2;
        // Passing no data gives the buffer fresh storage at full capacity. Growth leaves half as
        // much again: 1000 instances need 96,000 bytes and reserve 144,000, enough for 1500 before
        // the next increase.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(staging.size() * sizeof(InstanceData)),
                        staging.data());
    }

    // The patterns a pass uses, those whose largest instance is smallest first: the ground
    // comes last, so the depth test spares it the pixels everything else covers.
    std::vector<int> drawOrder(const Pass& pass) const {
        std::vector<std::pair<float, int>> order;
        for (int k = 0; k < kSurfacePatternCount; ++k) {
            // Stays negative when no instance uses the pattern, which is how unused patterns are
            // left out of the order below.
            float largest = -1;
            for (int l = 0; l < 2; ++l) {
                for (int s = 0; s < kPrimitiveCount; ++s) {
                    for (size_t i = 0; i < pass.count[l][k][s]; ++i) {
                        const float* m = staging[pass.first[l][k][s] + i].model;
                        // Squared length of one column, hence one axis's scale squared. The
                        // product of the three is the squared volume, which sorts like the volume
                        // without a square root: a 2 by 3 by 4 box gives 4 * 9 * 16 = 576.
                        auto len2 = [&](int c) {
                            return m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] +
                                   m[c * 4 + 2] * m[c * 4 + 2];
                        };
                        largest = std::max(largest, len2(0) * len2(1) * len2(2));
                    }
                }
            }
            if (largest >= 0) order.emplace_back(largest, k);
        }
        std::sort(order.begin(), order.end());
        std::vector<int> patterns;
        for (const auto& [size, k] : order) patterns.push_back(k);
        return patterns;
    }

    // Draws the pass's instances of one pattern, or of every pattern with pattern < 0.
    void draw(const Pass& pass, int pattern) {
        // glVertexAttribPointer records whichever array buffer is bound when it is called, so the
        // instance buffer must be bound before the loop sets its pointers.
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        for (int l = 0; l < 2; ++l) {
            for (int s = 0; s < kPrimitiveCount; ++s) {
                const int from = pattern < 0 ? 0 : pattern;
                const int to = pattern < 0 ? kSurfacePatternCount : pattern + 1;
                // A shape's patterns lie one after the other, so every pattern is one draw.
                const size_t first = pass.first[l][from][s];
                size_t count = 0;
                for (int k = from; k < to; ++k) count += pass.count[l][k][s];
                // Besides saving calls, this keeps the missing coarse box and plane from being
                // drawn, since stage() never counts instances for them.
                if (count == 0) continue;
                const Shape& shape = shapes[l][s];
                glBindVertexArray(shape.vao);
                // OpenGL 3.3 instanced draws take no starting instance, so the attribute pointers
                // are moved instead. With first = 10 the base is 960 bytes, and the colour,
                // attribute 6, starts at 960 + 64 = 1024. The pointers are part of the vertex
                // array and are therefore set again for each draw.
                const size_t base = first * sizeof(InstanceData);
                for (GLuint a = 0; a < 6; ++a) {
                    glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                          reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
                }
                glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(count));
            }
        }
    }
};
Renderer::Renderer() : builder_(models_), gpu_(std::make_unique<Gpu>()) {}

// Defined here rather than in the header because destroying gpu_ needs the complete Gpu type.
Renderer::~Renderer() = default;

// Returns null on failure, and whatever was made by then is released with the half-built renderer.
// error must point to a string, since the failure paths here write to it directly. Faults in the
// model directory are logged and do not make creation fail.
std::unique_ptr<Renderer> Renderer::create(const std::filesystem::path& modelDirectory,
                                           std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    Gpu& g = *r->gpu_;
    for (int k = 0; k < Gpu::kGroups; ++k) {
        // The version line has to come first in a GLSL source, and kGroup must be declared before
        // the code that tests it. The same fragment source thus yields six programs that differ in
        // a single constant.
        const std::string fragment = "#version 330 core\nconst int kGroup = " + std::to_string(k) +
                                     ";\n" + kNoise + kMeshFragment;
        g.meshPrograms[k] = linkShaderProgram(kMeshVertex, fragment.c_str(), error);
        if (!g.meshPrograms[k]) return nullptr;
        auto mesh = [&](const char* name) { return glGetUniformLocation(g.meshPrograms[k], name); };
        // In the field order of MeshUniforms. A uniform the linker has dropped yields -1, and
        // glUniform calls ignore that location.
        g.mesh[k] = {mesh("uViewProj"),       mesh("uShadowViewProj"), mesh("uLightDirection"),
                     mesh("uSunColor"),       mesh("uAmbient"),        mesh("uShadowStrength"),
                     mesh("uCameraPosition"), mesh("uFogColor"),       mesh("uFogDensity"),
                     mesh("uShadowMap"),      mesh("uShadows")};
    }
    g.shadowProgram = linkShaderProgram(kShadowVertex, kShadowFragment, error);
    if (!g.shadowProgram) return nullptr;
    const std::string skyFragment = std::string("#version 330 core\n") + kNoise + kSkyFragment;
    g.skyProgram = linkShaderProgram(kSkyVertex, skyFragment.c_str(), error);
    if (!g.skyProgram) return nullptr;
    g.flashProgram = linkShaderProgram(kSkyVertex, kFlashFragment, error);
    if (!g.flashProgram) return nullptr;
    g.flashColor = glGetUniformLocation(g.flashProgram, "uColor");
    g.shadowViewProjOnly = glGetUniformLocation(g.shadowProgram, "uViewProj");
    auto sky = [&](const char* name) { return glGetUniformLocation(g.skyProgram, name); };
    g.sky = {sky("uForward"),    sky("uRight"),    sky("uUp"),         sky("uHalfExtent"),
             sky("uRotation"),   sky("uHorizon"),  sky("uZenith"),     sky("uBelow"),
             sky("uSunTowards"), sky("uSunColor"), sky("uCloudCover"), sky("uCloudColor")};
    // Has no attributes, since the sky and flash triangle comes from gl_VertexID, but a core
    // profile still requires a bound vertex array to draw.
    glGenVertexArrays(1, &g.skyVao);
    glGenBuffers(1, &g.instances);

    // One depth map for the sun, compared in the lookup so its edges come filtered.
    glGenTextures(1, &g.shadowMap);
    glBindTexture(GL_TEXTURE_2D, g.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // The texture has a single level, and the default minifying filter expects mipmaps, so the
    // filter must be set for the texture to be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Required by the shader's sampler2DShadow: a lookup then returns the result of comparing
    // depths instead of the stored depth. With GL_LEQUAL a point counts as lit when it is no
    // further from the sun than what the map holds.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &g.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowMap, 0);
    // These settings belong to the bound framebuffer, so they have to be made before switching
    // back to 0. With only a depth attachment there is no colour buffer to draw to or read from.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool shadowsReady = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!shadowsReady) {
        *error = "the shadow map's framebuffer is incomplete";
        return nullptr;
    }

    // Runs through the shapes twice, first in full detail and then coarse. For example, j = 8
    // gives i = 2, the coarse cylinder. The shapes skipped below keep a vertex array of 0.
    for (int j = 0; j < 2 * kPrimitiveCount; ++j) {
        const int i = j % kPrimitiveCount;
        const auto shape = static_cast<Primitive>(i);
        const bool coarse = j >= kPrimitiveCount;
        // Boxes and planes have nothing to leave out.
        if (coarse && (shape == Primitive::Box || shape == Primitive::Plane)) continue;
        const MeshData data =
            buildPrimitive(shape, coarse ? PrimitiveDetail::Coarse : PrimitiveDetail::Full);
        Gpu::Shape& s = g.shapes[coarse ? 1 : 0][i];
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vertices);
        glGenBuffers(1, &s.indices);
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        // The index buffer binding is stored in the vertex array, so this must happen while s.vao
        // is bound. That is why draw() only needs to bind the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        s.indexCount = static_cast<GLsizei>(data.indices.size());
        // Enables the instance attributes and makes them advance once per instance. Their pointers
        // are left unset until draw() knows where the instances lie.
        for (GLuint a = 2; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    // GL keeps an error flag until it is read, so one check here covers the calls above it. It
    // would also report an error left pending from before create().
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        *error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
        return nullptr;
    }

    std::vector<std::string> faults;
    r->models_.loadDirectory(modelDirectory, &faults);
    for (const std::string& f : faults)
        log::error("Renderer", f + "; its meshes are drawn as boxes");
    return r;
}

// Clears the whole target to the dark colour and resets depth. The depth part works only while
// depth writes are on, which is why drawCamera() restores the depth mask after the sky.
void Renderer::clearOnly(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one frame. The draw list and the shake are computed once and shared, while culling and
// staging are repeated per camera. The screen is cleared before the early return, so a world
// without a camera still gives a defined picture.
void Renderer::render(World& world, int width, int height) {
    std::vector<const Camera*> cameras;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    }
    // Lower depths draw first and higher ones over them. The stable sort keeps cameras of equal
    // depth in the order the world lists them, so they do not swap places from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // A form switch hides one form's camera before it shows the next: the view stays where
    // the last camera left it rather than going black. Once that camera is gone (another
    // scene), no camera means the dark clear.
    if (cameras.empty()) {
        if (const Camera* held = heldCamera_.get()) cameras.push_back(held);
    } else {
        // Remembers the camera drawn last, the topmost one. The cast only undoes the const added
        // by the cameras vector.
        heldCamera_ = const_cast<Camera*>(cameras.back());
    }
    clearOnly(width, height);
    lastInstances_ = 0;
    lastDrawn_ = 0;
    // Also protects drawCamera(), which divides by the height to get the aspect ratio.
    if (cameras.empty() || width <= 0 || height <= 0) return;

    builder_.build(world, list_);
    lastInstances_ = list_.size();
    // Counts only frames that get as far as drawing; drawCamera() uses it to decide when the
    // shadow map is due.
    ++frames_;

    const Environment& environment = environmentOf(world);
    const Material& sky = Material::sky(world);
    const float skyRotation = sky.getFloat("_Rotation") * kPi / 180.0f;
    // Explosions and stomps shake the view of whoever is near them.
    ScreenFeedback& feedback = ScreenFeedback::of(world);
    const double now = world.time().unscaledTimePrecise();
    // Distance is judged from the topmost camera, and the resulting offset is applied to every
    // camera of the frame. New shakes are handed over before shakeAt() is asked, with the same
    // time, so this frame's offset can already include them.
    for (const DrawList::Shake& s : list_.shakes)
        feedback.shakeFrom(s.at, cameras.back()->transform().position(), s.metres, s.seconds, now);
    const Vec3 shake = feedback.shakeAt(now);
    for (const Camera* camera : cameras)
        drawCamera(*camera, environment, shake, width, height, skyRotation);
    if (const Color flash = feedback.flashAt(now); flash.a > 0) {
        Gpu& g = *gpu_;
        // The triangle lies on the far plane and winds counter-clockwise, which counts as a back
        // face here, so depth testing and culling would each remove it. drawCamera() turns both on
        // again for the next frame.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(g.flashProgram);
        glUniform4f(g.flashColor, flash.r, flash.g, flash.b, std::clamp(flash.a, 0.0f, 1.0f));
        glBindVertexArray(g.skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // drawCamera() does not set blending itself, so leaving it on would blend the next frame's
        // meshes and sky.
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

void Renderer::drawCamera(const Camera& camera, const Environment& environment, Vec3 shake,
                          int width, int height, float skyRotation) {
    Gpu& g = *gpu_;
    const Transform& t = camera.transform();
    // Moves the eye sideways and up along the camera's own axes; shake.z is not used. The camera's
    // transform is left alone, so nothing builds up from frame to frame.
    const Vec3 eye = t.position() + t.right() * shake.x + t.up() * shake.y;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Keeps the projection defined whatever the camera holds: near stays above 0, far stays beyond
    // near, and the field of view stays short of 180 degrees, where its tangent has no limit.
    const float nearPlane = std::max(0.01f, camera.nearClipPlane);
    const float farPlane = std::max(nearPlane + 0.01f, camera.farClipPlane);
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    const Mat4 projection = Mat4::perspective(fov, aspect, nearPlane, farPlane);
    const Mat4 view = Mat4::view(eye, t.rotation());
    const Mat4 viewProj = projection * view;
    Vec3 light = environment.sunDirection.normalized();
    if (light.sqrMagnitude() == 0) light = Vec3{0, -1, 0};

    // The shadow square sits on the ground ahead of the camera, where the action is.
    const bool redrawShadow =
        frames_ % kShadowEvery == 0 || g.shadowCamera != &camera || g.shadowLight != light;
    // The map remembers a single camera. With two active cameras each finds the other's map, so
    // both redraw it every frame and the saving applies to a lone camera.
    if (redrawShadow) {
        // The forward direction is flattened to the ground before stepping 24 m ahead, so tilting
        // the camera up or down does not pull the shadow square nearer.
        const Vec3 ahead = t.forward();
        const Vec3 focus =
            eye + Vec3{ahead.x, 0, ahead.z}.normalized() * (kShadowHalfExtent * 0.6f);
        g.shadowMatrix = shadowViewProj({focus.x, 0, focus.z}, light);
        g.shadowCamera = &camera;
        g.shadowLight = light;
    }
    const Mat4& lightViewProj = g.shadowMatrix;

    // Both passes go into one staging array and one upload. On a frame that reuses the map the
    // caster pass is empty. The caster frustum comes from the light, so objects behind the camera
    // can still throw shadows into view.
    g.staging.clear();
    const Gpu::Pass casters =
        redrawShadow ? g.stage(list_, Frustum::of(lightViewProj), true, eye) : Gpu::Pass{};
    const Gpu::Pass seen = g.stage(list_, Frustum::of(viewProj), false, eye);
    g.upload();
    // Adds up over the cameras of a frame; shadow casters are not counted.
    lastDrawn_ += seen.total;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // The view mirrors Z (the engine's frame is left-handed), which turns outward faces
    // clockwise on screen.
    glFrontFace(GL_CW);

    // The sun's depth, drawing back faces so lit faces do not shadow themselves; none
    // when nothing casts a shadow (menus, the splash).
    if (redrawShadow) {
        // The map is cleared even without casters, and the count of 0 later switches the lookups
        // off.
        g.shadowCasters = casters.total;
        glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFramebuffer);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        if (casters.total > 0) {
            glCullFace(GL_FRONT);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes the stored depth slightly away from the sun, more on surfaces steep to the
            // light, so that rounding in the map does not speckle surfaces with their own shadow.
            glPolygonOffset(1.5f, 2.0f);
            glUseProgram(g.shadowProgram);
            glUniformMatrix4fv(g.shadowViewProjOnly, 1, GL_FALSE, lightViewProj.m.data());
            g.draw(casters, -1);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        // Back to the window's framebuffer and size; otherwise the camera's picture would go into
        // the 512 texel depth map.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }
    const size_t casterCount = g.shadowCasters;

    // Distant objects fade into what lies behind them: the horizon colour by default, or the
    // background colour when the camera clears to one.
    Color fogColor = environment.skyHorizon;
    // The skybox case leaves the colour alone because the sky later fills the pixels the world
    // leaves open. DepthOnly keeps the earlier cameras' picture and draws on top of it.
    switch (camera.clearFlags) {
        case Camera::ClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            fogColor = c;
            break;
        }
        case Camera::ClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
    }

    // The shadow pass may have left front faces culled, so this must be set before the visible
    // meshes are drawn.
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.shadowMap);
    // Uniforms belong to a program, and patterns in one group share it, so they may be set again
    // with equal values. This keeps the loop free of any tracking of what was set before.
    for (int k : g.drawOrder(seen)) {
        const int group = Gpu::kGroupOf[k];
        const Gpu::MeshUniforms& u = g.mesh[group];
        glUseProgram(g.meshPrograms[group]);
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m.data());
        glUniformMatrix4fv(u.shadowViewProj, 1, GL_FALSE, lightViewProj.m.data());
        setVec3(u.lightDirection, light);
        setColor(u.sunColor, environment.sunColor);
        glUniform1f(u.ambient, std::clamp(environment.ambient, 0.0f, 1.0f));
        glUniform1f(u.shadowStrength, std::clamp(environment.shadowStrength, 0.0f, 1.0f));
        setVec3(u.cameraPosition, eye);
        setColor(u.fogColor, fogColor);
        glUniform1f(u.fogDensity, std::max(0.0f, environment.fogDensity));
        glUniform1i(u.shadowMap, 0);
        // With 0 the shader's sunlight() returns full light without touching the map.
        glUniform1i(u.shadows, casterCount > 0 ? 1 : 0);
        g.draw(seen, k);
    }
    if (camera.clearFlags == Camera::ClearFlags::Skybox) {
        // Uses the clamped field of view, so the sky's rays match the projection. At 60 degrees
        // halfY is tan 30 = 0.577, and on a 16:9 screen the horizontal extent is about 1.03.
        const float halfY = std::tan(fov * 0.5f * kPi / 180.0f);
        glDisable(GL_CULL_FACE);
        // The sky is only a backdrop and leaves the depth buffer as the world wrote it. Writes
        // must be turned on again afterwards, because glClear obeys the mask and the next depth
        // clear would otherwise do nothing.
        glDepthMask(GL_FALSE);
        glUseProgram(g.skyProgram);
        setVec3(g.sky.forward, t.forward());
        setVec3(g.sky.right, t.right());
        setVec3(g.sky.up, t.up());
        glUniform2f(g.sky.halfExtent, halfY * aspect, halfY);
        glUniform1f(g.sky.rotation, skyRotation);
        setColor(g.sky.horizon, environment.skyHorizon);
        setColor(g.sky.zenith, environment.skyZenith);
        setColor(g.sky.below, environment.skyBelow);
        // The light vector points from the sun to the scene, while the shader wants the direction
        // towards the sun.
        setVec3(g.sky.sunTowards, -1.0f * light);
        setColor(g.sky.sunColor, environment.sunColor);
        glUniform1f(g.sky.cloudCover, std::clamp(environment.cloudCover, 0.0f, 1.0f));
        setColor(g.sky.cloudColor, environment.cloudColor);
        glBindVertexArray(g.skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }
}

// Blocks until the GL commands issued so far have completed.
void Renderer::finish() const {
    glFinish();
}

// Returns tightly packed RGBA, four bytes a pixel, top row first. It reads from the currently
// bound framebuffer, so call it after render(), which leaves the window's framebuffer bound once a
// camera has been drawn.
std::vector<uint8_t> Renderer::readPixels(int width, int height) const {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL delivers the bottom row first, so the rows are copied in reverse: with a height of 3,
    // output row 0 comes from row 2. A height of 0 copies nothing and gives an empty result.
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    out.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return out;
}

}  // namespace engine
