// Scene files: objects, components and values by their registered names, references and
// bindings resolved after the whole scene is built, prefabs, and every mistake reported
// with its file, object path and entry while the rest of the scene loads.
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scenefile/SceneFile.h"
#include "platform/scenefile/SceneValues.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShowWhileActive.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace engine;
using testsupport::TempDir;

namespace {

// A component with one field of every kind a file writes, and operations to bind to.
class Probe : public Component {
    MM_COMPONENT(Probe, Component)

  public:
    // Registers the names under which a scene file can set fields and call operations. The
    // recording members hits, said, tracked and pings are left out, so the tests read them
    // directly from C++ and a file has no name for them.
    static void describe(TypeBuilder<Probe>& t) {
        MM_FIELDS(t, count, speed, label, tint, offset, turn, anchor, numbers, targets, area, areas,
                  caption, spawn);
        MM_OPS(t, Hit, Say, Ping, Track);
    }
    // The operations only record what they were given, in call order, so a test can tell both that
    // a binding ran and which argument reached it.
    void Hit(int n) { hits.push_back(n); }
    void Say(std::string s) { said.push_back(std::move(s)); }
    void Ping() { ++pings; }
    void Track(float v) { tracked.push_back(v); }

    int count = 0;
    float speed = 0;
    std::string label;
    Color tint;
    Vec3 offset;
    Quat turn;
    TextAnchor anchor = TextAnchor::UpperLeft;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> targets;
    Rect area;
    std::vector<Rect> areas;
    // A typed reference: the file gives an object path and the loader has to find the Text on that
    // object, unlike targets, which hold the objects themselves.
    Ref<Text> caption;
    TemplateRef spawn;

    std::vector<int> hits;
    std::vector<std::string> said;
    std::vector<float> tracked;
    int pings = 0;
};

// A world together with the problems of its latest load. The scene function that load registers
// keeps a reference to this object, so it must stay where it is for as long as scenes are loaded.
struct Loaded {
    World world;
    std::vector<SceneFileProblem> problems;

    // Finds an object by path and throws when there is none, so a wrong path ends the test with
    // its name instead of a null access. "Hud/Go/Counter" is split at the first slash: the root is
    // looked up as "Hud", then Transform::find receives "Go/Counter". If two roots share a name,
    // the last one is used.
    GameObject& at(const std::string& path) {
        const size_t slash = path.find('/');
        GameObject* root = nullptr;
        for (GameObject* r : world.scenes().active().roots()) {
            if (r->name() == path.substr(0, slash)) root = r;
        }
        if (!root) throw std::runtime_error("no root for " + path);
        if (slash == std::string::npos) return *root;
        Transform* t = root->transform().find(path.substr(slash + 1));
        if (!t) throw std::runtime_error("no object " + path);
        return t->gameObject();
    }
};

// Loads `file` as the scene "Test", with `part` as its C++ part.
void load(Loaded& l, const std::filesystem::path& file, SceneBuilder part = {}) {
    // Types have to be registered before the file is read, because its component names are looked
    // up in the registry. Probe belongs to this test alone, so it is added separately.
    registerPlatformTypes();
    Registry::instance().typeOf<Probe>();
    // A template with a child and a count that differs from Probe's default of 0, so a test can
    // tell what came from the template and what the file changed.
    l.world.templates().add("Crate", [](GameObject& root) {
        root.world().createObject("Lid", &root.transform());
        root.addComponent<Probe>().count = 7;
    });
    // The file path and the C++ part are captured by value because the function runs again at each
    // later load, after this call has returned. The problems are overwritten on each run, not
    // appended.
    l.world.scenes().add("Test", -1, [&l, file, part](Scene& scene) {
        l.problems = buildSceneFromFile(scene, file, part);
    });
    l.world.scenes().loadNow("Test");
}

std::string problemsText(const std::vector<SceneFileProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += p.text() + "\n";
    return out;
}

// One scene that covers the accepted spellings together. Order matters in it: the Button in Hud
// names Logic, which is listed later, and Logic points back into Hud, so neither could be resolved
// while the objects are still being built one after another.
const char* const kWidgets = R"({
  // Comments are allowed.
  "objects": [
    {"name": "Hud", "Canvas": {"sortingOrder": 3, "renderMode": "ScreenSpaceOverlay"},
     "rect": "stretch",
     "children": [
       {"name": "Title", "rect": [0, 40, 600, 80],
        "Text": {"text": "HELLO", "fontSize": 48, "alignment": "MiddleCenter",
                 "color": "#ff800080"}},
       {"name": "Fill", "rect": [0, 0, 100, 10], "active": false,
        "Image": {"type": 3, "fillMethod": "Horizontal", "color": [0.5, 0.25, 1]}},
       {"name": "Stick", "anchor": "BottomLeft", "rect": [150, 150, 200, 200],
        "OnScreenJoystick": {"radius": 80, "handle": "./Knob"},
        "children": [{"name": "Knob", "rect": [0, 0, 90, 90]}]},
       {"name": "Go", "rect": [0, -100, 220, 64], "Image": {}, "Button": {
          "interactable": true,
          "onClick": [{"target": "Logic", "call": "Hit", "arg": 4},
                      {"target": "Probe@Logic", "call": "Say", "arg": "go"},
                      {"target": "./Counter", "call": "Ping"}]},
        "children": [{"name": "Counter", "Probe": {}}]},
       {"name": "Volume", "Slider": {"maxValue": 10, "wholeNumbers": true,
                                     "onValueChanged": {"target": "Logic", "call": "Track"}}}
     ]},
    {"name": "Logic", "tag": "Player", "layer": 5, "position": [1, 2, 3], "scale": 2,
     "Probe": {"count": 3, "speed": 1.5, "label": "x", "tint": [0, 1, 0, 0.5],
               "offset": [4, 5, 6], "turn": [0, 90, 0], "anchor": "LowerRight",
               "numbers": [1, 2, 3], "targets": ["Hud/Title", null, "Hud"],
               "area": {"x": 1, "width": 5}, "areas": [{"y": 2}, {"height": 9}],
               "caption": "Hud/Title", "spawn": "Crate"},
     "ShowWhileActive": {"source": "Hud", "targets": ["Hud/Fill"]}},
    {"template": "Crate", "position": [0, 0, 9], "Probe": {"label": "from file"},
     "children": [{"name": "Sticker"}]}
  ]
})";

