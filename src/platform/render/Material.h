#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/World.h"
#include "platform/math/Vec2.h"

namespace engine {

// A named set of shader inputs. Headless nothing draws it; it only carries the values the
// window would read.
class Material {
  public:
    std::string name;
    Vec2 mainTextureOffset;

    bool hasFloat(std::string_view property) const {
        return floats_.find(std::string(property)) != floats_.end();
    }
    // 0 for a property never set.
    float getFloat(std::string_view property) const {
        auto it = floats_.find(std::string(property));
        return it == floats_.end() ? 0.0f : it->second;
    }
    void setFloat(std::string_view property, float value) {
        floats_[std::string(property)] = value;
    }

    // The material the world's sky is drawn with, created on first use.
    static Material& sky(World& world) {
        struct Sky {
            Material material;
        };
        Sky* s = world.service<Sky>();
        if (!s) {
            s = &world.setService(std::make_unique<Sky>());
            s->material.name = "Sky";
        }
        return s->material;
    }

  private:
    std::unordered_map<std::string, float> floats_;
};

}  // namespace engine
