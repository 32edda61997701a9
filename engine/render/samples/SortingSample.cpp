// Sprites from an atlas on three sorting layers, one inside a sorting group, listed in draw order.
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawOrderGroup.h"
#include "engine/SortingLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteView.h"

using namespace engine;

// Registers the layers and the atlas before anything looks them up, builds a small scene, steps
// one frame, then compares the names in the draw list with a fixed order. Only names and their
// count decide the exit code; layers and sizes are just printed.
int main() {
    Engine::Reset();
    SortingLayers::SetOrder({"Background", "Default", "UI"});
    SpriteAtlas::Register("Atlas/balls", {Sprite{.name = "ball_1", .sizePixels = {64, 64}, .atlas = {}},
                                          Sprite{.name = "ball_2", .sizePixels = {128, 128}, .atlas = {}}});
    Ref<SpriteAtlas> atlas = Resources::Load<SpriteAtlas>("Atlas/balls");

    auto place = [&](const char* name, const char* layer, int order, SceneObject* parent = nullptr) {
        Ref<SceneObject> o = SceneObject::Create(name, parent);
        Ref<SpriteView> r = o->AddComponent<SpriteView>(atlas->GetSprite("ball_1"));
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return o;
    };
    // Created first but expected last: the layer outranks both creation order and the sorting
    // order, as sky with order 5 still comes before floor with order 0.
    place("hud", "UI", 0);
    place("sky", "Background", 5);
    Ref<SceneObject> box = SceneObject::Create("box");
    Ref<DrawOrderGroup> group = box->AddComponent<DrawOrderGroup>();
    // The group sorts in its layer as one item of order 1, so it follows floor at 0; the balls' 9
    // and -3 only rank them against each other.
    group->SetSortingOrder(1);
    place("ball (front in group)", "Default", 9, box.Get());
    place("ball (back in group)", "Default", -3, box.Get());
    place("floor", "Default", 0);

    Engine::Instance().Step(1.0 / 60.0);
    std::printf("draw order (back to front):\n");
    const char* expected[] = {"sky", "floor", "ball (back in group)", "ball (front in group)", "hud"};
    size_t i = 0;
    bool ok = true;
    for (Renderer* r : DrawList::Build()) {
        const Bounds b = r->WorldBounds();
        std::printf("  %-22s layer %-10s order %2d  size %.2f x %.2f\n", r->Owner().Name().c_str(),
                    r->SortingLayerName().c_str(), r->SortingOrder(), static_cast<double>(b.Size().x),
                    static_cast<double>(b.Size().y));
        // Short-circuiting keeps the index inside the five names: a sixth renderer fails at i < 5,
        // and after a mismatch i no longer moves.
        ok = ok && i < 5 && r->Owner().Name() == expected[i++];
    }
    Engine::Shutdown();
    // A list that ends early leaves ok true with i below 5, hence the second test.
    return ok && i == 5 ? 0 : 1;
}
