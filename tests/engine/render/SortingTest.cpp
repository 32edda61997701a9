// Sorting layers, draw order with sorting groups, sprite renderer state, sprite and atlas resources.
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawOrderGroup.h"
#include "engine/SortingLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteView.h"
#include "engine/render/Sprites.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Checks which sprites get drawn and in what order, the space they cover, and how materials,
// sprites and atlases are shared and looked up. The ordering tests build small scenes through
// Place and Group, then compare the owner names that DrawOrder reads from the draw list, so a
// scene can be changed and read again within one test. Sorting layers are set up through static
// calls, and a layer has to exist before a renderer is put on it by name. The parameterised bounds
// test reuses this fixture for its sprite helper.
class SortingTest : public EngineTest {
protected:
    // 100 x 200 pixels with the pivot in the middle, which is 1 x 2 units at 100 pixels a unit.
    SpriteRef sprite_ = MakeSprite("dot", {100.0f, 200.0f}, {0.5f, 0.5f});

    // The renderer is returned so that a test can alter its sprite, enabled state or owner
    // afterwards. Creation order matters too: it decides between siblings with equal layer and
    // order.
    Ref<SpriteView> Place(const std::string& name, const std::string& layer, int order,
                              SceneObject* parent = nullptr) {
        Ref<SpriteView> r = SceneObject::Create(name, parent)->AddComponent<SpriteView>(sprite_);
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }
    // The group's object has no renderer of its own, so its name does not turn up in DrawOrder;
    // only its members do.
    Ref<SceneObject> Group(const std::string& name, const std::string& layer, int order,
                           SceneObject* parent = nullptr) {
        Ref<SceneObject> o = SceneObject::Create(name, parent);
        Ref<DrawOrderGroup> g = o->AddComponent<DrawOrderGroup>();
        g->SetSortingLayerName(layer);
        g->SetSortingOrder(order);
        return o;
    }
    // Names run from the first drawn (furthest back) to the last drawn (in front).
    static std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (Renderer* r : DrawList::Build()) names.push_back(r->Owner().Name());
        return names;
    }
};

TEST_F(SortingTest, LayerTableKeepsIdsAcrossReordersAndUnknownNamesFallBackToDefault) {
    EXPECT_EQ(SortingLayers::NameToId("Default"), SortingLayers::kDefaultId);
    const int ui = SortingLayers::Add("UI");
    const int back = SortingLayers::Add("Background");
    EXPECT_EQ(SortingLayers::Add("UI"), ui) << "adding a known name keeps its id";
    // A layer's value is its place in the order, unlike its id: Default 0, UI 1, Background 2.
    EXPECT_EQ(SortingLayers::ValueOf(back), 2);

    // Reordering moves the values (Background 0, Default 1, UI 2) while ids stay put, so renderers
    // that hold an id remain on their layer.
    SortingLayers::SetOrder({"Background", "Default", "UI"});
    EXPECT_EQ(SortingLayers::NameToId("UI"), ui);
    EXPECT_EQ(SortingLayers::ValueOf(back), 0);
    EXPECT_EQ(SortingLayers::ValueOf(ui), 2);
    EXPECT_EQ(SortingLayers::IdToName(back), "Background");
    EXPECT_EQ(SortingLayers::NameToId("Nope"), -1);

    LogCapture log;
    Ref<SpriteView> r = Place("r", "UI", 0);
    // The lookup answers -1 for an unknown name, but the renderer does not store that: it goes to
    // Default and logs a warning. It starts on UI, so the fallback is a real change.
    r->SetSortingLayerName("Nope");
    EXPECT_EQ(r->SortingLayerId(), SortingLayers::kDefaultId);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Warning, "no sorting layer is named \"Nope\""));

    r->SetSortingLayerName("UI");
    // Leaving UI out of the list removes it. The renderer was put on UI just before, and both its
    // name and its value must now read as Default's.
    SortingLayers::SetOrder({"Default", "Background"});
    EXPECT_EQ(r->SortingLayerName(), "Default") << "a removed layer reads as Default";
    EXPECT_EQ(r->SortingLayerValue(), SortingLayers::ValueOf(SortingLayers::kDefaultId));
}

