// Cloning templates and live objects.
#include <memory>

#include "engine/CloneMap.h"
#include "engine/Resources.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/Approx.h"

namespace engine::test {
namespace {

using Hooks = std::vector<std::string>;

// Points at a child of its own template; OnCloned re-points it into the clone.
struct View : Recorder {
    using Recorder::Recorder;
    Ref<SceneObject> image;
    int value = 0;
    // On entry the copied field still refers to the template's child; Map returns the matching
    // object in the clone. The journal entry lets tests see when this runs relative to Create and
    // Enable.
    void OnCloned(const CloneMap& map) override {
        Journal().push_back(Label() + ":Cloned");
        image = map.Map(image);
    }
};

// The unique_ptr member removes the copy constructor, which makes this component one that cloning
// has to leave out.
struct NotCopyable : Component {
    std::unique_ptr<int> owned = std::make_unique<int>(1);
};

class CloneTest : public EngineTest {
protected:
    // The base set-up comes first because the objects below need a running engine. The result is a
    // two-level template whose root component refers to its own child, so one clone exercises
    // hierarchy, copied values and references together.
    void SetUp() override {
        EngineTest::SetUp();
        tmpl_ = SceneObject::CreateTemplate("Block");
        Ref<SceneObject> img = SceneObject::Create("img", tmpl_.Get());
        img->GetTransform().SetLocalPosition({1, 0, 0});
        img->SetLayer(5);
        Ref<View> view = tmpl_->AddComponent<View>("view");
        view->image = img;
        view->value = 42;
        (void)img->AddComponent<Recorder>("img");
    }
    Ref<SceneObject> tmpl_;
};

TEST_F(CloneTest, TemplatesRunNoHooksAndClonesRunCreateAndEnableBeforeCloneReturns) {
    Step();
    EXPECT_TRUE(Journal().empty()) << "a template is outside every scene";
    EXPECT_FALSE(tmpl_->ActiveInHierarchy());
    EXPECT_TRUE(tmpl_->IsTemplate());

    Ref<SceneObject> clone = SceneObject::Clone(*tmpl_);
    // Checked with no Step in between, so the hooks ran inside Clone. References are re-pointed
    // before the first Create, and the root's component is created and enabled before the child's.
    EXPECT_EQ(Journal(), (Hooks{"view:Cloned", "view:Create", "view:Enable", "img:Create", "img:Enable"}));
    ASSERT_TRUE(clone.IsAlive());
    EXPECT_EQ(clone->Name(), "Block(Clone)");
    EXPECT_FALSE(clone->IsTemplate());
    EXPECT_TRUE(clone->ActiveInHierarchy());
    Transform* img = clone->GetTransform().Find("img");
    // Ends the test here if the child is missing, since the next lines dereference it.
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->Owner().Name(), "img") << "only the root is renamed";
    EXPECT_EQ(img->Owner().Layer(), 5);
    EXPECT_EQ(img->LocalPosition(), Vector3(1, 0, 0));
    View* view = clone->GetComponent<View>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->value, 42) << "user state copied";
    EXPECT_EQ(view->image, Ref<SceneObject>(&img->Owner())) << "internal reference re-pointed";
    // Cloning must not write to its source: the template's reference still leads to the template's
    // child.
    EXPECT_EQ(tmpl_->GetComponent<View>()->image.Get(), &tmpl_->GetTransform().Find("img")->Owner())
        << "the template keeps its own";
}

TEST_F(CloneTest, AnInactiveTemplateGivesAnInactiveCloneThatIsCreatedOnActivation) {
    tmpl_->SetActive(false);
    Ref<SceneObject> clone = SceneObject::Clone(*tmpl_);
    // OnCloned runs even for an inactive clone, so its references are right before activation.
    // Create and Enable wait for SetActive, for the child as well as the root.
    EXPECT_EQ(Journal(), (Hooks{"view:Cloned"}));
    EXPECT_FALSE(clone->ActiveSelf());
    clone->SetActive(true);
    EXPECT_EQ(Journal(), (Hooks{"view:Cloned", "view:Create", "view:Enable", "img:Create", "img:Enable"}));
}

