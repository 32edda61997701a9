#pragma once
// Fixture of the meta features that read the calendar (shop refill, daily reward, leaderboard week,
// missions cycle, wheel cool-down): the meta fixture with the runtime's clock under the test's hand. The
// device's zone is fixed at UTC+7, so a local day differs from the UTC one for seven hours of each day.
#include <gtest/gtest.h>

#include <string>

#include "engine/Random.h"
#include "runtime/Clock.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"
#include "tests/meta/MetaFixture.h"

namespace meta::test {

class MetaDayTest : public MetaTest {
protected:
    static constexpr int kOffsetHours = 7;

    void SetUp() override {
        runtime::Clock::SetLocalOffset(runtime::TimeSpan::FromHours(kOffsetHours));
        runtime::Clock::SetSource([this] { return local_.AddHours(-kOffsetHours); });
        MetaTest::SetUp();
        engine::Random::InitState(7);
    }
    void TearDown() override {
        MetaTest::TearDown();
        runtime::Clock::ResetSource();
        runtime::Clock::ResetLocalOffset();
    }

    // The device's local wall clock reads `local` from now on.
    void SetLocalNow(const runtime::DateTime& local) { local_ = local; }
    void AdvanceDays(int days) { local_ = local_.AddDays(days); }
    void AdvanceSeconds(double seconds) { local_ = local_.AddSeconds(seconds); }
    const runtime::DateTime& LocalNow() const { return local_; }

    // The date of day `dayOfYear` (1-based) of `year` at `hour` local.
    static runtime::DateTime Day(int year, int dayOfYear, int hour = 12) {
        return runtime::DateTime(year, 1, 1, hour, 0, 0).AddDays(dayOfYear - 1);
    }

private:
    runtime::DateTime local_{2026, 3, 10, 12, 0, 0};
};

}  // namespace meta::test