TEST(SceneFileTest, BuildsObjectsComponentsAndValuesByTheirRegisteredNames) {
    TempDir dir;
    Loaded l;
    load(l, dir.write("widgets.json", kWidgets));
    // A problem means that some entry was left out, so the test stops here with the full list
    // instead of failing later on a missing object or value.
    ASSERT_TRUE(l.problems.empty()) << problemsText(l.problems);

    GameObject& hud = l.at("Hud");
    EXPECT_EQ(hud.getComponent<Canvas>()->sortingOrder, 3);
    // The word "stretch" stands for anchors that span the parent with no extra size, which is why
    // the maximum anchor is 1, 1 and the size difference is zero.
    EXPECT_EQ(hud.getComponent<RectTransform>()->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(hud.getComponent<RectTransform>()->sizeDelta, (Vec2{0, 0}));
    // Components come in the order the file lists them.
    EXPECT_NE(dynamic_cast<Canvas*>(hud.components()[1].get()), nullptr);

    auto& title = *l.at("Hud/Title").getComponent<Text>();
    EXPECT_EQ(title.text, "HELLO");
    EXPECT_EQ(title.fontSize, 48);
    EXPECT_EQ(title.alignment, TextAnchor::MiddleCenter);
    // Eight hex digits are read as red, green, blue and alpha: ff, 80, 00, 80. Green and alpha are
    // both 0x80, which is 128 of 255.
    EXPECT_FLOAT_EQ(title.color.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(title.color.a, 128.0f / 255.0f);
    // The first two numbers of "rect" become the anchored position and the last two the size: [0,
    // 40, 600, 80] gives 0, 40 and 600, 80.
    EXPECT_EQ(title.getComponent<RectTransform>()->anchoredPosition, (Vec2{0, 40}));
    EXPECT_EQ(title.getComponent<RectTransform>()->sizeDelta, (Vec2{600, 80}));

    GameObject& fill = l.at("Hud/Fill");
    EXPECT_FALSE(fill.activeSelf());
    // The file gives the type as the number 3 and the fill method as a name; an enum field takes
    // either form.
    EXPECT_EQ(fill.getComponent<Image>()->type, ImageType::Filled);
    EXPECT_EQ(fill.getComponent<Image>()->fillMethod, FillMethod::Horizontal);
    // The file lists three colour numbers only, and the missing alpha becomes 1, not 0, so the
    // image stays opaque.
    EXPECT_FLOAT_EQ(fill.getComponent<Image>()->color.a, 1.0f);

    auto& stick = *l.at("Hud/Stick").getComponent<OnScreenJoystick>();
    // "./Knob" starts from the object that holds the component, here Stick. The field wants a
    // RectTransform, so the path ends at that component of Knob. Knob is a child listed after the
    // component, which again needs late resolving.
    EXPECT_EQ(stick.handle.get(), l.at("Hud/Stick/Knob").getComponent<RectTransform>());
    // Pinned to the corner, placed from it.
    const auto& stickRect = *stick.getComponent<RectTransform>();
    EXPECT_EQ(stickRect.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(stickRect.anchorMax, (Vec2{0, 0}));
    EXPECT_EQ(stickRect.anchoredPosition, (Vec2{150, 150}));

    GameObject& logic = l.at("Logic");
    EXPECT_TRUE(logic.compareTag("Player"));
    EXPECT_EQ(logic.layer(), 5);
    EXPECT_EQ(logic.transform().localPosition(), (Vec3{1, 2, 3}));
    // A single number for "scale" is used for the three axes.
    EXPECT_EQ(logic.transform().localScale(), (Vec3{2, 2, 2}));
    auto& p = *logic.getComponent<Probe>();
    EXPECT_EQ(p.count, 3);
    EXPECT_FLOAT_EQ(p.speed, 1.5f);
    EXPECT_EQ(p.label, "x");
    EXPECT_FLOAT_EQ(p.tint.a, 0.5f);
    EXPECT_EQ(p.offset, (Vec3{4, 5, 6}));
    // Three numbers for a rotation are angles in degrees. They pass through a quaternion and back,
    // so the comparison allows for rounding.
    EXPECT_NEAR(p.turn.eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(p.anchor, TextAnchor::LowerRight);
    EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
    // The null entry keeps its place in the list as an empty reference, so the later target stays
    // at index 2. The size is asserted first because the next lines index into the list.
    ASSERT_EQ(p.targets.size(), 3u);
    EXPECT_EQ(p.targets[0].get(), &l.at("Hud/Title"));
    EXPECT_EQ(p.targets[1].get(), nullptr);
    EXPECT_EQ(p.targets[2].get(), &hud);
    // A record takes the fields the file names and leaves the rest at their defaults: x 1 and
    // width 5 give 1, 0, 5, 0.
    EXPECT_EQ(p.area, (Rect{1, 0, 5, 0}));
    EXPECT_EQ(p.areas, (std::vector<Rect>{{0, 2, 0, 0}, {0, 0, 0, 9}}));
    EXPECT_EQ(p.caption.get(), &title);
    // A template reference is kept as a name; loading the scene does not create the object.
    EXPECT_EQ(p.spawn.name, "Crate");
    EXPECT_EQ(logic.getComponent<ShowWhileActive>()->targets.at(0).get(), &fill);

    // A template instance: the template's own component takes the file's values.
    GameObject& crate = l.at("Crate");
    EXPECT_EQ(crate.getComponents<Probe>().size(), 1u);
    // The file's Probe block mentions only label, so count keeps the 7 the template set.
    EXPECT_EQ(crate.getComponent<Probe>()->count, 7);
    EXPECT_EQ(crate.getComponent<Probe>()->label, "from file");
    EXPECT_EQ(crate.transform().localPosition(), (Vec3{0, 0, 9}));
    EXPECT_NE(crate.transform().find("Lid"), nullptr);
    EXPECT_NE(crate.transform().find("Sticker"), nullptr);

    // Bindings: fixed arguments, an explicit component, a relative target, a forwarded value.
    ASSERT_TRUE(l.at("Hud/Go").getComponent<Button>()->press());
    // The target "Logic" names no component, so the operation Hit is looked up on the object.
    // "Probe@Logic" picks the component explicitly. Both reach the same Probe, and the single
    // entry shows that one press runs each binding once.
    EXPECT_EQ(p.hits, std::vector<int>{4});
    EXPECT_EQ(p.said, std::vector<std::string>{"go"});
    EXPECT_EQ(l.at("Hud/Go/Counter").getComponent<Probe>()->pings, 1);
    l.at("Hud/Volume").getComponent<Slider>()->setValue(6.4f);
    // With wholeNumbers set, 6.4 becomes 6 before listeners hear of it. The binding has no "arg",
    // so Track receives the slider's own new value.
    EXPECT_EQ(p.tracked, std::vector<float>{6.0f});
}

TEST(SceneFileTest, MistakesAreReportedWithFilePathAndEntryAndLeftOut) {
    TempDir dir;
    // Three mistakes sit among good entries: a misspelt field beside a valid fontSize, an argument
    // of the wrong type, and a reference whose last step is misspelt beside a valid count.
    const auto file = dir.write("mistakes.json", R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "WinDialog", "children": [
          {"name": "Next", "Text": {"txt": "NEXT", "fontSize": 30},
           "Button": {"onClick": {"target": "Logic", "call": "Hit", "arg": "five"}}},
          {"name": "Title", "Probe": {"caption": "Canvas/WinDialog/Titel", "count": 2}}]}]},
      {"name": "Logic", "Probe": {}}]})");
    Loaded l;
    // The capture has to exist before the load, because the problems are logged while the scene is
    // being built.
    LogCapture log;
    load(l, file);

    struct Expected {
        const char* path;
        const char* entry;
        const char* message;
    };
    // The order follows the loading stages, not the file. The unknown field is found while objects
    // are built, the broken reference when references are resolved, and the bad binding last. That
    // is why Title's caption comes before Next's onClick although Next is listed first.
    const Expected expected[] = {
        {"Canvas/WinDialog/Next", "Text.txt", "Text has no field 'txt' (did you mean 'text'?)"},
        {"Canvas/WinDialog/Title", "Probe.caption",
         "'Canvas/WinDialog' has no child 'Titel' (did you mean 'Title'?)"},
        {"Canvas/WinDialog/Next", "Button.onClick",
         "Hit(int): expected a whole number, got \"five\""},
    };
    // Equal counts are required before the loop, which indexes both lists by the same number.
    ASSERT_EQ(l.problems.size(), std::size(expected)) << problemsText(l.problems);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.problems[i].file, file.string());
        EXPECT_EQ(l.problems[i].path, expected[i].path);
        EXPECT_EQ(l.problems[i].entry, expected[i].entry);
        EXPECT_EQ(l.problems[i].message, expected[i].message);
        EXPECT_TRUE(log.contains(l.problems[i].text()));
    }
    // Everything else is there.
    EXPECT_EQ(l.at("Canvas/WinDialog/Next").getComponent<Text>()->fontSize, 30);
    EXPECT_EQ(l.at("Canvas/WinDialog/Title").getComponent<Probe>()->count, 2);
    // The failed reference stays empty while count, from the same component block, is still
    // applied: a mistake costs its own entry and not the whole component.
    EXPECT_EQ(l.at("Canvas/WinDialog/Title").getComponent<Probe>()->caption.get(), nullptr);
    auto* next = l.at("Canvas/WinDialog/Next").getComponent<Button>();
    // A binding whose argument cannot be converted is not attached at all, so pressing the button
    // does not call Hit with a made-up number.
    EXPECT_EQ(next->onClick.listenerCount(), 0);
}

