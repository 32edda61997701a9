#pragma once
// EndIfSilent: the bound on a wait for a network. A routine (run it on the dispatcher, NimboRx::RunRoutine,
// so that it outlives scenes and inactive objects) that ends `token` with `silentResult` and logs `silent`
// as an error once `limitSeconds` of real time have passed without the token ending; it stops early when
// the token ends or when `heard` (may be null) turns true, which the caller sets when the network shows a
// sign of life after which the wait has no bound (an ad on screen with the player). Main thread.
#include <memory>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "framework/rx/WaitToken.h"

namespace Nimbo::AdsSystem {

template <class Token, class Result>
engine::Routine EndIfSilent(std::shared_ptr<Token> token, std::shared_ptr<bool> heard, float limitSeconds,
                            Result silentResult, std::string silent) {
    const double start = engine::Time::RealSinceStartAsDouble();
    while (!token->IsFinished() && !(heard && *heard)) {
        if (engine::Time::RealSinceStartAsDouble() - start >= static_cast<double>(limitSeconds)) {
            engine::Log::Error(silent);
            token->SetResult(std::move(silentResult));
            co_return;
        }
        co_yield nullptr;
    }
}

}  // namespace Nimbo::AdsSystem
