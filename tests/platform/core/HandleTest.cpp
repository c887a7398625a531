/*
 * Checks that a Ref follows the life of its target: it yields the object while that exists, reads
 * as null once it is destroyed, and throws when used while null.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;
using enginetest::Recorder;

TEST(HandleTest, DestroyedTargetsReadAsNullAndSlotsAreNotConfused) {
    World world;
    GameObject& a = world.createObject("a");
    Ref<GameObject> ra(a);
    Ref<Recorder> rec(a.addComponent<Recorder>());
    EXPECT_EQ(ra.get(), &a);
    EXPECT_TRUE(rec);
    // Destruction is only queued here; the step carries it out, and the handles are checked after
    // it.
    world.destroy(a);
    world.step();
    EXPECT_TRUE(ra.isNull());
    EXPECT_TRUE(rec.isNull());
    EXPECT_TRUE(ra == nullptr);

    // A new object may take the freed slot; the old handle still reads null.
    GameObject& b = world.createObject("b");
    EXPECT_TRUE(ra.isNull());
    EXPECT_EQ(Ref<GameObject>(b).get(), &b);
}

TEST(HandleTest, GoingThroughANullHandleThrowsMissingReference) {
    Ref<GameObject> none;
    EXPECT_THROW(none->name(), MissingReference);
    try {
        (void)*none;
    } catch (const MissingReference& e) {
        // The message names the type the handle was meant to refer to, which is what a log reader
        // has to go on.
        EXPECT_NE(std::string(e.what()).find("GameObject"), std::string::npos);
    }
}

TEST(HandleTest, CastsAndConversions) {
    World world;
    Recorder& r = world.createObject("o").addComponent<Recorder>();
    Ref<Component> base(r);
    EXPECT_EQ(refCast<Recorder>(base).get(), &r);
    // A cast to a type the component does not have gives a null handle rather than an exception.
    EXPECT_TRUE(refCast<Transform>(base).isNull());
    Ref<Component> fromDerived = Ref<Recorder>(r);
    EXPECT_EQ(fromDerived, base);
}

TEST(HandleTest, StaticInstanceHandleEmptiesWithItsScene) {
    // Being static, the handle outlives the world, and the lambda can use it without a capture.
    // Loading T removes the objects of S, which empties it.
    static Ref<Recorder> instance;
    World world;
    world.scenes().add("S", 0,
                       [](Scene& s) { instance = s.createObject("m").addComponent<Recorder>(); });
    world.scenes().add("T", 1, {});
    world.scenes().loadNow("S");
    EXPECT_TRUE(instance);
    world.scenes().loadNow("T");
    EXPECT_TRUE(instance.isNull());
}
