/*
 * Keeps one toast presenter in a static slot and turns each message into a cloned window. The
 * static calls go through Instance, which reuses the live presenter or clones one from a template,
 * and Show_Core then writes the message into the model, clones it, opens the copy and restacks the
 * older toasts. Show_Core and the close listeners share the list of showing views: the first
 * appends to it, the others remove from it and switch the canvas off once it is empty.
 */
#include "ui/toast/ToastMultiple.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/RunScope.h"
#include "ui/layout/NimboSettings.h"
#include "ui/layout/UiTemplates.h"
#include "ui/toast/ToastTemplates.h"
#include "ui/window/Window.h"

namespace Nimbo::ToastSystem {

using engine::Log;
using engine::Ref;

namespace {

Ref<ToastMultiple>& Slot() {
    static Ref<ToastMultiple> slot;
    return slot;
}

// The flag is kept apart from the reference so that a search that found nothing is remembered too
// and not repeated on every call.
struct SettingSlot {
    bool looked = false;
    Ref<ToastSetting> setting;
};

// Registers the builder under both paths during static initialisation. The second registration
// runs only if the first returned true.
[[maybe_unused]] const bool kTemplates =
    UI::UiTemplates::Add(std::string(kToastMultiplePath), &BuildToastMultiple) &&
    UI::UiTemplates::Add(ToastMultiple::kDefaultPath, &BuildToastMultiple);

}  // namespace

// ---- settings ----

std::unique_ptr<ToastSetting> ToastSetting::FromJson(const runtime::Json& document, std::string& error) {
    auto setting = std::make_unique<ToastSetting>();
    for (auto [key, field] : {std::pair{"m_toastSingle", &setting->m_toastSingle},
                              std::pair{"m_toastMultiple", &setting->m_toastMultiple},
                              std::pair{"m_toastFlyUp", &setting->m_toastFlyUp}}) {
        const runtime::Json* value = document.Find(key);
        // A missing key leaves its path empty, while a key of another type rejects the whole
        // document.
        if (value == nullptr) continue;
        if (!value->IsString()) {
            error = std::string(key) + ": expected a template path";
            return nullptr;
        }
        *field = value->Text();
    }
    return setting;
}

ToastSetting* ToastSetting::Instance() {
    static PerRun<SettingSlot> slot;
    SettingSlot& s = slot.Get();
    // Searches again only when a setting was found earlier and its object has since gone; a
    // reference that was never set stays as it is.
    if (!s.looked || (!s.setting.IsNull() && s.setting == nullptr)) {
        s.looked = true;
        s.setting = UI::FindNimboSettings<ToastSetting>(kTypeName, &ToastSetting::FromJson);
    }
    return s.setting.Get();
}

// ---- presenter ----

ToastMultiple::ToastMultiple(const ToastMultiple& other)
    : engine::Component(other),
      m_canvas(other.m_canvas),
      m_container(other.m_container),
      m_messageModel(other.m_messageModel),
      m_defaultDuration(other.m_defaultDuration),
      m_defaultTextColor(other.m_defaultTextColor),
      m_defaultBGColor(other.m_defaultBGColor),
      m_textMessage(other.m_textMessage),
      m_background(other.m_background) {}

// The copy constructor copies references that still point into the source, so they are redirected
// to their counterparts in the clone. The list of showing toasts is not copied, so a clone starts
// with none.
void ToastMultiple::OnCloned(const engine::CloneMap& map) {
    m_canvas = map.Map(m_canvas);
    m_container = map.Map(m_container);
    m_messageModel = map.Map(m_messageModel);
    m_textMessage = map.Map(m_textMessage);
    m_background = map.Map(m_background);
}

void ToastMultiple::OnCreate() {
    ToastMultiple* current = Slot().Get();
    // A presenter already being destroyed does not count, so a new one can take over the slot.
    if (current != nullptr && current != this && !current->IsDestroying()) {
        Log::Error("<color=red>Chỉ được có 1 Toast Multiple Instance tồn tại ---> Xóa</color>", &Owner());
        engine::DestroyImmediate(&Owner());
        return;
    }
    Slot() = this;
    Owner().GetTransform().Root().Owner().KeepAcrossLoads();
}

void ToastMultiple::OnDestroy() {
    // A duplicate rejected in OnCreate has another id, so its destruction leaves the registered
    // presenter in place.
    if (Slot().Id() == Id()) Slot() = nullptr;
}

ToastMultiple* ToastMultiple::Instance() {
    if (ToastMultiple* current = Slot().Get(); current != nullptr && !current->IsDestroying()) return current;
    const ToastSetting* setting = ToastSetting::Instance();
    Ref<engine::SceneObject> source = setting != nullptr ? UI::UiTemplates::Load(setting->m_toastMultiple) : nullptr;
    if (source == nullptr || source->GetComponentInChildren<ToastMultiple>(true) == nullptr)
        source = UI::UiTemplates::Load(kDefaultPath);
    if (source == nullptr || source->GetComponentInChildren<ToastMultiple>(true) == nullptr) {
        Log::Error(engine::Concat({"ToastMultiple: no toast presenter (no ToastSetting template and none at \"",
                                   kDefaultPath, "\"); the toast is not shown"}));
        return nullptr;
    }
    Ref<engine::SceneObject> copy = engine::SceneObject::Clone(*source);
    if (copy == nullptr) return nullptr;
    copy->KeepAcrossLoads();
    ToastMultiple* presenter = copy->GetComponentInChildren<ToastMultiple>(true);
    // Covers the case where OnCreate has not filled the slot during cloning; otherwise the next
    // call would build a second presenter.
    if (Slot().Get() == nullptr) Slot() = presenter;
    return presenter;
}

ToastMultiple::Message ToastMultiple::CreateMessage(bool showBG) {
    Message message;
    if (ToastMultiple* presenter = Instance()) {
        message.duration = presenter->m_defaultDuration;
        message.textColor = presenter->m_defaultTextColor;
        message.backgroundColor = showBG ? presenter->m_defaultBGColor : engine::Color::Clear();
    } else if (!showBG) {
        // Without a presenter the struct's own defaults remain: 2 seconds and white text, on black
        // unless the background is turned off.
        message.backgroundColor = engine::Color::Clear();
    }
    return message;
}

void ToastMultiple::Show(const Message& message) {
    if (ToastMultiple* presenter = Instance()) presenter->Show_Core(message);
}

void ToastMultiple::Show(const std::string& text) {
    // Each failed Instance call logs an error, so leaving here keeps it to one per toast.
    if (Instance() == nullptr) return;
    Message message = CreateMessage(true);
    message.message = text;
    Show(message);
}

void ToastMultiple::Show_Core(const Message& message) {
    WindowSystem::Window* model = m_messageModel.Get();
    engine::RectTransform* container = m_container.Get();
    if (model == nullptr || container == nullptr) {
        Log::Error("ToastMultiple: the presenter has no message template or container", &Owner());
        return;
    }
    if (engine::Canvas* canvas = m_canvas.Get()) canvas->Owner().SetActive(true);
    // The text and colours must be set before the clone is made, because the copy takes them from
    // the model.
    if (engine::Text* text = m_textMessage.Get()) {
        text->SetText(message.message);
        text->SetColor(message.textColor);
    }
    if (engine::Image* background = m_background.Get()) background->SetColor(message.backgroundColor);

    engine::RectTransform* modelRect = model->GetComponent<engine::RectTransform>();
    Ref<engine::SceneObject> copy =
        engine::SceneObject::Clone(model->Owner(), engine::CloneOptions::Under(Ref<engine::SceneObject>(&container->Owner())));
    if (copy == nullptr) return;
    Ref<engine::RectTransform> view = copy->GetComponent<engine::RectTransform>();
    Ref<WindowSystem::Window> window = copy->GetComponent<WindowSystem::Window>();
    if (view == nullptr || window == nullptr) {
        engine::Destroy(copy.Get());
        return;
    }
    if (modelRect != nullptr) view->SetAnchoredPosition(modelRect->AnchoredPosition());

    // The listener holds references rather than raw pointers, since the presenter or the view may
    // be gone by the time the window closes.
    const Ref<ToastMultiple> self(this);
    window->OnClosed().AddListener([self, view](const WindowSystem::WindowEventData&) {
        ToastMultiple* presenter = self.Get();
        if (presenter == nullptr) return;
        std::erase(presenter->m_listViewMessageShowing, view);
        if (engine::RectTransform* v = view.Get()) engine::Destroy(&v->Owner());
        if (presenter->m_listViewMessageShowing.empty())
            if (engine::Canvas* canvas = presenter->m_canvas.Get()) canvas->Owner().SetActive(false);
    });
    window->Open();
    window->CloseDelay(message.duration);

    // Drops views destroyed without closing, which the loops below would otherwise dereference.
    std::erase_if(m_listViewMessageShowing, [](const Ref<engine::RectTransform>& v) { return v == nullptr; });
    if (!m_listViewMessageShowing.empty()) {
        // The list runs from oldest to newest, so the full sum is the oldest toast's target and
        // each step down gives the next one's. With the model at y 100 and showing heights 50 and
        // 30, y becomes 100 + 70 + 50 = 220; the oldest moves to 220, the next to 150, and the new
        // toast stays at 100.
        float y = modelRect != nullptr ? modelRect->AnchoredPosition().y : 0.0f;
        for (const Ref<engine::RectTransform>& showing : m_listViewMessageShowing) y += showing->SizeDelta().y + kSpacing;
        for (const Ref<engine::RectTransform>& showing : m_listViewMessageShowing) {
            engine::RectTransform& rect = *showing;
            // A toast may still be sliding from the previous arrival; stopping that tween keeps
            // two from writing the same position.
            engine::Tweens::Kill(engine::TweenTarget(&rect));
            (void)engine::Tweens::To(
                rect, [](engine::RectTransform& r) { return r.AnchoredPosition().y; },
                [](engine::RectTransform& r, float v) {
                    // Only y is replaced, so the horizontal position is kept.
                    engine::Vector2 p = r.AnchoredPosition();
                    p.y = v;
                    r.SetAnchoredPosition(p);
                },
                y, kMoveSeconds)
                .SetIgnoreTimeScale();
            y -= rect.SizeDelta().y + kSpacing;
        }
    }
    // Added after the restacking, so the new toast is not moved by its own arrival and the list
    // stays in order of age.
    m_listViewMessageShowing.push_back(view);
}

}  // namespace Nimbo::ToastSystem
