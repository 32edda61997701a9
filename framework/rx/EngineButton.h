#pragma once
// The engine's UI button as an IButton, for ButtonExtension::WaitClick and WaitForButtonClick. The adapter
// holds a generation-checked handle: once the button is destroyed it reads as destroyed and adding or
// removing listeners does nothing (the button's listeners went with it). Main thread.
#include <memory>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "framework/rx/IButton.h"

namespace Nimbo::RxSystem {

class EngineButton final : public IButton {
public:
    explicit EngineButton(engine::Ref<engine::Button> button) : button_(std::move(button)) {}

    void AddListener(const runtime::Callback<void()>& listener) override {
        if (engine::Button* b = button_.Get()) b->OnClick().AddListener(listener);
    }
    void RemoveListener(const runtime::Callback<void()>& listener) override {
        if (engine::Button* b = button_.Get()) b->OnClick().RemoveListener(listener);
    }
    bool IsDestroyed() const override { return button_ == nullptr; }

private:
    engine::Ref<engine::Button> button_;
};

// Null stays null, so the waits report "Button to wait is null!" as for a missing button.
inline ButtonPtr AsButton(const engine::Ref<engine::Button>& button) {
    if (button.IsNull()) return nullptr;
    return std::make_shared<EngineButton>(button);
}

}  // namespace Nimbo::RxSystem
