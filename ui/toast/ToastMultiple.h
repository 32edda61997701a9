#pragma once
// ToastMultiple: short text notices that stay a few seconds and close by themselves, several at once.
// Each new toast shows at the message template's place and the ones still showing slide up to make room;
// each is a window cloned from the template (m_messageModel), so it opens and closes with the template's
// animation.
//
//   Show(text)     a toast with the default duration and colours
//   Show(message)  a prepared Message (CreateMessage(showBG): default duration and text colour, the
//                  default background or a transparent one)
// One toast: the canvas's object is activated; the text and colours go into the template's label and
// background; a clone of the template goes under m_container at the template's anchored position; it
// opens at once and closes `duration` seconds later (CloseDelay, in its own clock); when it has closed it
// leaves the showing list and is destroyed, and the canvas's object is deactivated when none is left.
// The toasts already showing move (0.3 s, unscaled) so that the oldest ends highest and each sits 20 units
// above the next; a toast that closes leaves its place empty until the next one arrives.
//
// The presenter is made on first use from the template named by ToastSetting ("Nimbo" settings, "type":
// "ToastSetting", m_toastMultiple), else from "Nimbo/Toast Default"; without either the toast is dropped
// with a logged error. It survives scene loads; a second presenter logs "<color=red>Chỉ được có 1 Toast
// Multiple Instance tồn tại ---> Xóa</color>" and destroys its object. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "runtime/Json.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Nimbo::WindowSystem {
class Window;
}

namespace Nimbo::ToastSystem {

class ToastSetting final : public engine::DataAsset {
public:
    static constexpr const char* kTypeName = "ToastSetting";

    // The first setting under "Nimbo", looked up once per engine instance; null when there is none.
    static ToastSetting* Instance();
    static std::unique_ptr<ToastSetting> FromJson(const runtime::Json& document, std::string& error);

    std::string m_toastSingle;
    std::string m_toastMultiple;
    std::string m_toastFlyUp;
};

class ToastMultiple final : public engine::Component {
public:
    static constexpr const char* kDefaultPath = "Nimbo/Toast Default";
    static constexpr float kSpacing = 20.0f;
    static constexpr float kMoveSeconds = 0.3f;

    struct Message {
        std::string message;
        float duration = 2.0f;
        engine::Color textColor = engine::Color::White();
        engine::Color backgroundColor = engine::Color::Black();
    };

    ToastMultiple() = default;
    ToastMultiple(const ToastMultiple& other);

    // The presenter, made on first use; null when it cannot be made (logged).
    static ToastMultiple* Instance();
    static Message CreateMessage(bool showBG);
    static void Show(const Message& message);
    static void Show(const std::string& text);

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::RectTransform> m_container;
    engine::Ref<WindowSystem::Window> m_messageModel;
    float m_defaultDuration = 2.0f;
    engine::Color m_defaultTextColor = engine::Color::White();
    engine::Color m_defaultBGColor{0.0f, 0.0f, 0.0f, 0.8f};
    engine::Ref<engine::Text> m_textMessage;
    engine::Ref<engine::Image> m_background;

    const std::vector<engine::Ref<engine::RectTransform>>& Showing() const { return m_listViewMessageShowing; }
    void Show_Core(const Message& message);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    std::vector<engine::Ref<engine::RectTransform>> m_listViewMessageShowing;
};

}  // namespace Nimbo::ToastSystem