// The layer outranks the order: "hud" at -100 still comes last because UI is the last layer, and
// "sky" at 50 comes first. The two ties share layer and order, so the one created first is drawn
// first.
TEST_F(SortingTest, DrawOrderFollowsLayerThenOrderThenHierarchy) {
    SortingLayers::SetOrder({"Background", "Default", "UI"});
    Place("hud", "UI", -100);
    Place("tie-first", "Default", 0);
    Place("sky", "Background", 50);
    Place("front", "Default", 3);
    Place("tie-second", "Default", 0);
    Place("back", "Default", -1);
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"sky", "back", "tie-first", "tie-second", "front", "hud"}));
}

TEST_F(SortingTest, DrawOrderGroupsKeepTheirMembersTogetherAtTheGroupsPlace) {
    // The merge board's ball container: drawn at order 1 normally, behind the background at -5.
    Place("background", "Default", 0);
    // The group competes with outside renderers by its own order, 1, so its members stay between
    // "background" (0) and "top" (2) even at 100 and -100. Their own orders count only inside the
    // group.
    Ref<SceneObject> balls = Group("balls", "Default", 1);
    Place("ball high", "Default", 100, balls.Get());
    Place("ball low", "Default", -100, balls.Get());
    // Inside "balls" the nested group counts as one item at order 0, between -100 and 100; the 500
    // of its ball does not reach outside it.
    Ref<SceneObject> nested = Group("nested", "Default", 0, balls.Get());
    Place("nested ball", "Default", 500, nested.Get());
    Place("top", "Default", 2);
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"background", "ball low", "nested ball", "ball high", "top"}));

    balls->GetComponent<DrawOrderGroup>()->SetSortingOrder(-5);
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"ball low", "nested ball", "ball high", "background", "top"}));

    // The nested group is still enabled and now competes at 0 with "background", which was created
    // earlier and so wins the tie. "ball high" at 100 passes "top" at 2.
    balls->GetComponent<DrawOrderGroup>()->SetEnabled(false);  // members sort on their own again
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"ball low", "background", "nested ball", "top", "ball high"}));
}

TEST_F(SortingTest, OnlyVisibleRenderersAreDrawn) {
    Place("shown", "Default", 0);
    // Three separate reasons to be left out: no sprite to draw, a disabled renderer, and an
    // inactive owner whose renderer is itself still enabled.
    Place("no sprite", "Default", 0)->SetSprite(nullptr);
    Place("disabled", "Default", 0)->SetEnabled(false);
    Place("inactive", "Default", 0)->Owner().SetActive(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"shown"}));
}

// The expected corners are world positions for an object at (10, 20). Only their x and y are
// compared.
struct BoundsCase {
    const char* label;
    Vector2 pivot;
    Vector3 scale;
    bool flipX;
    SpriteDrawMode mode;
    Vector2 size;  // set on the renderer
    Vector3 expectedMin;
    Vector3 expectedMax;
};

