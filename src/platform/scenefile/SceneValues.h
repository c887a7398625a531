#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/Value.h"

namespace engine {

// Scene files keep their keys in the order they were written: components are added and
// fields set in that order.
using SceneJson = nlohmann::ordered_json;

// What a value in a scene file has to be: a field's, a list element's or a parameter's type.
struct ValueType {
    ValueKind kind = ValueKind::None;
    std::string_view typeName;
    std::span<const std::string_view> enumNames;

    static ValueType of(const FieldInfo& field) {
        return {field.kind, field.typeName, field.enumNames};
    }
    static ValueType of(const ParamInfo& param) {
        return {param.kind, param.typeName, param.enumNames};
    }
};

// Reads a value that is neither a reference, a list nor a record, as `type` wants it:
// numbers, booleans, strings, enums by name or number, vectors as [x, y(, z)], rotations as
// Euler degrees [x, y, z] (or a quaternion [x, y, z, w]), colours as [r, g, b(, a)] or
// "#rrggbb(aa)". On a mismatch returns nothing and says what was expected in `error`.
std::optional<Value> readPlainValue(const SceneJson& json, const ValueType& type,
                                    std::string* error);

// A short rendering of a file value for messages.
std::string describeJson(const SceneJson& json);

// The candidate closest to `word` when it is close enough to be a likely misspelling;
// empty otherwise.
std::string closestName(std::string_view word, std::span<const std::string_view> candidates);
// " (did you mean 'x'?)" when a candidate is close, else empty.
std::string didYouMean(std::string_view word, std::span<const std::string_view> candidates);

}  // namespace engine
