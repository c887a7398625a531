#pragma once

#include <any>
#include <functional>
#include <string>
#include <variant>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace engine {

class GameObject;
class Component;
struct RecordInfo;
struct Value;

// A list field seen through reflection: its length and its elements by index.
struct ListValue {
    std::function<size_t()> count;
    std::function<Value(size_t)> at;
};

// A value record (a plain struct registered with its fields) seen in place. The pointer is
// only good for the command or call that produced it.
struct RecordValue {
    const RecordInfo* info = nullptr;
    void* data = nullptr;
};

// Anything reflection can read, write or pass to an operation. `std::any` carries
// arguments of other types, such as a damage record sent with a message.
using ValueStorage =
    std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3, Quat, Color,
                 Ref<GameObject>, Ref<Component>, ListValue, RecordValue, std::any>;

struct Value : ValueStorage {
    using ValueStorage::ValueStorage;
    using ValueStorage::operator=;
    Value() = default;
    Value(const char* s) : ValueStorage(std::string(s)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(*this); }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(*this);
    }
    template <class T>
    const T& as() const {
        return std::get<T>(*this);
    }
};

// The value as the console prints it: ints in decimal, floats with up to 6 significant
// digits, true/false, strings as they are, vectors as (x, y, z), handles as the object's
// name or null.
std::string formatValue(const Value& value);
std::string formatFloat(float value);

}  // namespace engine
