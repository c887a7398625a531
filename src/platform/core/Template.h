#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Registry.h"

namespace engine {

class GameObject;

// A named recipe that builds an object tree; `World::instantiate` runs it under a fresh
// root. Templates have no scene of their own.
using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
  public:
    void add(std::string name, TemplateBuilder builder) {
        builders_[std::move(name)] = std::move(builder);
    }
    bool has(std::string_view name) const { return builders_.count(std::string(name)) != 0; }
    const TemplateBuilder* find(std::string_view name) const {
        auto it = builders_.find(std::string(name));
        return it == builders_.end() ? nullptr : &it->second;
    }

  private:
    std::unordered_map<std::string, TemplateBuilder> builders_;
};

// A field that names a template, as a scene sets it.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

template <>
struct ValueTraits<TemplateRef> {
    static constexpr ValueKind kind = ValueKind::String;
    static std::string typeName() { return "Template"; }
    static Value toValue(const TemplateRef& v) { return v.name; }
    static std::optional<TemplateRef> fromValue(const Value& v) {
        if (auto* s = std::get_if<std::string>(&v)) return TemplateRef{*s};
        return std::nullopt;
    }
};

}  // namespace engine