class SpriteBoundsTest : public SortingTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(SpriteBoundsTest, WorldBoundsFollowPivotScaleFlipAndDrawMode) {
    const BoundsCase& c = GetParam();
    Ref<SceneObject> o = SceneObject::Create("o");
    o->GetTransform().SetPosition({10.0f, 20.0f, 0.0f});
    o->GetTransform().SetLocalScale(c.scale);
    // The sprite is 1 x 2 units before scaling. With its pivot at the bottom left and a scale of
    // (2, 3) it covers 2 x 6 units, from (10, 20) to (12, 26); flipped at scale 1 it extends left
    // of the pivot instead, from x 9 to 10.
    Ref<SpriteView> r = o->AddComponent<SpriteView>(MakeSprite("s", {100.0f, 200.0f}, c.pivot));
    r->SetFlipX(c.flipX);
    r->SetDrawMode(c.mode);
    // The size counts only in the sliced case, where 4 x 2 about the centre gives x from 8 to 12.
    // The simple cases pass 9 x 9 to show that it is ignored: used, it would make the centred case
    // span 5.5 to 14.5.
    r->SetSize(c.size);
    const Bounds b = r->WorldBounds();
    EXPECT_NEAR(b.Min().x, c.expectedMin.x, 1e-5f) << c.label;
    EXPECT_NEAR(b.Min().y, c.expectedMin.y, 1e-5f) << c.label;
    EXPECT_NEAR(b.Max().x, c.expectedMax.x, 1e-5f) << c.label;
    EXPECT_NEAR(b.Max().y, c.expectedMax.y, 1e-5f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBoundsTest,
    ::testing::Values(
        BoundsCase{"centred",
                   {0.5f, 0.5f},
                   {1, 1, 1},
                   false,
                   SpriteDrawMode::Simple,
                   {9, 9},
                   {9.5f, 19, 0},
                   {10.5f, 21, 0}},
        BoundsCase{"bottom-left pivot",
                   {0, 0},
                   {1, 1, 1},
                   false,
                   SpriteDrawMode::Simple,
                   {9, 9},
                   {10, 20, 0},
                   {11, 22, 0}},
        BoundsCase{
            "scaled", {0, 0}, {2, 3, 1}, false, SpriteDrawMode::Simple, {9, 9}, {10, 20, 0}, {12, 26, 0}},
        BoundsCase{"flipped about the pivot",
                   {0, 0},
                   {1, 1, 1},
                   true,
                   SpriteDrawMode::Simple,
                   {9, 9},
                   {9, 20, 0},
                   {10, 22, 0}},
        BoundsCase{"sliced to a size",
                   {0.5f, 0.5f},
                   {1, 1, 1},
                   false,
                   SpriteDrawMode::Sliced,
                   {4, 2},
                   {8, 19, 0},
                   {12, 21, 0}}));

TEST_F(SortingTest, MaterialInstanceIsPerRendererAndDestroyedWithIt) {
    Ref<Material> shared = DataAsset::Create<Material>("scroll");
    Ref<SpriteView> a = Place("a", "Default", 0);
    Ref<SpriteView> b = Place("b", "Default", 0);
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for the instance copies the shared material and makes the copy this renderer's active
    // one, so the writes below reach neither the shared material nor "b".
    Ref<Material> own = a->MaterialInstance();
    own->SetMainTextureOffset({0.25f, 0.5f});
    own->SetFloat("_EffectAmount", 1.0f);
    EXPECT_EQ(a->ActiveMaterial(), own);
    EXPECT_EQ(b->ActiveMaterial(), shared);
    EXPECT_EQ(shared->MainTextureOffset().x, 0.0f) << "the shared material is untouched";
    EXPECT_EQ(shared->GetFloat("_EffectAmount"), 0.0f) << "absent floats read 0";
    EXPECT_EQ(a->MaterialInstance(), own) << "one copy per renderer";
    Ref<SceneObject> clone = SceneObject::Clone(a->Owner());
    Ref<Material> cloneOwn = clone->GetComponent<SpriteView>()->ActiveMaterial();
    EXPECT_NE(cloneOwn, own) << "a clone gets a copy of the original's copy";
    // The shared material's offset is still 0, so 0.25 can only have come from the original
    // renderer's own copy.
    EXPECT_EQ(cloneOwn->MainTextureOffset().x, 0.25f);

    // The frame after Destroy lets the destruction take effect. The renderer's copy goes with it,
    // although a reference is still held here, while the shared material lives on.
    Destroy(&a->Owner());
    Step();
    EXPECT_FALSE(own.IsAlive());
    EXPECT_TRUE(shared.IsAlive());
}

TEST_F(SortingTest, SpritesAndAtlasesLoadByPathAndMissesAreNull) {
    // The name is left empty, so the sprite is called after the last part of its path, "box_1".
    // Its width of 64 pixels reads as 0.64 units.
    Sprites::Register("Database/Piece/Icon/box_1", Sprite{.name = "", .sizePixels = {64, 32}, .atlas = {}});
    SpriteRef box = Sprites::Load("Database/Piece/Icon/box_1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "box_1");
    EXPECT_EQ(box->SizeUnits().x, 0.64f);
    EXPECT_EQ(Sprites::Load("Database/Piece/Icon/box_1"), box) << "the same shared value on every load";
    EXPECT_EQ(Sprites::Load("Database/Piece/Icon/box_2"), nullptr);

    // The sprites are registered without an atlas name; they get "ui", the last part of the atlas
    // path.
    SpriteAtlas::Register("Atlas/ui",
                          {Sprite{.name = "coin", .atlas = {}}, Sprite{.name = "gem", .atlas = {}}});
    Ref<SpriteAtlas> atlas = Resources::Load<SpriteAtlas>("Atlas/ui");
    ASSERT_TRUE(atlas.IsAlive());
    EXPECT_EQ(atlas->SpriteCount(), 2u);
    ASSERT_NE(atlas->GetSprite("gem"), nullptr);
    EXPECT_EQ(atlas->GetSprite("gem")->atlas, "ui");
    EXPECT_EQ(atlas->GetSprite("ruby"), nullptr);
}

}  // namespace
}  // namespace engine::test
