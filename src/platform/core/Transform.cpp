/*
 * Computes world poses on demand by walking up the parent chain; just local values are stored, so
 * a moved parent carries its children without an update pass. World setters convert into the
 * parent's space before they store. Hierarchy edits move the owning pointer between a parent's
 * child list and the scene's root list, and setParent tells the lifecycle when the move has
 * switched the object on or off.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// A zero divisor gives 0 on that axis, which keeps infinities out of local values when a parent is
// scaled flat: (2, 4, 6) by (2, 0, 3) gives (1, 0, 2).
Vec3 divide(Vec3 a, Vec3 b) {
    auto safe = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

void Transform::describe(TypeBuilder<Transform>& t) {
    t.property<Vec3>(
        "position", [](const Transform& x) { return x.position(); },
        [](Transform& x, Vec3 v) { x.setPosition(v); });
    t.property<Vec3>(
        "localPosition", [](const Transform& x) { return x.localPosition(); },
        [](Transform& x, Vec3 v) { x.setLocalPosition(v); });
    t.property<Vec3>(
        "eulerAngles", [](const Transform& x) { return x.eulerAngles(); },
        [](Transform& x, Vec3 v) { x.setEulerAngles(v); });
    t.property<Vec3>(
        "localEulerAngles", [](const Transform& x) { return x.localEulerAngles(); },
        [](Transform& x, Vec3 v) { x.setLocalEulerAngles(v); });
    t.property<Quat>(
        "rotation", [](const Transform& x) { return x.rotation(); },
        [](Transform& x, Quat q) { x.setRotation(q); });
    t.property<Vec3>(
        "localScale", [](const Transform& x) { return x.localScale(); },
        [](Transform& x, Vec3 v) { x.setLocalScale(v); });
    t.readOnly<Vec3>("forward", [](const Transform& x) { return x.forward(); });
    t.readOnly<Vec3>("right", [](const Transform& x) { return x.right(); });
    t.readOnly<Vec3>("up", [](const Transform& x) { return x.up(); });
    t.readOnly<int>("childCount", [](const Transform& x) { return x.childCount(); });
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

// Normalizing at each level keeps rounding errors from building up along a deep chain.
Quat Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat q) {
    localRotation_ = parent_ ? (inverse(parent_->rotation()) * q).normalized() : q.normalized();
}

// Multiplies axis by axis and ignores rotations between the levels, so below a rotated parent with
// uneven scale the result is an approximation.
Vec3 Transform::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 p) const {
    return position() + rotation() * scale(lossyScale(), p);
}

// Undoes transformPoint in reverse order: position, rotation, then scale. On an axis of zero scale
// the original coordinate is lost and comes back as 0.
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return divide(inverse(rotation()) * (p - position()), lossyScale());
}

Vec3 Transform::transformVector(Vec3 v) const {
    return rotation() * scale(lossyScale(), v);
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is. The limit is compared with the squared distance.
    if (direction.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

void Transform::rotate(Vec3 eulers, Space space) {
    const Quat q = Quat::euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left of the world rotation, which turns about the world's axes.
        localRotation_ = (localRotation_ * q).normalized();
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * Quat::angleAxis(degrees, axis)).normalized();
    } else {
        setRotation(Quat::angleAxis(degrees, axis) * rotation());
    }
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat q = Quat::angleAxis(degrees, axis);
    // The same turn moves the position and the orientation, so the object keeps the same side
    // towards the point. Half a turn about the y axis through the origin takes (2, 0, 0) to (-2,
    // 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
    // Only rotation is applied, so a delta of length 1 moves one world unit whatever the scale.
    if (space == Space::Self) delta = transformDirection(delta);
    setPosition(position() + delta);
}

Transform& Transform::child(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("child index " + std::to_string(index) + " out of range for '" +
                                gameObject().name() + "' (" + std::to_string(childCount()) +
                                " children)");
    }
    return children_[index]->transform();
}

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name() != head) continue;
        if (slash == std::string_view::npos) return &c->transform();
        // Siblings may share a name, so a failed descent goes on to the next match: for "a/b" a
        // second "a" is searched when the first has no "b".
        if (Transform* found = c->transform().find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself; setParent relies on this to refuse an object as its own
// parent.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::siblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == &gameObject()) return static_cast<int>(i);
        }
        return -1;
    }
    return gameObject().scene().rootIndex(gameObject());
}

void Transform::setSiblingIndex(int index) {
    GameObject& self = gameObject();
    if (parent_) {
        auto& list = parent_->children_;
        const int from = siblingIndex();
        std::unique_ptr<GameObject> owned = std::move(list[from]);
        list.erase(list.begin() + from);
        // The index counts positions after the object has been taken out. In [a, b, c], moving a
        // to 1 gives [b, a, c], and 2 or more puts it last.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, std::move(owned));
    } else {
        Scene& scene = self.scene();
        std::unique_ptr<GameObject> owned = scene.takeRoot(self);
        scene.addRoot(std::move(owned), index);
    }
}

void Transform::setAsLastSibling() {
    setSiblingIndex(parent_ ? parent_->childCount() : gameObject().scene().rootCount());
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject& self = gameObject();
    // A cycle would make the upward walks endless and leave the subtree owned by itself.
    if (newParent && newParent->isChildOf(*this)) {
        log::error("Transform", "cannot make '" + self.name() +
                                    "' a child of its own descendant '" +
                                    newParent->gameObject().name() + "'");
        return;
    }
    // World values and the active state must be read before parent_ changes, since they depend on
    // the old chain.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();

    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &self; });
        owned = std::move(*it);
        list.erase(it);
    } else {
        owned = self.scene().takeRoot(self);
    }
    parent_ = newParent;
    if (newParent) {
        Scene& target = newParent->gameObject().scene();
        if (&target != &self.scene()) self.setSceneRecursive(target);
        newParent->children_.push_back(std::move(owned));
    } else {
        self.scene().addRoot(std::move(owned));
    }
    // Without this the local values stay and the object jumps along with its new parent. The local
    // scale is the old world scale divided by the parent's: 6 under a parent of 2 becomes 3.
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        localScale_ = parent_ ? divide(worldScale, parent_->lossyScale()) : worldScale;
    }
    // The lifecycle hears of a real change alone, so a move between two active parents switches
    // nothing off and on again.
    const bool nowActive = self.activeInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive) {
            self.world().lifecycle().activateTree(self);
        } else {
            self.world().lifecycle().deactivateTree(self);
        }
    }
}

}  // namespace engine