TEST(SceneFileTest, EachKindOfMistakeSaysWhatWasExpected) {
    // The entry must match exactly, while the message only has to contain the given text. That
    // leaves room for lists of allowed names without repeating them here.
    struct Case {
        const char* name;
        const char* object;  // one entry of "objects"
        const char* entry;
        const char* message;
    };
    // Each object carries a single mistake. Some cases show which check comes first: "Button@A" is
    // refused for its type although A has no Button either, and "../x" is refused as a name before
    // a prefab is looked for. An alignment of 9 lies just past the last allowed number, 8.
    const Case cases[] = {
        {"enum name", R"({"name": "A", "Text": {"alignment": "Middle"}})", "Text.alignment",
         "expected one of UpperLeft"},
        {"enum number", R"({"name": "A", "Text": {"alignment": 9}})", "Text.alignment",
         "or 0 to 8"},
        {"vector size", R"({"name": "A", "Probe": {"offset": [1, 2]}})", "Probe.offset",
         "expected [x, y, z], got [1,2]"},
        {"fraction for a whole number", R"({"name": "A", "Probe": {"count": 1.5}})", "Probe.count",
         "expected a whole number"},
        {"colour", R"({"name": "A", "Probe": {"tint": "#12345"}})", "Probe.tint",
         "expected [r, g, b]"},
        {"list element", R"({"name": "A", "Probe": {"numbers": [1, "2"]}})", "Probe.numbers[1]",
         "expected a whole number"},
        {"record field", R"({"name": "A", "Probe": {"area": {"w": 1}}})", "Probe.area.w",
         "Rect has no field 'w'"},
        {"template", R"({"name": "A", "Probe": {"spawn": "Crat"}})", "Probe.spawn",
         "no template \"Crat\""},
        {"unknown type", R"({"name": "A", "Txt": {}})", "Txt", "(did you mean 'Text'?)"},
        {"misspelt object key", R"({"name": "A", "positon": [0, 0, 0]})", "positon",
         "(did you mean 'position'?)"},
        {"abstract type", R"({"name": "A", "Graphic": {}})", "Graphic", "cannot be added itself"},
        {"read-only field", R"({"name": "A", "ControlsRig": {"shown": true}})", "ControlsRig.shown",
         "cannot be set"},
        {"no name", R"({"Text": {}})", "name", "needs a name"},
        {"rect", R"({"name": "A", "rect": [1, 2, 3]})", "rect", "expected [x, y, width, height]"},
        {"anchor", R"({"name": "A", "anchor": "TopRigth"})", "anchor",
         "(did you mean 'TopRight'?)"},
        {"missing template", R"({"template": "Barrel"})", "template", "no template \"Barrel\""},
        {"missing prefab", R"({"name": "A", "use": "buton"})", "use", "no prefab 'buton'"},
        {"prefab outside the folder", R"({"name": "A", "use": "../x"})", "use",
         "is not a prefab name"},
        {"unknown operation",
         R"({"name": "A", "Button": {"onClick": {"target": "Other", "call": "Hitt"}}})",
         "Button.onClick", "has an operation 'Hitt' (did you mean 'Hit'?)"},
        {"argument missing",
         R"({"name": "A", "Button": {"onClick": {"target": "Other", "call": "Hit"}}})",
         "Button.onClick", "Hit(int) needs an argument"},
        {"argument to spare",
         R"({"name": "A", "Button": {"onClick": {"target": "Other", "call": "Ping", "arg": 1}}})",
         "Button.onClick", "Ping() takes no argument"},
        {"binding shape", R"({"name": "A", "Button": {"onClick": "A.Ping"}})", "Button.onClick",
         "a binding is {\"target\""},
        {"wrong component", R"({"name": "A", "Probe": {"caption": "Button@A"}})", "Probe.caption",
         "a Button is not a Text"},
        {"component missing", R"({"name": "A", "Probe": {"caption": "A"}})", "Probe.caption",
         "'A' has no Text"},
        {"type on an object path", R"({"name": "A", "Probe": {"targets": ["Text@A"]}})",
         "Probe.targets[0]", "without 'Type@'"},
        {"above the top", R"({"name": "A", "Probe": {"targets": ["../.."]}})", "Probe.targets[0]",
         "goes above the top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Other follows the faulty object in the list. It serves as the target for the binding
        // cases, and its count shows that loading went on past the mistake.
        const std::string text = std::string(R"({"objects": [)") + c.object +
                                 R"(, {"name": "Other", "Probe": {"count": 1}}]})";
        Loaded l;
        LogCapture log;
        load(l, dir.write("case.json", text));
        // Exactly one problem is allowed, so a mistake must not set off further reports about
        // things that depend on it.
        ASSERT_EQ(l.problems.size(), 1u) << problemsText(l.problems);
        EXPECT_EQ(l.problems[0].entry, c.entry);
        EXPECT_NE(l.problems[0].message.find(c.message), std::string::npos)
            << l.problems[0].message;
        EXPECT_EQ(l.at("Other").getComponent<Probe>()->count, 1);
    }
}

TEST(SceneFileTest, ABrokenFileIsReportedAndTheCppPartStillRuns) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* message;
    };
    // The three stages at which a whole file can fail: reading it, parsing it, and finding the
    // list. The last text is valid JSON, but its key is "object".
    const Case cases[] = {
        {"missing", nullptr, "cannot be read"},
        {"not JSON", R"({"objects": [)", "not valid JSON"},
        {"no objects", R"({"object": []})", "expected an object with a list \"objects\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // dir.file only forms the path, so in the missing case nothing exists there, while
        // dir.write creates the file first.
        const auto file = c.text ? dir.write("s.json", c.text) : dir.file("s.json");
        Loaded l;
        LogCapture log;
        // The C++ part creates an object that no file mentions, so finding it afterwards proves
        // that the part ran in spite of the failed file.
        load(l, file, [](Scene& scene) { scene.createObject("FromCode"); });
        ASSERT_EQ(l.problems.size(), 1u) << problemsText(l.problems);
        EXPECT_EQ(l.problems[0].file, file.string());
        EXPECT_NE(l.problems[0].message.find(c.message), std::string::npos)
            << l.problems[0].message;
        EXPECT_NO_THROW(l.at("FromCode"));
    }
}

