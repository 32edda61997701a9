#pragma once
// ResultToken<Self, Ts...>: the value part of a wait token with 0, 1 or 2 values, shared by the tokens and
// the older tokens. Self is the concrete token class.
#include <atomic>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/rx/WaitTokenBase.h"

namespace Nimbo::RxSystem::detail {

template <class Self, class... Ts>
class ResultToken;

// No value: resulted or not.
template <class Self>
class ResultToken<Self> : public ::WaitTokenBase<Self> {
public:
    using Ptr = std::shared_ptr<Self>;
    using ::WaitTokenBase<Self>::WaitTokenBase;

private:
    // The token seen as this base, to reach this class's members past names the token class hides (clang
    // fails on the equivalent qualified call `token->ResultToken::Member()` in these templates).
    static ResultToken& AsBase(Self& token) noexcept { return token; }

public:

    static Ptr CreateHasResulted() {
        auto token = std::make_shared<Self>();
        AsBase(*token).SetResult();
        return token;
    }

    bool IsFinished() const override { return HasResulted() || this->IsFaultedOrCanceled(); }
    bool HasResulted() const override { return hasResult_.load(std::memory_order_acquire); }

    // Finishes as resulted; on a finished token logs the error "WaitToken finished, cannot set result!".
    void SetResult() { FinishAsResulted(RefusalText()); }

    void SetResultFromThisToOther(const Ptr& other) override {
        AsBase(*other).FinishAsResulted(RefusalText());
    }

protected:
    void FinishAsResulted(std::string_view refusal) {
        const auto keepAlive = this->weak_from_this().lock();
        if (!this->FinishOnce(engine::LogKind::Error, refusal,
                              [this] { hasResult_.store(true, std::memory_order_release); }))
            return;
        this->InvokeListActionInMainThread();
        SetResultForListChild();
        this->CompleteTasks();
    }
    void SetResultForListChild() {
        for (const Ptr& child : this->TakeChildren()) AsBase(*child).FinishAsResulted(RefusalText());
    }

private:
    // A token class may word its refusal differently (static constexpr kSetResultRefusal).
    static constexpr std::string_view RefusalText() {
        if constexpr (requires { Self::kSetResultRefusal; }) {
            return Self::kSetResultRefusal;
        } else {
            return kSetResultRefusal;
        }
    }

    std::atomic<bool> hasResult_{false};
};

// One value.
template <class Self, class T>
class ResultToken<Self, T> : public ::WaitTokenBase<Self> {
public:
    using Ptr = std::shared_ptr<Self>;
    using ::WaitTokenBase<Self>::WaitTokenBase;

private:
    // The token seen as this base, to reach this class's members past names the token class hides (clang
    // fails on the equivalent qualified call `token->ResultToken::Member()` in these templates).
    static ResultToken& AsBase(Self& token) noexcept { return token; }

public:

    static Ptr CreateHasResulted(T result) {
        auto token = std::make_shared<Self>();
        AsBase(*token).SetResult(std::move(result));
        return token;
    }

    bool IsFinished() const override { return HasResulted() || this->IsFaultedOrCanceled(); }
    bool HasResulted() const override { return hasResult_.load(std::memory_order_acquire); }

    // Stores `result` and finishes as resulted; on a finished token logs the error "WaitToken finished,
    // cannot set result!" and keeps the first value.
    void SetResult(T result) {
        const auto keepAlive = this->weak_from_this().lock();
        if (!this->FinishOnce(engine::LogKind::Error, kSetResultRefusal, [&] {
                result_.emplace(std::move(result));
                hasResult_.store(true, std::memory_order_release);
            }))
            return;
        this->InvokeListActionInMainThread();
        SetResultForListChild(*result_);
        this->CompleteTasks();
    }

    // The value; throws unless resulted (see WaitTokenBase.h). Stays valid as long as the token.
    const T& Result() const {
        this->CheckResultReadable();
        return *result_;
    }

