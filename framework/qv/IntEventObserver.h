#pragma once
// The two listener tables of Qv::EventDispatcher:
// - IntEventObserver: integer event codes (Qv::EventCodes), payload any value (std::any; empty = none).
// - ParamsEventObserver: keyed by an event-parameter type, payload a Qv::IEventParams.
// See EventObserver.h for identity, dispatch order, re-entrancy and exceptions.
#include <any>
#include <string>
#include <typeindex>

#include "framework/qv/EventObserver.h"

namespace Qv {

// Marker base of typed event parameters.
class IEventParams {
public:
    virtual ~IEventParams() = default;
};

// The payload as text for debug lines: empty for none, numbers and texts as such, "True"/"False" for
// booleans, else the payload's type name.
std::string DescribePayload(const std::any& payload);

namespace Observer {

class IntEventObserver final : public EventObserver<int, const std::any&> {
protected:
    std::string KeyText(const int& key) const override { return std::to_string(key); }
    std::string ValueText(const std::any& value) const override { return DescribePayload(value); }
};

class ParamsEventObserver final : public EventObserver<std::type_index, IEventParams&> {
protected:
    std::string KeyText(const std::type_index& key) const override;
    std::string ValueText(IEventParams& value) const override;
};

}  // namespace Observer
}  // namespace Qv