// Fixes the order of the three loading steps: file objects with plain values, then the C++ part,
// then references. Running the part earlier would hide Label from it; resolving references earlier
// would miss Rig/Gun, which exists only once the part has run.
TEST(SceneFileTest, TheCppPartFindsFileObjectsAndTheFileReferencesWhatItMade) {
    TempDir dir;
    const auto file = dir.write("meet.json", R"({"objects": [
      {"name": "Hud", "children": [{"name": "Label", "Text": {"text": "from file"}}],
       "Probe": {"targets": ["Rig/Gun"], "caption": "Hud/Label"}}]})");
    Loaded l;
    std::string seen;
    load(l, file, [&seen](Scene& scene) {
        // The file's objects and plain values are there; its references come after.
        GameObject* hud = scene.roots().at(0);
        seen = hud->transform().find("Label")->gameObject().getComponent<Text>()->text;
        // Label already exists at this moment, yet the caption is still empty. A C++ part
        // therefore cannot rely on references set by the file.
        EXPECT_EQ(hud->getComponent<Probe>()->caption.get(), nullptr);
        GameObject& rig = scene.createObject("Rig");
        scene.createObject("Gun", &rig.transform());
    });
    ASSERT_TRUE(l.problems.empty()) << problemsText(l.problems);
    EXPECT_EQ(seen, "from file");
    auto& probe = *l.at("Hud").getComponent<Probe>();
    EXPECT_EQ(probe.targets.at(0).get(), &l.at("Rig/Gun"));
    EXPECT_EQ(probe.caption.get(), l.at("Hud/Label").getComponent<Text>());
}

