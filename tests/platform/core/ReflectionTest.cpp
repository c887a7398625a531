/*
 * Checks that C++ members can be read, written and called by name at run time. Target names its
 * fields and operations in a static describe, and the fixture puts one Target on an object called
 * hero. The tests look members up in its TypeInfo, pass Value objects in and out, and then compare
 * against the plain C++ members, so the named view and the real state are held side by side.
 * Messages go one step further: they pick operations by name on whatever components an object has.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"

using namespace engine;

namespace {

// A plain record rather than a component. kRecordName is the name found in RecordValue's info, and
// the order of the fields in describe is the order formatValue prints them in.
struct Damage {
    static constexpr std::string_view kRecordName = "Damage";
    float amount = 0;
    std::string source;
    static void describe(RecordBuilder<Damage>& r) {
        r.field("amount", &Damage::amount);
        r.field("source", &Damage::source);
    }
};

enum class Mood { Calm, Angry };

class Target : public Component {
    MM_COMPONENT(Target, Component)

  public:
    // The strings given here are the keys that findField and findOp match, so they must stay in
    // step with the tests. Together the fields cover numbers, a bool, a string, an enum, both
    // kinds of reference, a list of records and a single record.
    static void describe(TypeBuilder<Target>& t) {
        t.field("health", &Target::health)
            .field("speed", &Target::speed)
            .field("alive", &Target::alive)
            .field("title", &Target::title)
            .field("mood", &Target::mood)
            .field("buddy", &Target::buddy)
            .field("friendObject", &Target::friendObject)
            .field("waypoints", &Target::waypoints)
            .field("lastHit", &Target::lastHit);
        t.op("ApplyDamage", &Target::ApplyDamage)
            .op("Heal", &Target::Heal)
            .op("Configure", &Target::Configure)
            .op("GetHealth", &Target::GetHealth);
    }

    int health = 100;
    float speed = 1.5f;
    bool alive = true;
    std::string title = "grunt";
    Mood mood = Mood::Calm;
    Ref<Target> buddy;
    Ref<GameObject> friendObject;
    std::vector<Damage> waypoints{{1, "a"}, {2, "b"}};
    Damage lastHit;

    void ApplyDamage(Damage d) {
        lastHit = d;
        // The cast cuts the fraction off, so a hit of 2.9 takes 2 health.
        health -= static_cast<int>(d.amount);
    }
    void Heal(int amount) { health += amount; }
    void Configure(float s, bool a, const std::string& t) {
        speed = s;
        alive = a;
        title = t;
    }
    int GetHealth() const { return health; }
};

// Shares the operation name Heal with Target but takes no parameter, so that one message meets two
// signatures.
class Bystander : public Component {
    MM_COMPONENT(Bystander, Component)

  public:
    static void describe(TypeBuilder<Bystander>& t) { t.op("Heal", &Bystander::Heal); }
    int healed = 0;
    void Heal() { ++healed; }
};

class ReflectionTest : public ::testing::Test {
  protected:
    // The order of these members matters: each initialiser uses the one before it, from world to
    // object to target to type.
    World world;
    GameObject& object = world.createObject("hero");
    Target& target = object.addComponent<Target>();
    const TypeInfo& type = target.typeInfo();
    // A field's get and set take an untyped pointer, so the inner cast fixes which address they
    // receive: that of the Component base. Casting straight from Target* would pass a different
    // address if the two did not coincide.
    void* self() { return static_cast<void*>(static_cast<Component*>(&target)); }
};

}  // namespace

TEST_F(ReflectionTest, FieldsReadAndWriteByName) {
    EXPECT_EQ(type.name, "Target");
    EXPECT_EQ(formatValue(type.findField("health")->get(self())), "100");
    EXPECT_EQ(formatValue(type.findField("speed")->get(self())), "1.5");
    EXPECT_EQ(formatValue(type.findField("alive")->get(self())), "true");
    EXPECT_EQ(formatValue(type.findField("buddy")->get(self())), "null");

    EXPECT_TRUE(type.findField("health")->set(self(), Value(7)));
    EXPECT_TRUE(type.findField("speed")->set(self(), Value(3)));  // int widens to float
    // An enum field takes its number: 1 becomes Mood::Angry.
    EXPECT_TRUE(type.findField("mood")->set(self(), Value(1)));
    // The reference is passed as the base type and accepted because the object behind it is a
    // Target. The Transform tried further down is a Component too, but no Target, and is refused.
    EXPECT_TRUE(type.findField("buddy")->set(self(), Value(Ref<Component>(target))));
    EXPECT_TRUE(type.findField("friendObject")->set(self(), Value(Ref<GameObject>(object))));
    // A refused write returns false and changes nothing: health is still 7 below.
    EXPECT_FALSE(type.findField("health")->set(self(), Value(std::string("x"))));
    EXPECT_FALSE(type.findField("buddy")->set(self(), Value(Ref<Component>(object.transform()))));
    EXPECT_EQ(target.health, 7);
    EXPECT_EQ(target.speed, 3.0f);
    EXPECT_EQ(target.mood, Mood::Angry);
    EXPECT_EQ(target.buddy.get(), &target);
    EXPECT_EQ(formatValue(type.findField("friendObject")->get(self())), "hero");
    EXPECT_EQ(type.findField("buddy")->typeName, "Target");
    EXPECT_EQ(type.findField("nothing"), nullptr);
    EXPECT_NE(type.findField("health"), nullptr);
}

TEST_F(ReflectionTest, ListsAndRecordsAreViewedInPlace) {
    Value list = type.findField("waypoints")->get(self());
    const auto& l = list.as<ListValue>();
    ASSERT_EQ(l.count(), 2u);
    // The element's Value holds a pointer into the vector, so the write through rec.data reaches
    // target.waypoints[1] without setting the list again. Growing the vector in between could
    // leave that pointer dangling.
    Value second = l.at(1);
    const RecordValue& rec = second.as<RecordValue>();
    EXPECT_EQ(rec.info->name, "Damage");
    EXPECT_TRUE(rec.info->findField("amount")->set(rec.data, Value(9.5f)));
    EXPECT_EQ(target.waypoints[1].amount, 9.5f);
    EXPECT_EQ(formatValue(second), "{amount: 9.5, source: b}");
}

TEST_F(ReflectionTest, OperationsConvertArgumentsAndReportMismatches) {
    std::string error;
    const OpInfo* configure = type.findOp("Configure");
    ASSERT_NE(configure, nullptr);
    EXPECT_EQ(configure->signature(), "Configure(float, bool, string)");
    std::vector<Value> args{2.5f, false, std::string("boss")};
    // Configure returns nothing, yet the result is true: it tells whether the call took place, not
    // whether there is a value.
    EXPECT_TRUE(configure->invoke(target, args, &error));
    EXPECT_EQ(target.title, "boss");
    EXPECT_FALSE(target.alive);

    std::vector<Value> bad{std::string("x"), false, std::string("y")};
    // Arguments are numbered from one in the message: the string sits where the float belongs, in
    // the first place.
    EXPECT_FALSE(configure->invoke(target, bad, &error));
    EXPECT_EQ(error, "argument 1 has the wrong type");
    EXPECT_FALSE(configure->invoke(target, {}, &error));
    EXPECT_EQ(error, "takes 3 arguments, got 0");

    auto result = type.findOp("GetHealth")->invoke(target, {}, &error);
    ASSERT_TRUE(result);
    EXPECT_EQ(formatValue(*result), "100");
    EXPECT_EQ(type.findOp("GetHealth")->result, ValueKind::Int);
}

TEST_F(ReflectionTest, MessagesReachEveryComponentWithTheOperation) {
    Bystander& bystander = object.addComponent<Bystander>();
    object.sendMessage("Heal", Value(5));
    EXPECT_EQ(target.health, 105);
    EXPECT_EQ(bystander.healed, 1);  // a receiver without parameters ignores the argument

    // Damage travels wrapped in std::any and is unpacked for the parameter. Health goes from 105
    // to 75. Bystander has no such operation and is passed over.
    object.sendMessage("ApplyDamage", Value(std::any(Damage{30, "missile"})));
    EXPECT_EQ(target.health, 75);
    EXPECT_EQ(target.lastHit.source, "missile");

    LogCapture capture;
    object.sendMessage("Explode");
    // Of the two sends only the first may log, which is why the count below is 1.
    object.sendMessage("Explode", SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(capture.count("has no receiver"), 1);

    GameObject& child = world.createObject("child", &object.transform());
    Bystander& inner = child.addComponent<Bystander>();
    object.broadcastMessage("Heal", Value(1));
    EXPECT_EQ(inner.healed, 1);
}

TEST_F(ReflectionTest, TypesAreFoundByNameWithTheirBases) {
    const TypeInfo* found = Registry::instance().find("Target");
    ASSERT_EQ(found, &type);
    EXPECT_TRUE(found->isA("Component"));
    EXPECT_FALSE(found->isA("Transform"));
    ASSERT_NE(found->create, nullptr);
    // Asks for the type by its class first, so that adding it by name does not depend on an
    // earlier test having used Bystander.
    Registry::instance().typeOf<Bystander>();
    Component* added = world.createObject("x").addComponent("Bystander");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->typeName(), "Bystander");
    LogCapture capture;
    // An unknown name gives null and a log line, not an exception.
    EXPECT_EQ(object.addComponent("NoSuchType"), nullptr);
    EXPECT_TRUE(capture.contains("no such component type"));
}
