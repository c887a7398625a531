/*
 * Turns a texture name into its SurfacePattern by looking it up in one fixed table.
 */
#include "platform/render/SurfacePattern.h"

#include "platform/render/NameTable.h"

#include <utility>

namespace engine {

bool surfacePatternNamed(std::string_view name, SurfacePattern* out) {
    // Only names in this table can be found, so a new enumerator needs a row here as well as a
    // higher kSurfacePatternCount in the header.
    static constexpr std::pair<std::string_view, SurfacePattern> kNames[] = {
        {"", SurfacePattern::None},           {"stripes", SurfacePattern::Stripes},
        {"checker", SurfacePattern::Checker}, {"water", SurfacePattern::Water},
        {"tracks", SurfacePattern::Tracks},   {"grass", SurfacePattern::Grass},
        {"road", SurfacePattern::Road},       {"pavement", SurfacePattern::Pavement},
        {"wall", SurfacePattern::Wall},       {"wood", SurfacePattern::Wood},
        {"panels", SurfacePattern::Panels},   {"bark", SurfacePattern::Bark},
        {"leaves", SurfacePattern::Leaves}};
    return lookUpName(kNames, name, out);
}

}  // namespace engine
