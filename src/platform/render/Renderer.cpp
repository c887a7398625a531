#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShader.h"
#include "platform/render/Material.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where the sun light travels (down and across), and how the world is lit.
const Vec3 kLightDirection = Vec3{-0.35f, -1.0f, 0.45f}.normalized();
constexpr float kAmbient = 0.38f;
constexpr float kFogDensity = 0.0045f;
const Color kNoCameraColor{0.04f, 0.04f, 0.06f, 1};
const Color kSkyHorizon{0.72f, 0.82f, 0.93f, 1};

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
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out vec4 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Rotation times scale: dividing by the squared scale gives the inverse transpose.
    vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                   dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
    vWorld = world.xyz;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in vec4 vParams;
uniform vec3 uLightDirection;
uniform float uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

float band(float x, float a, float b) { return step(a, x) * (1.0 - step(b, x)); }

float pattern(int kind, vec3 n, vec2 offset) {
    vec3 an = abs(n);
    vec2 uv = an.y >= max(an.x, an.z) ? vWorld.xz : (an.x >= an.z ? vWorld.zy : vWorld.xy);
    uv = uv * 0.25 + offset;
    if (kind == 1) return mix(0.72, 1.0, step(0.5, fract(uv.x)));
    if (kind == 2) return mix(0.68, 1.0, mod(floor(uv.x) + floor(uv.y), 2.0));
    if (kind == 3) {
        float w = sin(uv.x * 12.566 + sin(uv.y * 6.283) * 1.7) * sin(uv.y * 9.42 + uv.x * 2.0);
        return 0.82 + 0.18 * w + 0.25 * smoothstep(0.85, 1.0, w);
    }
    if (kind == 4) {
        float t = fract(uv.x * 2.0);
        float rut = band(t, 0.12, 0.28) + band(t, 0.72, 0.88);
        float tread = step(0.5, fract(uv.y * 8.0));
        return 1.0 - rut * (0.35 + 0.15 * tread);
    }
    return 1.0;
}

void main() {
    vec3 color = vColor.rgb;
    if (vParams.w < 0.5) {
        vec3 n = normalize(vNormal);
        color *= pattern(int(vParams.z + 0.5), n, vParams.xy);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        color *= uAmbient + (1.0 - uAmbient) * diffuse;
    }
    float d = length(vWorld - uCameraPosition);
    float fog = 1.0 - exp(-uFogDensity * d);
    fragColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), 1.0);
}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uHalfExtent;
uniform float uRotation;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uHalfExtent.x * uRight + vNdc.y * uHalfExtent.y * uUp);
    vec3 zenith = vec3(0.20, 0.42, 0.82);
    vec3 ground = vec3(0.46, 0.48, 0.50);
    vec3 sky = dir.y >= 0.0 ? mix(uHorizon, zenith, pow(dir.y, 0.6))
                            : mix(uHorizon, ground, min(1.0, -dir.y * 6.0));
    // Cloud banks above the horizon turn with the sky's rotation.
    float az = atan(dir.z, dir.x) + uRotation;
    float c = 0.5 + 0.5 * sin(az * 5.0) * sin(az * 3.0 + 1.3) + 0.15 * sin(az * 17.0);
    float height = smoothstep(0.0, 0.05, dir.y) * (1.0 - smoothstep(0.12, 0.4, dir.y));
    sky = mix(sky, vec3(0.96, 0.97, 1.0), smoothstep(0.55, 0.85, c) * height * 0.8);
    fragColor = vec4(sky, 1.0);
}
)";

// Per instance: the model matrix, colour, then texture offset, pattern and glow.
struct InstanceData {
    float model[16];
    float color[4];
    float params[4];
};
static_assert(sizeof(InstanceData) == 24 * sizeof(float));

