#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/core/Value.h"

namespace engine {

class World;

// Strict parsers: the whole text must be the number; non-finite floats are refused, since a
// NaN stored in a field or preference would spread silently.
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseNumber(std::string_view text);
// true / false / 1 / 0.
std::optional<bool> parseBool(std::string_view text);

// The first object of that name in the loaded scenes (active scene first, inactive ones
// included), or null.
// Whether `object` is the one `name` means: its name, or "Parent/Child" naming it and the
// parents above it.
bool objectNamed(const GameObject& object, std::string_view name);
GameObject* findObjectByName(const World& world, std::string_view name);

// Text as a value of a field or parameter kind: numbers, true/false, strings, enums as
// ints, vectors as "(x, y, z)" or "x,y,z", object handles by object name or `null`, and
// component handles by the name of an object that has one (`typeName`); a parameter of
// any value (typeName "value") as an int, a float, true/false or else a string. Throws
// ConsoleError saying what was expected.
Value parseValueAs(const World& world, ValueKind kind, const std::string& typeName,
                   std::string_view text);

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
std::optional<CompareOp> parseCompareOp(std::string_view text);

// Whether `actual OP expected` holds. Numbers compare numerically (floats within 1e-4,
// relative or absolute, so values that print alike compare equal); vectors component by
// component; everything else by its printed text, with == and != only. Throws
// ConsoleError when `expected` does not fit or the operator does not apply.
bool compareValue(const Value& actual, CompareOp op, std::string_view expected);

}  // namespace engine
