#pragma once
// Nimbo::PoolSystem::Pool<TComp>: reusable clones of one model, registered under an id by PoolManager.
// TComp is a component type (items are components, the objects carrying them are pooled) or
// engine::SceneObject (Pool<>: items are objects). An item counts as destroyed when its handle is dead.
//
// - GetOut: the first live free item (destroyed ones are dropped on the way) moves to the back of the
//   using list, gets the requested active state and loses any pending delayed put-in; with no free item a
//   new clone of the model is made under parentWhenInstantiate. The positioned forms then set the world
//   position, the world rotation and the parent (keeping the world position), each only when given.
// - PutIn: a known, out and live item moves to the back of the free list, is deactivated (or activated
//   when `deactive` is false) and loses any pending delayed put-in; an item already free is left alone; an
//   out item that is destroyed is dropped; an item the pool does not know is destroyed with the error
//   "Cannot put in because object not in list of pool -> destroy object".
// - Delayed PutIn records one pending put-in per item with the manager (see PoolManager.h).
// - A disposed pool refuses GetOut ("Cannot get out because pool has been disposed", null), PutIn
//   ("Cannot put in because pool has been disposed -> destroy obj", the object is destroyed) and Prewarm
//   ("Cannot prewarm because pool has been disposed").
// Moving an item between the lists costs constant time. Main thread only; no lock.
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/pool/ActionDelayData.h"
#include "framework/pool/IPoolMaintainable.h"
#include "framework/pool/PoolException.h"
#include "framework/pool/PoolId.h"

namespace Nimbo::PoolSystem {

namespace detail {
// Implemented by PoolManager (the pending put-ins live in its registry).
void AddActionDelay(engine::ObjectId key, ActionDelayData data, bool ignoreTimeScale);
void RemoveActionDelay(engine::ObjectId key);
}  // namespace detail

template <class TComp = engine::SceneObject>
class Pool final : public IPoolMaintainable, public std::enable_shared_from_this<Pool<TComp>> {
    static_assert(std::is_same_v<TComp, engine::SceneObject> || std::is_base_of_v<engine::Component, TComp>,
                  "a pool holds scene objects or components");

public:
    using Item = engine::Ref<TComp>;
    using ObjectRef = engine::Ref<engine::SceneObject>;

    // A new pool; a null model throws PoolException "Model of pool cannot null".
    static std::shared_ptr<Pool> CreateInstance(PoolId id, Item model) {
        if (model.IsNull()) throw PoolException("Model of pool cannot null");
        return std::shared_ptr<Pool>(new Pool(std::move(id), std::move(model)));
    }

    const PoolId& Id() const { return id_; }
    const Item& Model() const { return model_; }
    void SetParentWhenInstantiate(ObjectRef parent) { parentWhenInstantiate_ = std::move(parent); }
    const ObjectRef& ParentWhenInstantiate() const { return parentWhenInstantiate_; }

    bool DefaultActiveWhenGetOut() const { return defaultActiveWhenGetOut_; }
    void SetDefaultActiveWhenGetOut(bool active) { defaultActiveWhenGetOut_ = active; }
    bool DefaultDeactiveWhenPutIn() const { return defaultDeactiveWhenPutIn_; }
    void SetDefaultDeactiveWhenPutIn(bool deactive) { defaultDeactiveWhenPutIn_ = deactive; }

    int CountAll() const { return static_cast<int>(all_.size()); }
    int CountUsing() const { return static_cast<int>(using_.size()); }
    int CountNotUsing() const { return static_cast<int>(notUsing_.size()); }
    bool IsDisposed() const { return isDisposed_; }
    // Whether the pool knows the item, and whether it is free.
    bool Contains(const Item& item) const { return all_.count(item.Id()) != 0; }
    bool IsFree(const Item& item) const {
        auto it = all_.find(item.Id());
        return it != all_.end() && !it->second.inUse;
    }

