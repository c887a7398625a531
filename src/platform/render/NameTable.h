#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace engine {

// Finds `name` in a fixed table of names and values; false (and *out untouched) when it is
// not there.
template <typename T, size_t N>
bool lookUpName(const std::pair<std::string_view, T> (&table)[N], std::string_view name, T* out) {
    for (const auto& [n, value] : table) {
        if (n == name) {
            if (out) *out = value;
            return true;
        }
    }
    return false;
}

}  // namespace engine
