/*
 * Reads models from JSON and works out where their parts stand at a given moment. Parsing checks
 * each part on its own, then sorts the parts so that parents precede children; posing relies on
 * that order to place the whole tree in one forward pass. Faults in a file travel as a private
 * exception that the parser turns into a message, so a bad model costs its caller an error string
 * and nothing else. The library keeps parsed models by file name and hands out pointers into its
 * own map.
 */
#include "platform/render/Model.h"

#include "platform/render/Effects.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

constexpr float kPi = 3.14159265358979f;

// Carries a message from any depth of the parsing helpers up to Model::parse, which catches it.
struct Fault {
    std::string message;
};

[[noreturn]] void fail(std::string message) {
    throw Fault{std::move(message)};
}

// Takes integers as well as fractions. The finite check comes before narrowing to float, and
// `what` is the field's name as the message shows it.
float number(const json& v, const std::string& what) {
    if (!v.is_number()) fail(what + " must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) fail(what + " must be a finite number");
    return static_cast<float>(d);
}

Vec3 vec3(const json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 3) fail(what + " must be a list of 3 numbers");
    return {number(v[0], what), number(v[1], what), number(v[2], what)};
}

// Three numbers give an opaque colour, since alpha starts at 1 and only a fourth number replaces
// it.
Color color(const json& v) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        fail("\"color\" must be a list of 3 or 4 numbers");
    Color c{number(v[0], "\"color\""), number(v[1], "\"color\""), number(v[2], "\"color\""), 1};
    if (v.size() == 4) c.a = number(v[3], "\"color\"");
    return c;
}

bool flag(const json& v, const std::string& what) {
    if (!v.is_boolean()) fail(what + " must be true or false");
    return v.get<bool>();
}

// Only "kind" is required; an absent field keeps the default from ModelMotion. Keys it does not
// know are ignored.
ModelMotion motion(const json& m) {
    if (!m.is_object()) fail("\"motion\" must be an object");
    ModelMotion out;
    static const std::map<std::string, ModelMotion::Kind> kinds = {
        {"swing", ModelMotion::Kind::Swing},   {"spin", ModelMotion::Kind::Spin},
        {"bob", ModelMotion::Kind::Bob},       {"pulse", ModelMotion::Kind::Pulse},
        {"unfold", ModelMotion::Kind::Unfold}, {"fall", ModelMotion::Kind::Fall}};
    auto kind = m.find("kind");
    if (kind == m.end() || !kind->is_string()) fail("motion needs a \"kind\"");
    auto k = kinds.find(kind->get<std::string>());
    if (k == kinds.end())
        fail("unknown motion kind '" + kind->get<std::string>() +
             "' (swing, spin, bob, pulse, unfold, fall)");
    out.kind = k->second;
    // Indexing a const json object by a missing key is undefined, so each optional field is tested
    // with contains first. The axis is brought to unit length so that `amount` alone sets how far
    // a bob travels.
    if (m.contains("axis")) {
        out.axis = vec3(m["axis"], "motion \"axis\"").normalized();
        if (out.axis.sqrMagnitude() == 0) fail("motion \"axis\" must not be zero");
    }
    if (m.contains("amount")) out.amount = number(m["amount"], "motion \"amount\"");
    if (m.contains("rate")) out.rate = number(m["rate"], "motion \"rate\"");
    if (m.contains("phase")) out.phase = number(m["phase"], "motion \"phase\"");
    if (m.contains("driver")) {
        if (!m["driver"].is_string()) fail("motion \"driver\" must be a string");
        const std::string d = m["driver"].get<std::string>();
        if (d == "always") {
            out.driver = ModelMotion::Driver::Always;
        } else if (d == "move") {
            out.driver = ModelMotion::Driver::Move;
        } else if (d == "attack") {
            out.driver = ModelMotion::Driver::Attack;
        } else if (d == "fly") {
            out.driver = ModelMotion::Driver::Fly;
        } else if (d == "shown") {
            out.driver = ModelMotion::Driver::Shown;
        } else if (d.rfind("param:", 0) == 0 && d.size() > 6) {
            out.driver = ModelMotion::Driver::Param;
            // Drops the six characters of "param:", so "param:Speed" gives "Speed". A bare
            // "param:" has no name left and is rejected as an unknown driver.
            out.parameter = d.substr(6);
        } else {
            fail("unknown motion driver '" + d +
                 "' (always, move, attack, fly, shown, param:<Name>)");
        }
    }
    return out;
}

