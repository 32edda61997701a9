/*
 * Builds each step as a timed wait on an event. Stop sets that event, which ends a wait in
 * progress, and nothing resets it, so later steps return at once.
 */
#include "data/SaveGame/StorageServices/WriterStepClock.h"

#include <chrono>

#include "runtime/ManualResetEvent.h"

namespace Nimbo::SaveGameSystem::StorageServices {
namespace {

class RealTimeStepClock final : public WriterStepClock {
public:
    void WaitStep() override { (void)stopped_.WaitFor(std::chrono::milliseconds(20)); }
    void Stop() override { stopped_.Set(); }

private:
    runtime::ManualResetEvent stopped_;
};

}  // namespace

std::shared_ptr<WriterStepClock> WriterStepClock::CreateRealTime() {
    return std::make_shared<RealTimeStepClock>();
}

}  // namespace Nimbo::SaveGameSystem::StorageServices
