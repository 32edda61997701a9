#pragma once
// WaitToken<>, WaitToken<T>, WaitToken<T1, T2>: the wait tokens (see WaitTokenBase.h for the contract).
//
//   auto token = std::make_shared<WaitToken<int>>();        // unfinished; startWaitNow defaults to true
//   token->OnFinish([](const auto& t) { if (t->HasResulted()) Use(t->Result()); });
//   token->SetResult(42);                                   // exactly once; later calls are refused
//   co_await token;                                         // in an engine::Routine
#include "framework/rx/WaitTokenBase.h"
#include "framework/rx/detail/ResultToken.h"

template <>
class WaitToken<> : public Nimbo::RxSystem::detail::ResultToken<WaitToken<>> {
public:
    using ResultToken::ResultToken;
};

template <class T>
class WaitToken<T> : public Nimbo::RxSystem::detail::ResultToken<WaitToken<T>, T> {
public:
    using Nimbo::RxSystem::detail::ResultToken<WaitToken<T>, T>::ResultToken;
};

template <class T1, class T2>
class WaitToken<T1, T2> : public Nimbo::RxSystem::detail::ResultToken<WaitToken<T1, T2>, T1, T2> {
public:
    using Nimbo::RxSystem::detail::ResultToken<WaitToken<T1, T2>, T1, T2>::ResultToken;
};