// A part whose parent is still a name. A parent may come later in the file, so names become
// indices only once every part is read.
struct RawPart {
    ModelPart part;
    std::string parentName;
};

// Messages here do not say which part is at fault; Model::parse puts the part's label in front.
RawPart part(const json& p) {
    if (!p.is_object()) fail("must be an object");
    RawPart raw;
    ModelPart& out = raw.part;
    if (p.contains("name")) {
        if (!p["name"].is_string()) fail("\"name\" must be a string");
        out.name = p["name"].get<std::string>();
    }
    auto shape = p.find("shape");
    if (shape == p.end() || !shape->is_string()) fail("needs a \"shape\"");
    if (!primitiveNamed(shape->get<std::string>(), &out.shape))
        fail("unknown shape '" + shape->get<std::string>() +
             "' (box, sphere, cylinder, cone, capsule, plane)");
    if (p.contains("parent")) {
        if (!p["parent"].is_string()) fail("\"parent\" must be a part's name");
        raw.parentName = p["parent"].get<std::string>();
    }
    if (p.contains("pos")) out.pos = vec3(p["pos"], "\"pos\"");
    if (p.contains("rot")) out.rot = vec3(p["rot"], "\"rot\"");
    if (p.contains("size")) out.size = vec3(p["size"], "\"size\"");
    if (p.contains("pivot")) out.pivot = vec3(p["pivot"], "\"pivot\"");
    if (p.contains("color")) out.color = color(p["color"]);
    if (p.contains("tint")) out.tint = flag(p["tint"], "\"tint\"");
    if (p.contains("glow")) out.glow = flag(p["glow"], "\"glow\"");
    if (p.contains("texture")) {
        SurfacePattern pattern;
        if (!p["texture"].is_string() ||
            !surfacePatternNamed(p["texture"].get<std::string>(), &pattern))
            fail("unknown \"texture\" " + p["texture"].dump());
        out.pattern = pattern;
    }
    if (p.contains("motion")) out.motion = motion(p["motion"]);
    return raw;
}

// Counts from 1 for people reading the file: index 2 named "armL" becomes "part 3 (armL)".
std::string partLabel(size_t index, const std::string& name) {
    return "part " + std::to_string(index + 1) + (name.empty() ? "" : " (" + name + ")");
}

// Parents before children, each part's parent index resolved.
std::vector<ModelPart> order(std::vector<RawPart>& raw) {
    // Only named parts enter the map, so an unnamed part can never be a parent. Names must be
    // unique, or a parent reference would be ambiguous.
    std::map<std::string, size_t> byName;
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::string& name = raw[i].part.name;
        if (name.empty()) continue;
        if (!byName.emplace(name, i).second)
            fail(partLabel(i, name) + ": another part is already named '" + name + "'");
    }
    std::vector<int> parentOf(raw.size(), -1);
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i].parentName.empty()) continue;
        auto it = byName.find(raw[i].parentName);
        if (it == byName.end())
            fail(partLabel(i, raw[i].part.name) + ": no part named '" + raw[i].parentName +
                 "' for its parent");
        parentOf[i] = static_cast<int>(it->second);
    }
    // Maps a part's place in the file to its place in `out`; -1 means not placed yet.
    std::vector<int> newIndex(raw.size(), -1);
    std::vector<ModelPart> out;
    // Each pass places the parts whose parent is already in `out`. A file listing C (child of B),
    // B (child of A), A takes three passes and yields A, B, C; a file already in order takes one.
    while (out.size() < raw.size()) {
        const size_t before = out.size();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (newIndex[i] >= 0) continue;
            if (parentOf[i] >= 0 && newIndex[parentOf[i]] < 0) continue;
            ModelPart p = raw[i].part;
            p.parent = parentOf[i] >= 0 ? newIndex[parentOf[i]] : -1;
            newIndex[i] = static_cast<int>(out.size());
            out.push_back(std::move(p));
        }
        // A pass that places nothing can never be followed by one that does, so the remaining
        // parts are in a loop or hang below one. The throw for the first of them also ends the
        // outer loop.
        if (out.size() == before) {
            for (size_t i = 0; i < raw.size(); ++i) {
                if (newIndex[i] < 0)
                    fail(partLabel(i, raw[i].part.name) + ": its parents form a loop");
            }
        }
    }
    return out;
}

