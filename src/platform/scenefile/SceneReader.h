#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scenefile/SceneFile.h"
#include "platform/scenefile/ScenePrefabs.h"
#include "platform/scenefile/SceneValues.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;
struct EventInfo;
struct FieldInfo;
struct TypeInfo;

// Reads one scene file into a scene under construction, in two steps: `readObjects` builds
// the objects with their components and plain values, and notes every reference and
// binding; `resolve` sets those once the whole scene (C++ part included) is there.
class SceneReader {
  public:
    SceneReader(Scene& scene, std::filesystem::path file);

    void readObjects();
    void resolve();

    const std::vector<SceneFileProblem>& problems() const { return problems_; }

  private:
    // Where an entry sits, for messages.
    struct Where {
        std::string path;
        std::string entry;
    };
    // Finds the thing a value is written into again at resolve time (a component, or a
    // record inside one); null once it is gone.
    using Locator = std::function<void*()>;
    using RecordLocator = std::function<RecordValue()>;

    struct PendingReference {
        Where where;
        Ref<GameObject> origin;
        std::string text;
        ValueKind kind;
        std::string typeName;
        std::function<bool(void* self, const Value&)> apply;
        Locator locate;
    };
    struct PendingBinding {
        Where where;
        Ref<GameObject> origin;
        Ref<Component> owner;
        const EventInfo* event;
        SceneJson binding;
    };

    void problem(const Where& where, std::string message);

    void readObject(const SceneJson& entry, Transform* parent, const std::string& parentPath,
                    const std::string& entryName);
    GameObject* createObject(const SceneJson& entry, Transform* parent, const Where& where);
    void readObjectKey(GameObject& object, const std::string& path, const std::string& key,
                       const SceneJson& value);
    void readRect(GameObject& object, const Where& where, const SceneJson& value);
    void readAnchor(GameObject& object, const Where& where, const SceneJson& value);
    void readComponents(GameObject& object, const std::string& path, const TypeInfo& type,
                        const SceneJson& value);
    void readComponent(Component& component, const std::string& path, const std::string& entry,
                       const SceneJson& fields);
    void readField(const Locator& locate, void* self, const FieldInfo& field,
                   const SceneJson& value, const Where& where, GameObject& origin);
    void readList(const Locator& locate, void* self, const FieldInfo& field, const SceneJson& value,
                  const Where& where, GameObject& origin);
    void readRecord(const RecordLocator& locate, const SceneJson& value, const Where& where,
                    GameObject& origin);
    void readBindings(Component& owner, const EventInfo& event, const SceneJson& value,
                      const Where& where);
    bool setPlain(void* self, const FieldInfo& field, const SceneJson& value, const Where& where);

    void resolveBinding(const PendingBinding& pending);

    Scene& scene_;
    std::filesystem::path file_;
    std::string fileName_;
    ScenePrefabs prefabs_;
    std::vector<SceneFileProblem> problems_;
    std::vector<PendingReference> references_;
    std::vector<PendingBinding> bindings_;
};

}  // namespace engine
