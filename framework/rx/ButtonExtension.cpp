#include "framework/rx/ButtonExtension.h"

#include "engine/Assert.h"

namespace Nimbo::RxSystem {

std::shared_ptr<::WaitToken<>> ButtonExtension::WaitClick(const ButtonPtr& button) {
    auto wt = std::make_shared<::WaitToken<>>();
    if (!ENGINE_CHECK(button != nullptr, "WaitClick needs a button")) return wt;
    auto identity = std::make_shared<runtime::CallbackIdentity>();
    // The listener holds the button: the button holds only the listener's closure, and an engine button
    // drops its listeners when it is destroyed.
    runtime::Callback<void()> buttonAction([wt, button, identity] {
        wt->SetResult();
        button->RemoveListener(runtime::Callback<void()>::WithIdentity(*identity, [] {}));
    });
    *identity = buttonAction.Identity();
    button->AddListener(buttonAction);
    return wt;
}

}  // namespace Nimbo::RxSystem