void setVec3(GLint location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
void setColor(GLint location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

struct Renderer::Gpu {
    struct Shape {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    GLuint meshProgram = 0;
    GLuint skyProgram = 0;
    GLuint skyVao = 0;
    GLuint instances = 0;
    size_t instanceCapacity = 0;
    Shape shapes[kPrimitiveCount];
    // Where each shape's instances start in the instance buffer this frame.
    size_t firstInstance[kPrimitiveCount] = {};
    std::vector<InstanceData> staging;

    struct MeshUniforms {
        GLint viewProj, lightDirection, ambient, cameraPosition, fogColor, fogDensity;
    } mesh{};
    struct SkyUniforms {
        GLint forward, right, up, halfExtent, rotation, horizon;
    } sky{};

    ~Gpu() {
        for (Shape& s : shapes) {
            glDeleteVertexArrays(1, &s.vao);
            glDeleteBuffers(1, &s.vertices);
            glDeleteBuffers(1, &s.indices);
        }
        glDeleteBuffers(1, &instances);
        glDeleteVertexArrays(1, &skyVao);
        glDeleteProgram(meshProgram);
        glDeleteProgram(skyProgram);
    }
};

Renderer::Renderer() : builder_(models_), gpu_(std::make_unique<Gpu>()) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const std::filesystem::path& modelDirectory,
                                           std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    Gpu& g = *r->gpu_;
    g.meshProgram = linkShaderProgram(kMeshVertex, kMeshFragment, error);
    if (!g.meshProgram) return nullptr;
    g.skyProgram = linkShaderProgram(kSkyVertex, kSkyFragment, error);
    if (!g.skyProgram) return nullptr;
    g.mesh = {glGetUniformLocation(g.meshProgram, "uViewProj"),
              glGetUniformLocation(g.meshProgram, "uLightDirection"),
              glGetUniformLocation(g.meshProgram, "uAmbient"),
              glGetUniformLocation(g.meshProgram, "uCameraPosition"),
              glGetUniformLocation(g.meshProgram, "uFogColor"),
              glGetUniformLocation(g.meshProgram, "uFogDensity")};
    g.sky = {glGetUniformLocation(g.skyProgram, "uForward"),
             glGetUniformLocation(g.skyProgram, "uRight"),
             glGetUniformLocation(g.skyProgram, "uUp"),
             glGetUniformLocation(g.skyProgram, "uHalfExtent"),
             glGetUniformLocation(g.skyProgram, "uRotation"),
             glGetUniformLocation(g.skyProgram, "uHorizon")};
    glGenVertexArrays(1, &g.skyVao);
    glGenBuffers(1, &g.instances);

    for (int i = 0; i < kPrimitiveCount; ++i) {
        const MeshData data = buildPrimitive(static_cast<Primitive>(i));
        Gpu::Shape& s = g.shapes[i];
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
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        s.indexCount = static_cast<GLsizei>(data.indices.size());
        for (GLuint a = 2; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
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

void Renderer::clearOnly(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::render(World& world, int width, int height) {
    std::vector<Camera*> cameras;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    clearOnly(width, height);
    lastInstances_ = 0;
    if (cameras.empty() || width <= 0 || height <= 0) return;

    builder_.build(world, list_);
    lastInstances_ = list_.size();

    // Upload every instance once; each camera draws from the same buffer.
    Gpu& g = *gpu_;
    g.staging.clear();
    g.staging.reserve(list_.size());
    for (int s = 0; s < kPrimitiveCount; ++s) {
        g.firstInstance[s] = g.staging.size();
        for (const DrawInstance& d : list_.byShape[s]) {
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
            g.staging.push_back(data);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
    const size_t bytes = std::max<size_t>(1, g.staging.size()) * sizeof(InstanceData);
    if (bytes > g.instanceCapacity) {
        g.instanceCapacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the upload does not wait for its draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(g.staging.size() * sizeof(InstanceData)),
                    g.staging.data());

    const Material& sky = Material::sky(world);
    const float skyRotation = sky.getFloat("_Rotation") * kPi / 180.0f;
    for (const Camera* camera : cameras) drawCamera(*camera, width, height, skyRotation);
    glBindVertexArray(0);
}

void Renderer::drawCamera(const Camera& camera, int width, int height, float skyRotation) {
    Gpu& g = *gpu_;
    const Transform& t = camera.transform();
    const Vec3 eye = t.position();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float nearPlane = std::max(0.01f, camera.nearClipPlane);
    const float farPlane = std::max(nearPlane + 0.01f, camera.farClipPlane);
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    const Mat4 projection = Mat4::perspective(fov, aspect, nearPlane, farPlane);
    const Mat4 view = Mat4::view(eye, t.rotation());
    const Mat4 viewProj = projection * view;

    Color fogColor = kSkyHorizon;
    switch (camera.clearFlags) {
        case Camera::ClearFlags::Skybox: {
            glClear(GL_DEPTH_BUFFER_BIT);
            const float halfY = std::tan(fov * 0.5f * kPi / 180.0f);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            glUseProgram(g.skyProgram);
            setVec3(g.sky.forward, t.forward());
            setVec3(g.sky.right, t.right());
            setVec3(g.sky.up, t.up());
            glUniform2f(g.sky.halfExtent, halfY * aspect, halfY);
            glUniform1f(g.sky.rotation, skyRotation);
            setColor(g.sky.horizon, kSkyHorizon);
            glBindVertexArray(g.skyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDepthMask(GL_TRUE);
            break;
        }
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

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors Z (the engine's frame is left-handed), which turns outward faces
    // clockwise on screen.
    glFrontFace(GL_CW);
    glUseProgram(g.meshProgram);
    glUniformMatrix4fv(g.mesh.viewProj, 1, GL_FALSE, viewProj.m.data());
    setVec3(g.mesh.lightDirection, kLightDirection);
    glUniform1f(g.mesh.ambient, kAmbient);
    setVec3(g.mesh.cameraPosition, eye);
    setColor(g.mesh.fogColor, fogColor);
    glUniform1f(g.mesh.fogDensity, kFogDensity);

    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
    for (int s = 0; s < kPrimitiveCount; ++s) {
        const size_t count = list_.byShape[s].size();
        if (count == 0) continue;
        const Gpu::Shape& shape = g.shapes[s];
        glBindVertexArray(shape.vao);
        const size_t base = g.firstInstance[s] * sizeof(InstanceData);
        for (GLuint a = 0; a < 6; ++a) {
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
        }
        glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
    }
}

void Renderer::finish() const {
    glFinish();
}

std::vector<uint8_t> Renderer::readPixels(int width, int height) const {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    out.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return out;
}

}  // namespace engine
