#pragma once
// GUICamera: the camera that draws the UI canvases of the drop-ball mode, one for the process's life.
// The first one registers itself, keeps its object across scene loads and takes the camera of its
// object; a later one logs "Chỉ có một GUICamera được tồn tại ---> Xóa" and destroys its object.
//
// SetGUICameraForCanvas: gives the canvas on its object the GUI camera when it is created; with none
// registered yet it tries again at the end of the first frame and of the next, then logs "Cannot set
// GUICamera for canvas because GUICamera not exist!" and gives up. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}

namespace Nimbo::UI {

class GUICamera final : public engine::Component {
public:
    // The registered one, or null.
    static GUICamera* Instance();
    engine::Camera* Camera() const { return camera_.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> camera_;
};

class SetGUICameraForCanvas final : public engine::Component {
protected:
    void OnCreate() override;

private:
    bool TrySet();
    engine::Routine Retry();
};

}  // namespace Nimbo::UI
