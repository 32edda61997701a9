#pragma once
// Fixture of the meta panels' views: the calendar fixture with a screen canvas and an event system, the
// recording doubles of the ads and of the merge scene (tests/meta/MetaRecorders.h), and frames of 1/60 s.
// Panels are built from their shipped layouts under the canvas, as the merge scene builds them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/common/MetaViews.h"
#include "tests/meta/MetaDayFixture.h"
#include "tests/meta/MetaRecorders.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/UIBase.h"

namespace meta::test {

class MetaViewTest : public MetaDayTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        MetaDayTest::SetUp();
        (void)engine::EventSystem::Create();
        canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Meta Canvas", 0);
        ads = RecordingAds::Install();
        hud = RecordingHudLink::Install();
    }
    void Frames(int n = 1) { E().StepFrames(n, kFrame); }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    engine::RectTransform& Parent() { return canvas->GetRectTransform(); }
    // A click as the player's tap makes it; the button must be on screen.
    static void Press(ButtonBase* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Owner().ActiveInHierarchy()) << button->Owner().Name() << " is hidden";
        button->InvokeOnClick();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text != nullptr ? text->GetText() : std::string("<none>");
    }
    template <class C>
    static bool Shown(const engine::Ref<C>& part) {
        return Meta::Views::Shown(part);
    }

    engine::Ref<engine::Canvas> canvas;
    std::shared_ptr<RecordingAds> ads;
    std::shared_ptr<RecordingHudLink> hud;
};

}  // namespace meta::test
