/*
 * Gives the physics tests a world they can step by an exact number of physics steps, helpers that
 * build objects in it, and a component that records contact events as text. A hook counts each
 * physics step, and runSteps advances whole frames until that count reaches its target. Logs made
 * through the fixture all write to one journal, so it holds the events of different receivers in
 * the order they were delivered.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace enginetest {

// Writes every contact event it receives as "label.event:otherObject".
class ContactLog : public engine::Component {
    MM_COMPONENT(ContactLog, engine::Component)

  public:
    // With a null list nothing is written, but onEvent is still called.
    ContactLog(std::vector<std::string>* out = nullptr, std::string label = "?")
        : out(out), label(std::move(label)) {}

    std::vector<std::string>* out;
    std::string label;
    // A copy of the latest collision event of any kind. Trigger events leave it unchanged.
    engine::Collision last;
    std::function<void(ContactLog&)> onEvent;

    void onTriggerEnter(engine::Collider& c) override { note("triggerEnter", c); }
    void onTriggerStay(engine::Collider& c) override { note("triggerStay", c); }
    void onTriggerExit(engine::Collider& c) override { note("triggerExit", c); }
    void onCollisionEnter(const engine::Collision& c) override { noteCollision("enter", c); }
    void onCollisionStay(const engine::Collision& c) override { noteCollision("stay", c); }
    void onCollisionExit(const engine::Collision& c) override { noteCollision("exit", c); }

  private:
    void noteCollision(const char* what, const engine::Collision& c) {
        // Stored before note runs, so an onEvent callback already sees the current collision.
        last = c;
        note(what, *c.collider);
    }
    void note(const char* what, engine::Collider& other) {
        // Names the object that holds the collider, which for a compound body may be a child of
        // the rigidbody's object.
        if (out) out->push_back(label + "." + what + ":" + other.gameObject().name());
        if (onEvent) onEvent(*this);
    }
};

// A world with its simulation, physics steps counted exactly (frames of 1/60 s hold at
// most one 0.02 s step).
class PhysicsFixture : public ::testing::Test {
  protected:
    PhysicsFixture() {
        world.hooks().physicsStep.push_back([this] { ++stepsRun; });
    }

    void runSteps(int n) {
        // The target is relative to the steps already run, so calls add up. A frame is shorter
        // than a physics step, so some frames add nothing: 5 steps take about 6 frames. The loop
        // ends only because the hook raises stepsRun.
        const int target = stepsRun + n;
        while (stepsRun < target) world.step();
    }

    engine::GameObject& object(const std::string& name, engine::Vec3 position,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& o = world.createObject(name, parent);
        // Set after parenting and in world space, so callers give the same coordinates with or
        // without a parent.
        o.transform().setPosition(position);
        return o;
    }
    engine::GameObject& staticBox(const std::string& name, engine::Vec3 position,
                                  engine::Vec3 size) {
        engine::GameObject& o = object(name, position);
        // No rigidbody is added, which is what makes the box static; a test can add one later to
        // make it dynamic.
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }
    // A dynamic ball without gravity, so it moves only as the test makes it.
    engine::Rigidbody& ball(const std::string& name, engine::Vec3 position, float radius = 0.5f) {
        engine::GameObject& o = object(name, position);
        o.addComponent<engine::SphereCollider>().setRadius(radius);
        auto& rb = o.addComponent<engine::Rigidbody>();
        rb.setUseGravity(false);
        rb.setAngularDrag(0);
        return rb;
    }
    ContactLog& log(engine::GameObject& o, const std::string& label) {
        // The label is what the receiver is called in the journal and need not match the object's
        // name, which is what the other side's lines show.
        return o.addComponent<ContactLog>(&journal, label);
    }

    engine::World world;
    // Must stay declared after world, since members are initialised in order of declaration and
    // this one is obtained from it.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
    std::vector<std::string> journal;
    int stepsRun = 0;
};

}  // namespace enginetest
