/*
 * Declares the component that joins an object's pose to the object tree. Local position, rotation
 * and scale are the stored truth; world values are worked out from them and the parents at each
 * call, so their cost grows with depth. Ownership runs downwards through the child list, while the
 * link to the parent is a plain pointer.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent, and the
// hierarchy itself: a transform owns its children's objects, in order.
class Transform final : public Component {
    MM_COMPONENT(Transform, Component)

  public:
    static void describe(TypeBuilder<Transform>& t);

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    // Stored rotations are kept at unit length, which the inverse and product calculations count
    // on.
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    // The angles are derived from the quaternion, so they may differ from those set while meaning
    // the same rotation.
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { localRotation_ = Quat::euler(e); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    void setForward(Vec3 f) { setRotation(Quat::lookRotation(f)); }

    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    void lookAt(const Transform& target, Vec3 worldUp = Vec3::up()) {
        lookAt(target.position(), worldUp);
    }
    void rotate(Vec3 eulers, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void translate(Vec3 delta, Space space = Space::Self);

    // A point takes scale, rotation and position, a direction rotation alone, a vector scale and
    // rotation. At (5, 0, 0), unrotated with scale 2, (1, 0, 0) becomes (7, 0, 0), (1, 0, 0) and
    // (2, 0, 0).
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return inverse(rotation()) * d; }
    Vec3 transformVector(Vec3 v) const;

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (null: to the scene's root). With `worldPositionStays`
    // the world position, rotation and scale are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    bool isChildOf(const Transform& other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const;
    Transform* find(std::string_view path) const;  // "a/b": a child, then its child
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

  private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    // Null for a root, which its scene owns instead. It must change together with the parent's
    // children_, or ownership and the upward walks disagree.
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