    Item GetOut(bool active) {
        if (isDisposed_) {
            engine::Log::Error("Cannot get out because pool has been disposed");
            return {};
        }
        while (!notUsing_.empty()) {
            const Item item = notUsing_.front();
            auto node = all_.find(item.Id());
            if (!item.IsAlive()) {
                notUsing_.pop_front();
                all_.erase(node);
                continue;
            }
            using_.splice(using_.end(), notUsing_, notUsing_.begin());
            node->second = {true, std::prev(using_.end())};
            ObjectOf(item)->SetActive(active);
            detail::RemoveActionDelay(item.Id());
            return item;
        }
        Item clone = MakeClone();
        if (clone.IsNull()) return {};
        using_.push_back(clone);
        all_[clone.Id()] = {true, std::prev(using_.end())};
        if (engine::SceneObject* object = ObjectOf(clone)) object->SetActive(active);
        return clone;
    }
    Item GetOut() { return GetOut(defaultActiveWhenGetOut_); }
    Item GetOut(const ObjectRef& parent) { return Placed(std::nullopt, std::nullopt, &parent); }
    Item GetOut(engine::Vector3 position) { return Placed(position, std::nullopt, nullptr); }
    Item GetOut(engine::Vector3 position, engine::Quaternion rotation) {
        return Placed(position, rotation, nullptr);
    }
    Item GetOut(engine::Vector3 position, engine::Quaternion rotation, const ObjectRef& parent) {
        return Placed(position, rotation, &parent);
    }

    void PutIn(const Item& obj, bool deactive) {
        if (isDisposed_) {
            engine::Log::Error("Cannot put in because pool has been disposed -> destroy obj");
            DestroyItem(obj);
            return;
        }
        auto node = all_.find(obj.Id());
        if (obj.IsNull() || node == all_.end()) {
            engine::Log::Error("Cannot put in because object not in list of pool -> destroy object");
            DestroyItem(obj);
            return;
        }
        if (!node->second.inUse) return;
        if (!obj.IsAlive()) {
            using_.erase(node->second.position);
            all_.erase(node);
            return;
        }
        notUsing_.splice(notUsing_.end(), using_, node->second.position);
        node->second = {false, std::prev(notUsing_.end())};
        ObjectOf(obj)->SetActive(!deactive);
        detail::RemoveActionDelay(obj.Id());
    }
    void PutIn(const Item& obj) { PutIn(obj, defaultDeactiveWhenPutIn_); }
    // Puts `obj` in (with the default) once `delay` seconds have passed on the unscaled clock
    // (ignoreTimeScale) or the scaled clock, at the manager's per-frame step; a delay of 0 at the next one.
    void PutIn(const Item& obj, float delay, bool ignoreTimeScale) {
        if (isDisposed_) {
            engine::Log::Error("Cannot put in because pool has been disposed -> destroy obj");
            DestroyItem(obj);
            return;
        }
        ActionDelayData data;
        data.timeStart = ignoreTimeScale ? engine::Time::UnscaledNowAsDouble() : engine::Time::NowAsDouble();
        data.delay = delay;
        data.action = [self = this->shared_from_this(), obj] { self->PutIn(obj); };
        detail::AddActionDelay(obj.Id(), std::move(data), ignoreTimeScale);
    }

    // Tops the pool up to `number` known items with new inactive free clones.
    void Prewarm(int number) {
        if (isDisposed_) {
            engine::Log::Error("Cannot prewarm because pool has been disposed");
            return;
        }
        for (int missing = number - CountAll(); missing > 0; --missing) {
            Item clone = MakeClone();
            if (clone.IsNull()) return;
            if (engine::SceneObject* object = ObjectOf(clone)) object->SetActive(false);
            notUsing_.push_back(clone);
            all_[clone.Id()] = {false, std::prev(notUsing_.end())};
        }
    }

    bool IsModelNull() const override { return !model_.IsAlive(); }

    void CheckAndRemoveAllNullObject() override {
        const size_t usingDropped = DropDead(using_);
        const size_t freeDropped = DropDead(notUsing_);
        const engine::Ref<engine::Object> context = ModelObjectRef();
        if (usingDropped > 0)
            engine::Log::Info("Pool(listUsing) remove all null object count: " + std::to_string(usingDropped),
                              context);
        if (freeDropped > 0)
            engine::Log::Info(
                "Pool(listNotUsing) remove all null object count: " + std::to_string(freeDropped), context);
    }

