// The procedural model files the window draws: their format, and that each one is built
// at the size and place the game expects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/DataTables.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace {

namespace fs = std::filesystem;
using engine::Quat;
using engine::Vec3;
using nlohmann::json;

// The models lie beside the data tables, so both are found through the same default directory.
fs::path modelDirectory() {
    return content::DataTables::defaultDirectory() / "models";
}

// Demands exactly three finite numbers. Whatever passes can be handed to vec3(), which does no
// checking of its own.
bool isVec3(const json& v) {
    if (!v.is_array() || v.size() != 3) return false;
    for (const json& x : v) {
        if (!x.is_number() || !std::isfinite(x.get<double>())) return false;
    }
    return true;
}

// Null stands for a key left out and gives the fallback; anything else must already have passed
// isVec3().
Vec3 vec3(const json& v, Vec3 otherwise = {}) {
    if (v.is_null()) return otherwise;
    return Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Besides the fixed names, a driver may be "param:" followed by a parameter name. The prefix is 6
// characters long, so "param:" alone is refused and "param:x" is accepted.
bool knownDriver(const std::string& driver) {
    static const std::set<std::string> plain{"always", "move", "attack", "fly", "shown"};
    return plain.count(driver) || (driver.rfind("param:", 0) == 0 && driver.size() > 6);
}

// Everything wrong with one model file, one line each.
std::vector<std::string> problemsOf(const json& doc) {
    static const std::set<std::string> shapes{"box",  "sphere",  "cylinder",
                                              "cone", "capsule", "plane"};
    static const std::set<std::string> kinds{"swing", "spin", "bob", "pulse", "unfold", "fall"};
    std::vector<std::string> problems;
    // Without a filled list there is nothing to go through, so this is the one problem that ends
    // the check early.
    if (!doc.is_object() || !doc.contains("parts") || !doc["parts"].is_array() ||
        doc["parts"].empty()) {
        return {"no list of parts"};
    }
    // Names of the parts already passed. Requiring a parent to be among them rules out cycles and
    // lets boundsOf() place the parts in a single pass.
    std::set<std::string> seen;
    for (const json& p : doc["parts"]) {
        const std::string name = p.value("name", "");
        // Notes the problem and goes on, so one run lists everything wrong with a part.
        const auto bad = [&](const std::string& what) { problems.push_back(name + ": " + what); };
        if (name.empty()) bad("no name");
        if (seen.count(name)) bad("name used twice");
        if (!shapes.count(p.value("shape", ""))) bad("unknown shape");
        if (p.contains("parent") && !seen.count(p.value("parent", ""))) {
            bad("parent missing or later in the list");
        }
        // Checks the form of the keys that are present; whether the required ones exist is asked
        // separately below.
        for (const char* key : {"pos", "size", "rot", "pivot", "color"}) {
            if (p.contains(key) && !isVec3(p[key])) bad(std::string(key) + " is not 3 numbers");
        }
        if (!p.contains("pos") || !p.contains("size") || !p.contains("color")) {
            bad("pos, size or color missing");
        } else {
            for (const json& c : p["color"]) {
                // Both ends are allowed, and each component is judged alone, so two bad ones give
                // two lines.
                if (c.get<double>() < 0 || c.get<double>() > 1) bad("color outside 0..1");
            }
            for (const json& s : p["size"]) {
                // Zero is refused as well as negative sizes: [1, 0, 1] gives one problem.
                if (!(s.get<double>() > 0)) bad("size not above 0");
            }
        }
        if (p.contains("motion")) {
            // A motion without a driver counts as "always", but one without a kind is an error,
            // because the empty default is not in the list.
            const json& m = p["motion"];
            if (!kinds.count(m.value("kind", ""))) bad("unknown motion kind");
            if (!knownDriver(m.value("driver", "always"))) bad("unknown driver");
            // The form is tested first, so vec3() only reads a proper triple. A zero vector is
            // refused because it points nowhere.
            if (m.contains("axis") && (!isVec3(m["axis"]) || vec3(m["axis"]).sqrMagnitude() == 0)) {
                bad("motion axis is not a direction");
            }
            for (const char* key : {"amount", "rate", "phase"}) {
                if (m.contains(key) &&
                    (!m[key].is_number() || !std::isfinite(m[key].get<double>()))) {
                    bad(std::string("motion ") + key + " is not a number");
                }
            }
        }
        // Added only after the checks, so a part that names itself as parent is caught too.
        seen.insert(name);
    }
    return problems;
}

// Starts inside out, with min far above max, so the first point added sets both corners. The
// extent means something only after that.
struct Bounds {
    Vec3 min{1e9f, 1e9f, 1e9f};
    Vec3 max{-1e9f, -1e9f, -1e9f};
    void add(Vec3 p) {
        min = Vec3{std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = Vec3{std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    Vec3 extent() const { return max - min; }
};

// The model at rest: every part's box corners in the object's space.
Bounds boundsOf(const json& doc) {
    struct Pose {
        Vec3 pos;
        Quat rot;
    };
    // Poses in the object's space, by part name, for later parts to build on.
    std::map<std::string, Pose> poses;
    Bounds bounds;
    for (const json& p : doc["parts"]) {
        Pose parent{{}, Quat::identity()};
        // at() throws if the parent has not been placed yet, so the file must have passed
        // problemsOf() first.
        if (p.contains("parent")) parent = poses.at(p["parent"].get<std::string>());
        // The offset is turned by the parent's rotation before it is added, and the rotations are
        // chained. Under an unturned parent at height 1, a part at 0.5 ends up at 1.5. The
        // parent's size does not scale its children.
        const Pose pose{parent.pos + parent.rot * vec3(p["pos"]),
                        parent.rot * Quat::euler(vec3(p.value("rot", json()), {}))};
        poses[p["name"].get<std::string>()] = pose;
        const Vec3 half = vec3(p["size"]) * 0.5f;
        // Each bit of the number picks the side on one axis: corner 5 (binary 101) is +x, -y, +z.
        // Round shapes count as their full box, so a turned sphere can measure larger than it
        // looks.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                             corner & 4 ? half.z : -half.z};
            bounds.add(pose.pos + pose.rot * local);
        }
    }
    return bounds;
}

// With exceptions switched off, a missing or malformed file comes back as a discarded value, which
// the caller has to test for.
json load(const std::string& name) {
    std::ifstream in(modelDirectory() / (name + ".json"));
    return json::parse(in, nullptr, false);
}

}  // namespace

TEST(ModelFiles, EveryFileIsAWellFormedTreeOfKnownParts) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(modelDirectory())) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const json doc = json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "not valid JSON";
        EXPECT_EQ(problemsOf(doc), std::vector<std::string>{});
    }
    // Keeps the test from passing when the directory holds no models at all.
    EXPECT_GT(files, 0);
}

