/*
 * Holds one pair of event subjects per engine run and hands each out as a reference or as a shared
 * pointer. Every accessor goes through Run(), so senders and listeners within a run meet on the
 * same subjects.
 */
#include "modes/pegfall/pieces/GamePlayEvents.h"

#include "framework/common/RunScope.h"

namespace Pegfall {
namespace {

// Shared ownership lets a subscriber that copies the pointer keep its subject alive independently
// of this struct.
struct Streams {
    std::shared_ptr<Nimbo::RxSystem::Subject<OnPieceDeadData>> pieceDead =
        std::make_shared<Nimbo::RxSystem::Subject<OnPieceDeadData>>();
    std::shared_ptr<Nimbo::RxSystem::Subject<OnBallLevelUpData>> ballLevelUp =
        std::make_shared<Nimbo::RxSystem::Subject<OnBallLevelUpData>>();
};

Streams& Run() {
    static Nimbo::PerRun<Streams> streams;
    return streams.Get();
}

}  // namespace

Nimbo::RxSystem::Subject<OnPieceDeadData>& GamePlayEvents::OnPieceDead() {
    return *Run().pieceDead;
}

Nimbo::RxSystem::Subject<OnBallLevelUpData>& GamePlayEvents::OnBallLevelUp() {
    return *Run().ballLevelUp;
}

const std::shared_ptr<Nimbo::RxSystem::Subject<OnPieceDeadData>>& GamePlayEvents::OnPieceDeadSubject() {
    return Run().pieceDead;
}

const std::shared_ptr<Nimbo::RxSystem::Subject<OnBallLevelUpData>>& GamePlayEvents::OnBallLevelUpSubject() {
    return Run().ballLevelUp;
}

}  // namespace Pegfall
