#pragma once
// NativeLayout and NativeElement<T>: the contract between a native panel and a network. The panel says
// which widgets it has and how each asset goes into its widget; the network fills in the assets through
// SetContent. One layout per show request; the network keeps it only while it fills it. Main thread.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/Texture.h"

namespace Nimbo::AdsSystem {

template <class T>
class NativeElement {
public:
    using SetContentAction = std::function<void(const T&)>;

    NativeElement() = default;
    explicit NativeElement(engine::Ref<engine::SceneObject> widget) : object(widget) {}
    NativeElement(engine::Ref<engine::SceneObject> widget, SetContentAction action)
        : object(widget), setContentAction(std::move(action)) {}

    void RegisterSetContentAction(SetContentAction action) { setContentAction = std::move(action); }
    // Stores the content, then hands it to the callback when one is set; the callback's exception is
    // logged and the stored content stays.
    void SetContent(T value) {
        content = std::move(value);
        if (!setContentAction) return;
        try {
            setContentAction(content);
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }

    // The widget that shows the asset, null when the panel has none (the system never reads it).
    engine::Ref<engine::SceneObject> object;
    SetContentAction setContentAction;
    T content{};
};

using NativeTexture = engine::Ref<engine::Texture>;

struct NativeLayout {
    NativeElement<NativeTexture> mainIcon;
    NativeElement<NativeTexture> choicesIcon;
    NativeElement<std::string> textHeadline;
    NativeElement<std::string> textBody;
    NativeElement<std::string> textCallToAction;
    NativeElement<std::string> textAdvertiser;
    NativeElement<std::string> textStore;
    NativeElement<std::string> textPrice;
    NativeElement<float> starRating;
    // The ad's images, main image first.
    std::vector<NativeElement<NativeTexture>> listImage;
};

}  // namespace Nimbo::AdsSystem
