#pragma once
// InternetConnectionUI: the merge scene's notice shown while the device has no network. Each frame it
// reads the device's reachability (engine::App::Reachability); only when that changes from what it last
// showed: the notice (`mainGroup`) is shown while there is no network, in front of its siblings, and
// hidden once the network is back. The game plays on meanwhile: the notice takes no touches. Main
// thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class InternetConnectionUI final : public engine::Component {
public:
    static constexpr const char* kLayoutPath = "UI/Layouts/No Internet";

    engine::Ref<engine::SceneObject> mainGroup;
    // The state last shown.
    bool isNotInternet = false;

    // The notice on its own screen canvas (`sortingOrder`, below the windows), built from its layout and
    // hidden; null (logged by the layout) when the layout does not load.
    static engine::Ref<InternetConnectionUI> Create(int sortingOrder);

protected:
    void OnUpdate() override;
};
