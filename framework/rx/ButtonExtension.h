#pragma once
// ButtonExtension::WaitClick: a token that gets its result at the next click of `button`; its listener then
// removes itself, so later clicks do nothing to it. Several waits on one button all finish at the same
// click. If the button is destroyed first, the token stays unfinished. Main thread.
#include <memory>

#include "framework/rx/IButton.h"
#include "framework/rx/WaitToken.h"

namespace Nimbo::RxSystem {

class ButtonExtension final {
public:
    ButtonExtension() = delete;
    static std::shared_ptr<::WaitToken<>> WaitClick(const ButtonPtr& button);
};

}  // namespace Nimbo::RxSystem