// Read from right to left: moves `point` to the origin, turns there, and moves back, so `point`
// itself stays put.
Mat4 rotationAbout(Vec3 point, Vec3 axis, float degrees) {
    return Mat4::translation(point) * Mat4::rotation(Quat::angleAxis(degrees, axis)) *
           Mat4::translation(-1.0f * point);
}

}  // namespace

// On success *error is left as it was; it may be null if the caller wants no message.
std::optional<Model> Model::parse(std::string_view text, const std::string& source,
                                  std::string* error) {
    try {
        json doc;
        try {
            doc = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            fail(std::string("not valid JSON: ") + e.what());
        }
        if (!doc.is_object()) fail("must hold a JSON object with \"parts\"");
        auto parts = doc.find("parts");
        if (parts == doc.end() || !parts->is_array()) fail("needs a list \"parts\"");
        if (parts->empty()) fail("\"parts\" is empty");
        std::vector<RawPart> raw;
        for (size_t i = 0; i < parts->size(); ++i) {
            try {
                raw.push_back(part((*parts)[i]));
            } catch (const Fault& f) {
                // The part's name is read again from the JSON because the throw lost the
                // half-built part.
                std::string name;
                const json& p = (*parts)[i];
                if (p.is_object() && p.contains("name") && p["name"].is_string())
                    name = p["name"].get<std::string>();
                fail(partLabel(i, name) + ": " + f.message);
            }
        }
        Model model;
        // Runs outside the per-part catch, since its messages already carry a part label and must
        // not get a second one.
        model.parts = order(raw);
        if (auto effects = doc.find("effects"); effects != doc.end()) {
            if (!effects->is_array()) fail("\"effects\" must be a list of effect names");
            for (const json& e : *effects) {
                if (!e.is_string() || !isKnownEffect(e.get<std::string>()))
                    fail("unknown effect " + e.dump() + " in \"effects\"");
                model.effects.push_back(e.get<std::string>());
            }
        }
        return model;
    } catch (const Fault& f) {
        if (error) *error = source + ": " + f.message;
        return std::nullopt;
    }
}