TEST(SceneFileTest, PrefabsMergeUnderTheEntryThatUsesThem) {
    TempDir dir;
    // Prefabs are looked up in a folder named prefabs beside the scene file, and it has to exist
    // before files are written into it.
    std::filesystem::create_directory(dir.file("prefabs"));
    dir.write("prefabs/label.json", R"({"name": "Label", "rect": [0, 0, 300, 50],
      "Text": {"fontSize": 28, "alignment": "MiddleCenter", "text": "?"}})");
    // This prefab uses another one and replaces its rect, so the finished label has gone through
    // two layers before a scene entry adds a third.
    dir.write("prefabs/button.json", R"({"name": "Button", "rect": [0, 0, 220, 64],
      "Image": {"color": [0, 0, 1]}, "Button": {},
      "children": [{"use": "label", "rect": [0, 0, 220, 64]}]})");
    // A prefab that uses itself would expand without end; the loader has to notice and report it.
    dir.write("prefabs/loop.json", R"({"use": "loop"})");
    const auto file = dir.write("s.json", R"({"objects": [
      {"name": "Logic", "Probe": {}},
      {"use": "button", "name": "Resume", "rect": [0, 50],
       "Button": {"onClick": {"target": "Logic", "call": "Ping"}},
       "children": [{"name": "Label", "Text": {"text": "RESUME"}}, {"name": "Badge"}]},
      {"use": "button"},
      {"use": "loop"}]})");
    Loaded l;
    LogCapture log;
    load(l, file);
    ASSERT_EQ(l.problems.size(), 1u) << problemsText(l.problems);
    EXPECT_NE(l.problems[0].message.find("in a circle"), std::string::npos);

    GameObject& resume = l.at("Resume");
    // The entry gives only two rect numbers, so they replace the position and the prefab's size of
    // 220 by 64 stays.
    EXPECT_EQ(resume.getComponent<RectTransform>()->anchoredPosition, (Vec2{0, 50}));
    EXPECT_EQ(resume.getComponent<RectTransform>()->sizeDelta, (Vec2{220, 64}));
    EXPECT_FLOAT_EQ(resume.getComponent<Image>()->color.b, 1.0f);
    // Children are matched by name: the entry's Label merges into the prefab's Label and Badge is
    // added as new. Without the match there would be three children.
    ASSERT_EQ(resume.transform().childCount(), 2);
    auto& label = *l.at("Resume/Label").getComponent<Text>();
    EXPECT_EQ(label.text, "RESUME");
    // Only the text is replaced. Font size and alignment still come from the innermost prefab,
    // because component fields merge one by one.
    EXPECT_EQ(label.fontSize, 28);
    EXPECT_EQ(label.alignment, TextAnchor::MiddleCenter);
    // The size comes from the middle layer: the button prefab's 220 by 64 wins over the label
    // prefab's 300 by 50, and the scene entry sets no rect.
    EXPECT_EQ(label.getComponent<RectTransform>()->sizeDelta, (Vec2{220, 64}));
    EXPECT_NO_THROW(l.at("Resume/Badge"));
    // The prefab's Button block is empty and the entry supplies onClick, so a working press shows
    // that the two blocks were joined.
    resume.getComponent<Button>()->press();
    EXPECT_EQ(l.at("Logic").getComponent<Probe>()->pings, 1);
    // The prefab's own name and values when the entry changes nothing.
    EXPECT_EQ(l.at("Button/Label").getComponent<Text>()->text, "?");
}

