#pragma once
// The earlier generation of wait tokens, kept beside WaitToken<...>: the same contract (one outcome, finish
// callbacks on the main thread, dependent tokens, the routine wait and the task), under the older names:
// SetSuccess (value-less), IsSucceeded, CreateSucceeded, NotifyOtherWhenFinished (no check for the token
// itself or another parent, no parent recorded) and WaitOtherFinished, and a settable IsStartedWait. It has
// no time-out callbacks, no CreateChild, AddChild or SetParent, no WaitTaskBase.
#include <memory>
#include <string_view>
#include <utility>

#include "framework/rx/detail/ResultToken.h"

namespace Nimbo::RxSystem::OldWaitToken {

template <class... Ts>
class WaitToken;

namespace detail {

template <class... Ts>
class OldTokenApi : public Nimbo::RxSystem::detail::ResultToken<WaitToken<Ts...>, Ts...> {
    using Base = Nimbo::RxSystem::detail::ResultToken<WaitToken<Ts...>, Ts...>;

public:
    using Ptr = std::shared_ptr<WaitToken<Ts...>>;
    using Base::Base;

    template <class... Values>
    static Ptr CreateSucceeded(Values&&... values) {
        return Base::CreateHasResulted(std::forward<Values>(values)...);
    }

    bool IsSucceeded() const { return this->HasResulted(); }
    void SetIsStartedWait(bool started) { this->SetIsStartedWaitFlag(started); }

    // Makes `other` follow this token's outcome; passing the same token twice adds it once.
    void NotifyOtherWhenFinished(const Ptr& other) { this->AddChildUnchecked(other); }
    // other.NotifyOtherWhenFinished(this).
    void WaitOtherFinished(const Ptr& other) {
        if (other) other->NotifyOtherWhenFinished(this->Self());
    }

private:
    // Members of the newer tokens that this generation does not have.
    using Base::AddChild;
    using Base::CreateChild;
    using Base::CreateHasResulted;
    using Base::HasResultedOrUnfinished;
    using Base::IsUnfinished;
    using Base::OnFinishTimeOut;
    using Base::OnFinishTimeOutScaledTime;
    using Base::OnFinishTimeOutUnscaledTime;
    using Base::SetFaultToOther;
    using Base::SetParent;
    using Base::SetResultFromThisToOther;
    using Base::WaitTaskBase;
};

}  // namespace detail

template <>
class WaitToken<> : public detail::OldTokenApi<> {
public:
    static constexpr std::string_view kSetResultRefusal = "WaitToken finished, cannot set success!";
    using OldTokenApi::OldTokenApi;

    // Finishes as succeeded; on a finished token logs the error "WaitToken finished, cannot set success!".
    void SetSuccess() { FinishAsResulted(kSetResultRefusal); }

private:
    using OldTokenApi::SetResult;
};

template <class T>
class WaitToken<T> : public detail::OldTokenApi<T> {
public:
    using detail::OldTokenApi<T>::OldTokenApi;
};

template <class T1, class T2>
class WaitToken<T1, T2> : public detail::OldTokenApi<T1, T2> {
public:
    using detail::OldTokenApi<T1, T2>::OldTokenApi;
};

}  // namespace Nimbo::RxSystem::OldWaitToken
