#pragma once
// BackgroundManager: the merge scene's box around the board, a singleton placed in the scene. The walls'
// world x bounds the held ball; the floor is the box bottom.
// Main thread only.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/qv/SingletonBind.h"

class BackgroundManager final : public Qv::SingletonBind<BackgroundManager> {
public:
    engine::Ref<engine::SceneObject> bottom;
    engine::Ref<engine::SceneObject> left;
    engine::Ref<engine::SceneObject> right;
};