// Tests the checker itself, so that an empty list of problems for the real files means something.
// The first "a" is sound and adds no line; the others come in the order in which problemsOf()
// makes its checks.
TEST(ModelFiles, TheCheckFindsBrokenParts) {
    const json broken = json::parse(R"({"parts": [
        {"name": "a", "shape": "box", "pos": [0, 0, 0], "size": [1, 1, 1], "color": [1, 1, 1]},
        {"name": "b", "parent": "c", "shape": "torus", "pos": [0, 0], "size": [1, 0, 1],
         "color": [2, 0, 0], "motion": {"kind": "wobble", "driver": "wind", "axis": [0, 0, 0]}},
        {"name": "a", "shape": "box", "pos": [0, 0, 0], "size": [1, 1, 1], "color": [1, 1, 1],
         "motion": {"kind": "spin", "driver": "param:", "rate": "fast"}}
    ]})");
    EXPECT_EQ(
        problemsOf(broken),
        (std::vector<std::string>{
            "b: unknown shape", "b: parent missing or later in the list", "b: pos is not 3 numbers",
            "b: color outside 0..1", "b: size not above 0", "b: unknown motion kind",
            "b: unknown driver", "b: motion axis is not a direction", "a: name used twice",
            "a: unknown driver", "a: motion rate is not a number"}));
    EXPECT_EQ(problemsOf(json::parse(R"({"parts": []})")),
              std::vector<std::string>{"no list of parts"});
}

TEST(ModelFiles, EveryAgreedModelExistsAtLifeSizeStandingOnTheGround) {
    struct Case {
        const char* name;
        // Chooses the axis that is measured: upright models by height, long ones by length.
        int longAxis;  // 1 height, 2 length along +z
        float lo, hi;  // metres along that axis
        bool onGround;
    };
    const std::vector<Case> cases{
        {"robot_player", 1, 2.2f, 2.7f, true},  {"robot", 1, 2.0f, 2.7f, true},
        {"morph_vehicle", 1, 2.0f, 3.0f, true}, {"morph_others", 1, 2.0f, 3.0f, true},
        {"car1", 2, 4.0f, 5.2f, true},          {"car2", 2, 4.0f, 5.2f, true},
        {"car3", 2, 5.5f, 8.0f, true},          {"car", 2, 4.0f, 5.2f, true},
        {"van", 2, 4.5f, 5.8f, true},           {"tank", 2, 5.5f, 10.0f, true},
        {"dragon", 2, 5.0f, 8.0f, true},        {"minidragon", 2, 2.0f, 4.0f, true},
        {"minidragon2", 2, 2.0f, 4.0f, true},   {"dino", 2, 4.0f, 9.0f, true},
        {"elephant", 1, 2.5f, 4.5f, true},      {"bull", 2, 2.2f, 3.8f, true},
        {"tiger", 2, 2.0f, 3.6f, true},         {"camel", 1, 1.8f, 3.5f, true},
        {"heli", 2, 8.0f, 14.0f, true},         {"jet", 2, 10.0f, 18.0f, true},
        {"drone", 1, 0.4f, 1.5f, false},        {"bullet", 2, 0.2f, 0.6f, false},
        {"missile", 2, 1.0f, 2.5f, false},      {"rocket", 2, 1.2f, 3.0f, false},
        {"robot_wreck", 1, 0.3f, 2.0f, true},   {"car_wreck", 2, 3.8f, 5.2f, true},
        {"barrel", 1, 0.8f, 1.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json doc = load(c.name);
        ASSERT_FALSE(doc.is_discarded());
        // Must stop here on any problem, since boundsOf() relies on parents coming first and on
        // complete triples.
        ASSERT_TRUE(problemsOf(doc).empty());
        const Bounds b = boundsOf(doc);
        const float along = c.longAxis == 1 ? b.extent().y : b.extent().z;
        EXPECT_GE(along, c.lo);
        EXPECT_LE(along, c.hi);
        if (c.onGround) {
            // The lowest corner may lie up to 0.25 above or below the ground, which leaves room
            // for a tilted foot or wheel whose box dips a little.
            EXPECT_NEAR(b.min.y, 0.0f, 0.25f);
        }
    }
}