// Calls `sample` once for each part that has a motion, so it must hold a callable if there is one.
// Parents must precede children in model.parts.
std::vector<Mat4> poseModel(const Model& model, const MotionSampler& sample) {
    // `placed` leaves the size out and is what children build on; `drawn` adds it for the part
    // alone.
    std::vector<Mat4> placed(model.parts.size());
    std::vector<Mat4> drawn(model.parts.size());
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& p = model.parts[i];
        Mat4 local = Mat4::translation(p.pos) * Mat4::rotation(Quat::euler(p.rot));
        Vec3 size = p.size;
        if (p.motion) {
            const ModelMotion& m = *p.motion;
            const MotionSample s = sample(m);
            // Counted in whole cycles: rate 2, clock 0.25 and phase 0.25 give 0.75, where the sine
            // is -1. Unfold and Fall subtract the phase twice, turning this lead into a delay:
            // with rate 1 and phase 0.5 they run from clock 0.5 to 1.5.
            const float cycle = static_cast<float>(m.rate * s.clock + m.phase);
            const float wave = std::sin(2 * kPi * cycle);
            // The pivot is an offset from `pos` along the parent's axes, not turned by `rot`.
            // Motions multiply `local` from the left, so they too act in the parent's frame.
            const Vec3 pivot = p.pos + p.pivot;
            switch (m.kind) {
                case ModelMotion::Kind::Swing:
                    local = rotationAbout(pivot, m.axis, m.amount * s.drive * wave) * local;
                    break;
                case ModelMotion::Kind::Spin:
                    // Uses neither `amount` nor `drive`; the clock alone sets the angle. Only the
                    // fraction of a turn matters, so cycle 2.25 gives 90 degrees.
                    local = rotationAbout(pivot, m.axis, 360.0f * std::fmod(cycle, 1.0f)) * local;
                    break;
                case ModelMotion::Kind::Bob:
                    local = Mat4::translation(m.amount * s.drive * wave * m.axis) * local;
                    break;
                case ModelMotion::Kind::Pulse:
                    // With amount 0.2 and full drive the size swings between 0.8 and 1.2 times its
                    // rest value.
                    size = (1 + m.amount * s.drive * wave) * size;
                    break;
                case ModelMotion::Kind::Unfold: {
                    // From folded away (turned by `amount`, shrunk to nothing) to rest, easing
                    // out; `phase` delays the start by that many cycles.
                    const float t = std::clamp(cycle - 2 * m.phase, 0.0f, 1.0f);
                    // Cubic ease-out: at t = 0.5, e is 0.875, so an eighth of the turn is left.
                    const float e = 1 - (1 - t) * (1 - t) * (1 - t);
                    local = rotationAbout(pivot, m.axis, m.amount * (1 - e)) * local;
                    // The floor keeps the scale above zero, so a part of non-zero size still has
                    // an invertible matrix when folded.
                    size = std::max(e, 1e-3f) * size;
                    break;
                }
                case ModelMotion::Kind::Fall: {
                    // From turned by `amount` to rest, gathering speed like a toppling body.
                    const float t = std::clamp(cycle - 2 * m.phase, 0.0f, 1.0f);
                    // Squaring t makes the start slow: at t = 0.5 three quarters of `amount` still
                    // remain.
                    local = rotationAbout(pivot, m.axis, m.amount * (1 - t * t)) * local;
                    break;
                }
            }
        }
        placed[i] = p.parent >= 0 ? placed[p.parent] * local : local;
        drawn[i] = placed[i] * Mat4::scale(size);
    }
    return drawn;
}

// An empty file counts as read and then fails as invalid JSON. The model's key is the bare stem,
// so "models/robot.json" becomes "robot" and replaces any model already under that name.
bool ModelLibrary::loadFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        if (error) *error = file.string() + ": cannot be read";
        return false;
    }
    auto model = Model::parse(text.str(), file.string(), error);
    if (!model) return false;
    add(file.stem().string(), std::move(*model));
    return true;
}

// Does not descend into subdirectories. A file that fails adds its message and the loop goes on to
// the next; `errors` may be null.
void ModelLibrary::loadDirectory(const std::filesystem::path& dir,
                                 std::vector<std::string>* errors) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        if (errors) errors->push_back(dir.string() + ": no model directory");
        return;
    }
    std::set<std::filesystem::path> files;  // sorted, so loading is the same on every machine
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".json") files.insert(entry.path());
    }
    for (const auto& file : files) {
        std::string error;
        if (!loadFile(file, &error) && errors) errors->push_back(error);
    }
}

// The map's transparent comparator lets a string_view be looked up without building a string. The
// pointer lasts as long as the library keeps the entry, but adding a model under the same name
// changes what it points to.
const Model* ModelLibrary::find(std::string_view name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : &it->second;
}

}  // namespace engine
