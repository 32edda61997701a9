/*
 * Turns the first write through a missing key or position into a real node in the parent
 * container. The operations that attach meet in AttachNode, which calls the parent's Add and then
 * forgets the parent. When the parent is itself a placeholder, that Add attaches a container there
 * first, so a whole chain is built from the outside in.
 */
#include "data/SaveGame/SGJsonLazyCreator.h"

#include "data/SaveGame/SGJsonArray.h"
#include "data/SaveGame/SGJsonBool.h"
#include "data/SaveGame/SGJsonNumber.h"
#include "data/SaveGame/SGJsonObject.h"
#include "engine/Log.h"

namespace Nimbo::SaveGameSystem {

std::shared_ptr<SGJsonLazyCreator> SGJsonLazyCreator::Create(Ptr parent, std::optional<std::string> key) {
    return std::make_shared<SGJsonLazyCreator>(Passkey{}, std::move(parent), std::move(key));
}

// For (*(*object)["a"])["b"]->SetAsInt(5), this calls Add("b", 5) on the placeholder for "a". That
// one attaches a new Object to `object` under "a", then adds "b" to it.
void SGJsonLazyCreator::AttachNode(const Ptr& node) {
    if (!parent_) {
        engine::Log::Error(
            "SGJsonLazyCreator: written through after it was attached; the value is not stored");
        return;
    }
    if (key_) {
        parent_->Add(std::string_view(*key_), node);
    } else {
        parent_->Add(node);
    }
    // The empty parent marks the placeholder as used, and dropping the reference lets go of the
    // container.
    parent_.reset();
    key_.reset();
}

SGJsonNode::Ptr SGJsonLazyCreator::operator[](int) {
    // Attaches nothing yet. The index is dropped, so the later write appends to a new Array.
    return Create(shared_from_this(), std::nullopt);
}
SGJsonNode::Ptr SGJsonLazyCreator::operator[](std::string_view key) {
    return Create(shared_from_this(), std::string(key));
}
void SGJsonLazyCreator::Set(int, Ptr value) {
    Attach(SGJsonArray::Create())->Add(std::move(value));
}
void SGJsonLazyCreator::Set(std::string_view key, Ptr value) {
    // Attach returns the new Object itself, so the value goes straight into it and not through
    // this placeholder, which is already used up.
    Attach(SGJsonObject::Create())->Add(key, std::move(value));
}
void SGJsonLazyCreator::Add(std::optional<std::string_view> key, Ptr item) {
    Attach(SGJsonObject::Create())->Add(key, std::move(item));
}
void SGJsonLazyCreator::Add(Ptr item) {
    Attach(SGJsonArray::Create())->Add(std::move(item));
}

// Reading changes the tree: a 0 node is stored at the missing place. A second read through the
// same placeholder only logs and returns 0.
double SGJsonLazyCreator::AsDouble() {
    Attach(SGJsonNumber::Create(0.0));
    return 0;
}
void SGJsonLazyCreator::SetAsDouble(double value) {
    Attach(SGJsonNumber::Create(value));
}
std::int32_t SGJsonLazyCreator::AsInt() {
    Attach(SGJsonNumber::Create(0.0));
    return 0;
}
void SGJsonLazyCreator::SetAsInt(std::int32_t value) {
    Attach(SGJsonNumber::Create(static_cast<double>(value)));
}
float SGJsonLazyCreator::AsFloat() {
    Attach(SGJsonNumber::Create(0.0));
    return 0;
}
void SGJsonLazyCreator::SetAsFloat(float value) {
    Attach(SGJsonNumber::Create(static_cast<double>(value)));
}
bool SGJsonLazyCreator::AsBool() {
    Attach(SGJsonBool::Create(false));
    return false;
}
void SGJsonLazyCreator::SetAsBool(bool value) {
    Attach(SGJsonBool::Create(value));
}
std::int64_t SGJsonLazyCreator::AsLong() {
    // From chooses the node kind by longAsString, so a value created by reading has the same form
    // as one that was set.
    AttachNode(From(std::int64_t{0}));
    return 0;
}
void SGJsonLazyCreator::SetAsLong(std::int64_t value) {
    AttachNode(From(value));
}
std::uint64_t SGJsonLazyCreator::AsULong() {
    AttachNode(From(std::uint64_t{0}));
    return 0;
}
void SGJsonLazyCreator::SetAsULong(std::uint64_t value) {
    AttachNode(From(value));
}
void SGJsonLazyCreator::SetAsDecimal(const runtime::Decimal& value) {
    AttachNode(From(value));
}
std::shared_ptr<SGJsonArray> SGJsonLazyCreator::AsArray() {
    // If the placeholder was already used, the array is still returned but belongs to no
    // container.
    return Attach(SGJsonArray::Create());
}
std::shared_ptr<SGJsonObject> SGJsonLazyCreator::AsObject() {
    return Attach(SGJsonObject::Create());
}

}  // namespace Nimbo::SaveGameSystem
