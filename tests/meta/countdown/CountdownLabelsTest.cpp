// The two countdown labels: the time to a local midnight some days ahead, read from the clock at every
// redraw, and the seconds counted down in game time with their completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/countdown/UITimeReset.h"
#include "tests/meta/MetaDayFixture.h"

namespace meta::test {
namespace {

// Tests of two countdown labels that take their time from different sources. UITimeReset works out
// the remaining seconds from the local clock, which the tests set by hand and which does not move
// while frames run. UITimeResetUnderOneDay counts down its own seconds as frames pass. Each test
// makes a label beside a text, hands it that text, calls Active(true) to start it, and then
// compares the seconds left with the words shown.
class CountdownLabelsTest : public MetaDayTest {
protected:
    // Puts the text and the label on one object and passes the text back through the parameter.
    // The caller still has to assign it to the label, since the two types name that field
    // differently.
    template <class Label>
    engine::Ref<Label> Make(engine::Ref<engine::Text>& label) {
        engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create("Countdown");
        label = rect->Owner().AddComponent<engine::Text>();
        return rect->Owner().AddComponent<Label>();
    }
    void Seconds(double s) { Step(static_cast<int>(s * 50.0 + 0.5), 0.02); }

    engine::Ref<engine::Text> text;
};

TEST_F(CountdownLabelsTest, TimeResetCountsToTheLocalMidnightAtTheEndOfItsDay) {
    engine::Ref<UITimeReset> label = Make<UITimeReset>(text);
    label->timeValue = text;
    label->prefix = "Ends in ";
    SetLocalNow(runtime::DateTime(2026, 5, 20, 23, 59, 30, 400));
    label->Active(true);
    EXPECT_EQ(label->currentTime, 28) << "86400 - 86370.4 = 29.6: 29, minus 1";
    EXPECT_EQ(text->GetText(), "Ends in 00:28");

    struct Case {
        int set, day;
    };
    // Anything below 1 is raised to 1, which means tonight's midnight. The last case leaves the
    // label at 7 days for the check that follows.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{-3, 1}, Case{2, 2}, Case{7, 7}}) {
        label->SetDay(c.set);
        EXPECT_EQ(label->day, c.day) << c.set;
        EXPECT_TRUE(label->locked);
    }
    SetLocalNow(runtime::DateTime(2026, 5, 20, 12, 0, 0));
    label->Active(true);
    EXPECT_EQ(label->currentTime, 6 * 86400 + 12 * 3600 - 1) << "midnight six days after tonight";

    label->timeType = UITimeReset::TimeType::DHM;
    label->SetDay(1);
    label->Active(true);
    // From noon to midnight is 43200 s, less 1 is 43199, or 11h 59m 59s. No day part is written
    // when less than a day is left.
    EXPECT_EQ(text->GetText(), "Ends in 11h 59m 59s");
}

TEST_F(CountdownLabelsTest, TimeResetRedrawsFromTheClockSoAPauseNeverPutsItBehind) {
    engine::Ref<UITimeReset> label = Make<UITimeReset>(text);
    label->timeValue = text;
    // Redraws come every 5 seconds of frame time, so a clock change shows up only at the next one.
    label->deltaTime = 5;
    SetLocalNow(runtime::DateTime(2026, 5, 20, 23, 0, 0));
    label->Active(true);
    EXPECT_EQ(label->currentTime, 3599);
    AdvanceSeconds(1200);  // the app sat in the background for 20 minutes: no frames ran
    Seconds(1);
    EXPECT_EQ(label->currentTime, 3599) << "redraws wait for the interval";
    // Brings the frame time to 5.1 s, past the interval. The label then reads the clock: 3599 -
    // 1200 = 2399 s, shown as 39:59.
    Seconds(4.1);
    EXPECT_EQ(label->currentTime, 3599 - 1200);
    EXPECT_EQ(text->GetText(), "39:59");

    // Half a second before midnight the whole seconds left are 0, and the usual minus 1 takes the
    // value below zero. The text must still read 00:00.
    SetLocalNow(runtime::DateTime(2026, 5, 20, 23, 59, 59, 500));
    Seconds(5.1);
    EXPECT_LE(label->currentTime, 0);
    EXPECT_EQ(text->GetText(), "00:00");
    // With the clock an hour back, a label still redrawing would show nearly an hour again.
    AdvanceSeconds(-3600);
    Seconds(10);
    EXPECT_EQ(text->GetText(), "00:00") << "a label at zero stops redrawing";
}

TEST_F(CountdownLabelsTest, UnderOneDayCountsItsSecondsInGameTimeAndCompletesOnceAtZero) {
    engine::Ref<UITimeResetUnderOneDay> label = Make<UITimeResetUnderOneDay>(text);
    label->txtCurrentTime = text;
    int completed = 0;
    label->onCompleted = [&completed] { ++completed; };
    label->SetCurrentTime(5);
    label->Active(true);
    std::vector<std::string> shown{text->GetText()};
    // Runs two seconds longer than the count needs, so going below zero or completing twice would
    // show.
    for (int s = 0; s < 7; ++s) {
        Seconds(1);
        if (shown.back() != text->GetText()) shown.push_back(text->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:05", "00:04", "00:03", "00:02", "00:01", "00:00"}));
    EXPECT_EQ(completed, 1);

    label->SetCurrentTime(0);
    label->Active(true);
    EXPECT_EQ(text->GetText(), "00:00");
    // No frame has run since Active(true), so the callback comes from inside that call.
    EXPECT_EQ(completed, 2) << "zero completes at once";

    label->SetCurrentTime(100);
    label->Active(true);
    label->Active(false);
    EXPECT_EQ(label->currentTime, 99) << "Active(false) takes one more step";
    Seconds(3);
    EXPECT_EQ(label->currentTime, 99) << "an inactive label does not count";
    EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace meta::test
