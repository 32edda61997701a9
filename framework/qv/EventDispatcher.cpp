/*
 * Routes integer-coded events to a table of callbacks and keeps a second table for typed
 * parameters. Both tables are built on first use. Integer operations go through Int, which labels
 * the table with the code before the table does the work, and the text helpers serve the
 * observers' debug lines.
 */
#include "framework/qv/EventDispatcher.h"

#include <cstdint>

#include "framework/common/TypeName.h"

namespace Qv {

std::string DescribePayload(const std::any& payload) {
    if (!payload.has_value()) return {};
    // any_cast matches the exact stored type without converting, so a float or an unsigned value
    // falls through to its type name.
    if (const int* v = std::any_cast<int>(&payload)) return std::to_string(*v);
    if (const int64_t* v = std::any_cast<int64_t>(&payload)) return std::to_string(*v);
    if (const bool* v = std::any_cast<bool>(&payload)) return *v ? "True" : "False";
    if (const std::string* v = std::any_cast<std::string>(&payload)) return *v;
    // A null pointer yields empty text, as building a string from it would be undefined.
    if (const char* const* v = std::any_cast<const char*>(&payload)) return *v != nullptr ? *v : "";
    return Nimbo::detail::FullTypeName(payload.type());
}

namespace Observer {

std::string ParamsEventObserver::KeyText(const std::type_index& key) const {
    return Nimbo::detail::Demangle(key.name());
}

std::string ParamsEventObserver::ValueText(IEventParams& value) const {
    // typeid on a reference to a polymorphic object names its dynamic type, so the derived
    // parameter class is shown.
    return Nimbo::detail::FullTypeName(typeid(value));
}

}  // namespace Observer

Observer::IntEventObserver& EventDispatcher::IntEventObserver() {
    if (!intEventObserver_) intEventObserver_ = std::make_unique<Observer::IntEventObserver>();
    return *intEventObserver_;
}

Observer::ParamsEventObserver& EventDispatcher::ParamsEventObserver() {
    if (!paramsEventObserver_) paramsEventObserver_ = std::make_unique<Observer::ParamsEventObserver>();
    return *paramsEventObserver_;
}

Observer::IntEventObserver& EventDispatcher::Int(int key) {
    Observer::IntEventObserver& table = IntEventObserver();
    // Set on each access because writing a debug line clears it; code 106 logs under
    // "[EventDispatcher][106]".
    table.SetLogPrefix(std::to_string(key));
    return table;
}

void EventDispatcher::Dispatch(int key, const std::any& value) {
    Int(key).Dispatch(key, value);
}

void EventDispatcher::AddListener(int key, Callback callback) {
    Int(key).AddListener(key, std::move(callback));
}

void EventDispatcher::AddListener(int key, const SimpleCallback& callback) {
    Int(key).AddListener(key, callback);
}

void EventDispatcher::RemoveListener(int key, const Callback& callback) {
    Int(key).RemoveListener(key, callback);
}

void EventDispatcher::RemoveListener(int key, const SimpleCallback& callback) {
    Int(key).RemoveListener(key, callback);
}

// After the reset, a later ParamsEventObserver() call starts with an empty table.
void EventDispatcher::OnDispose() {
    // The typed table goes; the integer table stays with the disposed object.
    paramsEventObserver_.reset();
}

}  // namespace Qv