TEST_F(CloneTest, PlacementUnderAParentKeepsLocalValuesOrWorldPlacement) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    tmpl_->GetTransform().SetLocalPosition({1, 1, 0});

    Ref<SceneObject> local = SceneObject::Clone(*tmpl_, CloneOptions::Under(parent));
    EXPECT_EQ(local->GetTransform().Parent(), &parent->GetTransform());
    // The local position (1, 1, 0) is kept, so the parent's scale and offset apply: 10 + 2 * 1 =
    // 12 and 0 + 2 * 1 = 2.
    EXPECT_TRUE(Approx(local->GetTransform().Position(), {12, 2, 0}));

    // With true, the world placement is kept instead: the clone stays at (1, 1, 0) with world
    // scale 1 despite the parent's scale of 2.
    Ref<SceneObject> world = SceneObject::Clone(*tmpl_, CloneOptions::Under(parent, true));
    EXPECT_TRUE(Approx(world->GetTransform().Position(), {1, 1, 0}));
    EXPECT_TRUE(Approx(world->GetTransform().LossyScale(), {1, 1, 1}));

    // The position and rotation given to At are world values even with a parent, so the parent's
    // offset and scale do not move the clone.
    Ref<SceneObject> placed =
        SceneObject::Clone(*tmpl_, CloneOptions::At({3, 4, 0}, Quaternion::Euler(0, 0, 90), parent));
    EXPECT_TRUE(Approx(placed->GetTransform().Position(), {3, 4, 0}));
    EXPECT_NEAR(placed->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(placed->GetScene(), parent->GetScene());
}

TEST_F(CloneTest, ClonesOfLiveObjectsAndUncopyableComponents) {
    LogCapture log;
    Ref<SceneObject> live = SceneObject::Clone(*tmpl_);
    (void)live->AddComponent<NotCopyable>();
    // Forgets the hooks of the first clone, so the check at the end sees those of the copy alone.
    Journal().clear();
    Ref<SceneObject> copy = SceneObject::Clone(*live);
    // The suffix is added to the source's current name, so it builds up when a clone is cloned.
    EXPECT_EQ(copy->Name(), "Block(Clone)(Clone)");
    // Just the View is left: the component that cannot be copied is dropped with an error, and the
    // rest of the clone still succeeds.
    EXPECT_EQ(copy->ComponentCount(), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "not copyable"));
    EXPECT_EQ(HooksOf("view"), (Hooks{"Cloned", "Create", "Enable"}));
}

TEST_F(CloneTest, TemplatesRegisteredAsResourcesAreBuiltOnceAndCloned) {
    int builds = 0;
    // The builder fills in a root made by the engine and counts its runs through a captured local,
    // so it must not be run after this test returns.
    Resources::RegisterTemplate("Window/popup", [&](SceneObject& root) {
        ++builds;
        (void)SceneObject::Create("btnClose", &root);
    });
    Ref<SceneObject> t = Resources::LoadTemplate("Window/popup");
    ASSERT_TRUE(t.IsAlive());
    // The root takes its name from the last part of the resource path.
    EXPECT_EQ(t->Name(), "popup");
    // A second load returns the same template, so a change made to it would reach later clones.
    EXPECT_EQ(Resources::LoadTemplate("Window/popup"), t);
    EXPECT_EQ(builds, 1);
    Ref<SceneObject> window = SceneObject::Clone(*t);
    EXPECT_NE(window->GetTransform().Find("btnClose"), nullptr);
    // An unregistered path gives a null reference that callers can test for.
    EXPECT_EQ(Resources::LoadTemplate("Window/missing"), nullptr);
}

}  // namespace
}  // namespace engine::test
