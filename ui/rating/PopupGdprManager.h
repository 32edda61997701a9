#pragma once
// PopupGdprManager: the controller of the consent popup "popup gdpr" (layout "UI/Layouts/Popup Gdpr"):
// two link buttons that open the terms and the privacy policy in the browser, and an accept button that
// records the consent ("gdpr"/"gdprStatus" = Authorized), closes the popup and resolves the token of
// the Show() that opened it. The two addresses are designer values of the layout ("Content/Links":
// "termsUrl", "privacyUrl"); an empty one opens nothing. No path of the game opens this popup. Main
// thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "framework/rx/WaitToken.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
}

namespace GdprSystem {

class PopupGdprManager final : public Nimbo::WindowSystem::WindowControllerBase<PopupGdprManager> {
public:
    static constexpr std::string_view kWindowPath = "popup gdpr";

    engine::Ref<engine::Button> buttonTerms;
    engine::Ref<engine::Button> buttonPrivacy;
    engine::Ref<engine::Button> buttonAccept;
    std::string termsUrl;
    std::string privacyUrl;

    // Opens "popup gdpr"; the token resolves when the player accepts. A token of an earlier Show() that
    // is still waiting follows the same acceptance. Without the window: logged, the token is canceled.
    static std::shared_ptr<WaitToken<>> Show();

    void ButtonTerms_OnClick();
    void ButtonPrivacy_OnClick();
    void ButtonAccept_OnClick();

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    std::shared_ptr<WaitToken<>> accepted_;
};

}  // namespace GdprSystem
