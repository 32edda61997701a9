#pragma once
// UI test fixture: a fresh engine with a 1000 x 2000 screen, an event system and an overlay canvas at
// scale 1 (canvas units are pixels, origin at the screen's centre); helpers to tap and drag with
// injected touches, and a component that journals every pointer event it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1000, 2000);
        EventSystem::Create();
        canvas_ = UiBuilder::CreateCanvas({});
    }

    RectTransform& Root() { return canvas_->GetRectTransform(); }
    // A raycast-target image centred at screen point `center`.
    Ref<Image> Box(const std::string& name, Vector2 center, Vector2 size, RectTransform* parent = nullptr) {
        RectTransform& p = parent != nullptr ? *parent : Root();
        const Vector2 local = center - Vector2{500.0f, 1000.0f};
        return UiBuilder::CreateImage(name, p,
                                      RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, local, size});
    }

    void Down(int finger, Vector2 at) {
        InputInjector::TouchDown(finger, at);
        Step();
    }
    void Move(int finger, Vector2 to) {
        InputInjector::TouchMove(finger, to);
        Step();
    }
    void Up(int finger) {
        InputInjector::TouchUp(finger);
        Step();
    }
    void Tap(Vector2 at, int finger = 0) {
        Down(finger, at);
        Up(finger);
    }

    Ref<Canvas> canvas_;
};

// Journals every pointer event as "label:Event" into Journal().
class PointerJournal : public Component,
                       public PointerEnterHandler,
                       public PointerExitHandler,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public DragPrepareHandler,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler,
                       public ScrollHandler {
public:
    explicit PointerJournal(std::string label) : label_(std::move(label)) {}

    void OnPointerEnter(PointerEvent&) override { Note("Enter"); }
    void OnPointerExit(PointerEvent&) override { Note("Exit"); }
    void OnPointerDown(PointerEvent&) override { Note("Down"); }
    void OnPointerUp(PointerEvent&) override { Note("Up"); }
    void OnPointerClick(PointerEvent&) override { Note("Click"); }
    void OnDragPrepare(PointerEvent&) override { Note("PotentialDrag"); }
    void OnBeginDrag(PointerEvent&) override { Note("BeginDrag"); }
    void OnDrag(PointerEvent&) override { Note("Drag"); }
    void OnEndDrag(PointerEvent&) override { Note("EndDrag"); }
    void OnScroll(PointerEvent&) override { Note("Scroll"); }

private:
    void Note(const char* what) { Journal().push_back(label_ + ":" + what); }
    std::string label_;
};

// Journal entries without the hover events.
inline std::vector<std::string> Presses() {
    std::vector<std::string> out;
    for (const auto& e : Journal())
        if (e.find(":Enter") == std::string::npos && e.find(":Exit") == std::string::npos) out.push_back(e);
    return out;
}

}  // namespace engine::test