    // Forgets every item; with `destroy`, destroys their objects first (at the end of the frame).
    void RemoveAll(bool destroy) {
        if (destroy) {
            for (const Item& item : using_) DestroyItem(item);
            for (const Item& item : notUsing_) DestroyItem(item);
        }
        all_.clear();
        using_.clear();
        notUsing_.clear();
    }
    void DeactiveAllNotUsing() {
        for (const Item& item : notUsing_)
            if (engine::SceneObject* object = ObjectOf(item)) object->SetActive(false);
    }
    void Dispose() override {
        isDisposed_ = true;
        RemoveAll(true);
    }

private:
    struct Node {
        bool inUse = false;
        typename std::list<Item>::iterator position;
    };

    Pool(PoolId id, Item model) : id_(std::move(id)), model_(std::move(model)) {}

    static engine::SceneObject* ObjectOf(const Item& item) {
        TComp* p = item.Get();
        if (p == nullptr) return nullptr;
        if constexpr (std::is_same_v<TComp, engine::SceneObject>) {
            return p;
        } else {
            return &p->Owner();
        }
    }
    engine::Ref<engine::Object> ModelObjectRef() const {
        engine::SceneObject* object = ObjectOf(model_);
        return engine::Ref<engine::Object>(object);
    }
    static void DestroyItem(const Item& item) {
        if (engine::SceneObject* object = ObjectOf(item)) engine::Destroy(object);
    }

    Item MakeClone() const {
        engine::SceneObject* modelObject = ObjectOf(model_);
        if (modelObject == nullptr) {
            engine::Log::Error("Pool \"" + id_.Text() + "\": the model is destroyed; nothing to clone");
            return {};
        }
        const ObjectRef clone =
            engine::SceneObject::Clone(*modelObject, engine::CloneOptions::Under(parentWhenInstantiate_));
        if (!clone.IsAlive()) return {};
        if constexpr (std::is_same_v<TComp, engine::SceneObject>) {
            return clone;
        } else {
            // The clone's counterpart of the model: same place among the object's TComp components.
            const std::vector<TComp*> originals = modelObject->GetComponents<TComp>();
            const std::vector<TComp*> copies = clone->GetComponents<TComp>();
            for (size_t i = 0; i < originals.size() && i < copies.size(); ++i)
                if (originals[i] == model_.Get()) return Item(copies[i]);
            engine::Log::Error("Pool \"" + id_.Text() + "\": the clone lacks the model's component", clone);
            engine::Destroy(clone);
            return {};
        }
    }

    Item Placed(std::optional<engine::Vector3> position, std::optional<engine::Quaternion> rotation,
                const ObjectRef* parent) {
        Item item = GetOut();
        engine::SceneObject* object = ObjectOf(item);
        if (object == nullptr) return item;
        engine::Transform& t = object->GetTransform();
        if (position) t.SetPosition(*position);
        if (rotation) t.SetRotation(*rotation);
        if (parent != nullptr) {
            engine::SceneObject* parentObject = parent->Get();
            t.SetParent(parentObject != nullptr ? &parentObject->GetTransform() : nullptr, true);
        }
        return item;
    }

    size_t DropDead(std::list<Item>& list) {
        size_t dropped = 0;
        for (auto it = list.begin(); it != list.end();) {
            if (it->IsAlive()) {
                ++it;
                continue;
            }
            all_.erase(it->Id());
            it = list.erase(it);
            ++dropped;
        }
        return dropped;
    }

    PoolId id_;
    Item model_;
    ObjectRef parentWhenInstantiate_;
    std::unordered_map<engine::ObjectId, Node> all_;
    std::list<Item> notUsing_;
    std::list<Item> using_;
    bool isDisposed_ = false;
    bool defaultActiveWhenGetOut_ = true;
    bool defaultDeactiveWhenPutIn_ = true;
};

}  // namespace Nimbo::PoolSystem