    void SetResultFromThisToOther(const Ptr& other) override { AsBase(*other).SetResult(Result()); }

protected:
    void SetResultForListChild(const T& result) {
        for (const Ptr& child : this->TakeChildren()) AsBase(*child).SetResult(result);
    }

private:
    std::optional<T> result_;  // written once, before hasResult_ is published
    std::atomic<bool> hasResult_{false};
};

// Two values, set separately; resulted once both are stored. A child receives each value as soon as this
// token accepts it (values stored before the child was added are not passed on).
template <class Self, class T1, class T2>
class ResultToken<Self, T1, T2> : public ::WaitTokenBase<Self> {
public:
    using Ptr = std::shared_ptr<Self>;
    using ::WaitTokenBase<Self>::WaitTokenBase;

private:
    // The token seen as this base, to reach this class's members past names the token class hides (clang
    // fails on the equivalent qualified call `token->ResultToken::Member()` in these templates).
    static ResultToken& AsBase(Self& token) noexcept { return token; }

public:

    static Ptr CreateHasResulted(T1 result1, T2 result2) {
        auto token = std::make_shared<Self>();
        AsBase(*token).SetResult1(std::move(result1));
        AsBase(*token).SetResult2(std::move(result2));
        return token;
    }

    bool IsFinished() const override { return HasResulted() || this->IsFaultedOrCanceled(); }
    bool HasResulted() const override {
        return hasResult1_.load(std::memory_order_acquire) && hasResult2_.load(std::memory_order_acquire);
    }

    // Refused with an error when the token has finished ("WaitToken finished, cannot set result!") or the
    // value is already stored ("Result 1 has been set, cannot set again!", "Result 2 ...").
    void SetResult1(T1 result1) {
        SetPart(result1_, hasResult1_, hasResult2_, std::move(result1),
                "Result 1 has been set, cannot set again!", &ResultToken::SetResult1);
    }
    void SetResult2(T2 result2) {
        SetPart(result2_, hasResult2_, hasResult1_, std::move(result2),
                "Result 2 has been set, cannot set again!", &ResultToken::SetResult2);
    }

    // Both getters check the whole token: neither value can be read before both are set.
    const T1& Result1() const {
        this->CheckResultReadable();
        return *result1_;
    }
    const T2& Result2() const {
        this->CheckResultReadable();
        return *result2_;
    }

    void SetResultFromThisToOther(const Ptr& other) override {
        AsBase(*other).SetResult1(Result1());
        AsBase(*other).SetResult2(Result2());
    }

private:
    template <class V>
    void SetPart(std::optional<V>& slot, std::atomic<bool>& stored, const std::atomic<bool>& otherStored,
                 V value, std::string_view storedRefusal, void (ResultToken::*passToChild)(V)) {
        const auto keepAlive = this->weak_from_this().lock();
        std::string_view refusal;
        bool finishedNow = false;
        std::vector<Ptr> children;
        {
            runtime::Lock hold(this->objectLock_);
            if (IsFinished()) {
                refusal = kSetResultRefusal;
            } else if (stored.load(std::memory_order_relaxed)) {
                refusal = storedRefusal;
            } else {
                slot.emplace(std::move(value));
                stored.store(true, std::memory_order_release);
                finishedNow = otherStored.load(std::memory_order_relaxed);
                // Taken with the store, so that a concurrent SetResult of the other value cannot take the
                // children away before this value reaches them.
                children = this->ChildrenLocked(finishedNow);
            }
        }
        if (!refusal.empty()) {
            engine::Log::Error(refusal);
            return;
        }
        if (finishedNow) this->InvokeListActionInMainThread();
        for (const Ptr& child : children) ((*child).*passToChild)(*slot);
        if (finishedNow) this->CompleteTasks();
    }

    std::optional<T1> result1_;
    std::optional<T2> result2_;
    std::atomic<bool> hasResult1_{false};
    std::atomic<bool> hasResult2_{false};
};

}  // namespace Nimbo::RxSystem::detail
