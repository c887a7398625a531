// The small trigger volumes: OutOfPlay, Checkpoint and levelcompleteenemyhide.
#include <gtest/gtest.h>

#include <string>

#include "game/GameTypes.h"
#include "game/outcome/levelcompleteenemyhide.h"
#include "game/session/Checkpoint.h"
#include "game/session/OutOfPlay.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// The trigger box is 4 units wide, so it reaches 2 units from the origin: this point is its
// centre, while kOutside is 18 units clear of its face.
constexpr engine::Vec3 kInside{0, 0, 0};
constexpr engine::Vec3 kOutside{0, 0, 20};

// A trigger box at the origin carrying T, and a kinematic mover that starts outside it.
template <class T>
struct Volume {
    // The world is declared first because the constructor creates both objects in it, and the two
    // pointers below refer to what it made.
    engine::World world;
    T* component = nullptr;
    engine::GameObject* mover = nullptr;

    explicit Volume(const std::string& moverTag) {
        game::registerGameTypes();
        engine::GameObject& volume = world.createObject("Volume");
        auto& box = volume.addComponent<engine::BoxCollider>();
        box.setSize({4, 4, 4});
        box.setIsTrigger(true);
        component = &volume.addComponent<T>();
        mover = &world.createObject("Mover");
        mover->setTag(moverTag);
        mover->transform().setPosition(kOutside);
        mover->addComponent<engine::BoxCollider>();
        mover->addComponent<engine::Rigidbody>().setIsKinematic(true);
        // One step with the mover outside settles the starting state, so the first moveTo(kInside)
        // counts as an entry.
        step();
    }
    void moveTo(engine::Vec3 at) {
        mover->transform().setPosition(at);
        step();
    }
    void step() { world.advanceSeconds(0.1); }
};

TEST(OutOfPlay, NotesOnlyThePlayerLeaving) {
    struct Row {
        const char* tag;
        bool leaves;
        bool noted;
    };
    for (const Row& row :
         {Row{"Player", true, true}, Row{"Player", false, false}, Row{"Enemy", true, false}}) {
        SCOPED_TRACE(std::string(row.tag) + (row.leaves ? " leaves" : " stays"));
        Volume<game::OutOfPlay> v(row.tag);
        v.moveTo(kInside);
        // Entering must leave the flag unset, which ties a later true to the leaving.
        EXPECT_FALSE(v.component->once);
        if (row.leaves) v.moveTo(kOutside);
        EXPECT_EQ(v.component->once, row.noted);
    }
}

TEST(Checkpoint, EveryEntryLogsAndRaisesTheEvent) {
    for (bool listening : {true, false}) {
        SCOPED_TRACE(listening);
        // The capture is opened for each pass, so the count starts at zero with and without a
        // listener.
        engine::LogCapture log;
        Volume<game::Checkpoint> v("Untagged");
        int raised = 0;
        if (listening) v.component->CheckpointActivated.addListener([&] { ++raised; });
        v.moveTo(kInside);
        // Staying inside for another step must add nothing: the two expected activations are the
        // two entries.
        v.step();
        v.moveTo(kOutside);
        v.moveTo(kInside);
        EXPECT_EQ(log.count("Activate"), 2);
        // Without a listener the log line still comes twice, so raising the event does not depend
        // on anyone hearing it.
        EXPECT_EQ(raised, listening ? 2 : 0);
    }
}

TEST(levelcompleteenemyhide, HidesEnemiesAndFlyingBulletsThatEnter) {
    struct Row {
        const char* tag;
        bool hidden;
    };
    for (const Row& row : {Row{"Enemy", true}, Row{"FlyingBullet", true}, Row{"Player", false},
                           Row{"Untagged", false}}) {
        SCOPED_TRACE(row.tag);
        Volume<game::levelcompleteenemyhide> v(row.tag);
        v.moveTo(kInside);
        EXPECT_EQ(v.mover->activeSelf(), !row.hidden);
    }
}

}  // namespace