TEST(SceneFileTest, AnEditedFileShowsAtTheNextLoad) {
    TempDir dir;
    const auto file =
        dir.write("s.json", R"({"objects": [{"name": "T", "Text": {"text": "before"}}]})");
    Loaded l;
    load(l, file);
    EXPECT_EQ(l.at("T").getComponent<Text>()->text, "before");
    dir.write("s.json", R"({"objects": [{"name": "T", "Text": {"text": "after"}}]})");
    // Loading by name runs the registered function again, which reads the path afresh. Keeping the
    // parsed text from the first load would make this show "before".
    l.world.scenes().loadNow("Test");
    EXPECT_EQ(l.at("T").getComponent<Text>()->text, "after");
}

TEST(SceneValuesTest, PlainValuesAreWrittenNaturally) {
    struct Case {
        const char* json;
        ValueKind kind;
        Value want;  // none: the value is refused
    };
    // The names are passed for each kind but only matter for Enum, where a value may be a name or
    // an index, here 0 or 1.
    static constexpr std::string_view kModes[] = {"Off", "On"};
    // The refused values mark the edges: 4294967296 does not fit a 32-bit int, 1 is not a Bool,
    // index 2 is past two names, and "on" differs from "On" by case. Six hex digits give alpha 1,
    // while a final 00 in eight gives alpha 0.
    const Case cases[] = {
        {"3", ValueKind::Int, 3},
        {"3.5", ValueKind::Int, {}},
        {"4294967296", ValueKind::Int, {}},
        {"2", ValueKind::Float, 2.0f},
        {"true", ValueKind::Bool, true},
        {"1", ValueKind::Bool, {}},
        {"\"On\"", ValueKind::Enum, 1},
        {"1", ValueKind::Enum, 1},
        {"2", ValueKind::Enum, {}},
        {"\"on\"", ValueKind::Enum, {}},
        {"[1, 2]", ValueKind::Vec2, Vec2{1, 2}},
        {"[1, 2, 3]", ValueKind::Vec3, Vec3{1, 2, 3}},
        {"[1, \"2\", 3]", ValueKind::Vec3, {}},
        {"[0, 0, 0, 1]", ValueKind::Quat, Quat{}},
        {"[1, 0.5, 0]", ValueKind::Color, Color{1, 0.5f, 0, 1}},
        {"\"#ff0000\"", ValueKind::Color, Color{1, 0, 0, 1}},
        {"\"#00ff0000\"", ValueKind::Color, Color{0, 1, 0, 0}},
        {"\"#gg0000\"", ValueKind::Color, {}},
        {"\"red\"", ValueKind::Color, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        const auto got = readPlainValue(SceneJson::parse(c.json), {c.kind, {}, kModes}, &error);
        if (c.want.isNone()) {
            EXPECT_FALSE(got.has_value());
            // A refusal must come with a reason, since callers have nothing else to report.
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(got.has_value()) << error;
            // Both values are compared in their printed form, which gives one comparison for the
            // different kinds a Value can hold.
            EXPECT_EQ(formatValue(*got), formatValue(c.want));
        }
    }
}

}  // namespace
