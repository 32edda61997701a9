// Children, searches, flips, snaps and scales over transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/extensions/ComponentExtension.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/extensions/TransformExtension.h"
#include "runtime/Exceptions.h"
#include "tests/framework/HelpersFixture.h"

namespace framework::test {
namespace {

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Builds small hierarchies and checks what the transform, component and scene object helpers leave
// behind against values worked out by hand. Parent makes a root and records its children in kids,
// and ActiveFlags turns that list into a string a test can compare in one go. Many tests run
// several helpers in a row on the same objects, so a later expectation often rests on the state an
// earlier call left. Deferred destruction and tweens show their result only after Step has run
// frames.
class TransformExtensionTest : public HelpersTest {
protected:
    // A root with children named "c0".."c<n-1>".
    Ref<SceneObject> Parent(int children) {
        Ref<SceneObject> root = Make("root");
        // Appends to whatever kids already holds, so a test that builds a second hierarchy clears
        // kids first; otherwise ActiveFlags would report the earlier children too.
        for (int i = 0; i < children; ++i) kids.push_back(Make("c" + std::to_string(i), root));
        return root;
    }
    // One character per child in creation order: five children with the first two switched off
    // read "00111".
    std::string ActiveFlags() const {
        std::string out;
        for (const auto& k : kids) out += k->ActiveSelf() ? '1' : '0';
        return out;
    }
    // Held as Ref, not as plain pointers, because the destruction test still asks IsAlive after
    // the objects are gone.
    std::vector<Ref<SceneObject>> kids;
};

// A number from 1 to the child count changes that many children from the front; zero, a negative
// number or one above the count changes them all.
TEST_F(TransformExtensionTest, SetActiveChildChangesTheFirstNumberOrAll) {
    struct Case {
        bool value;
        int number;
        const char* flags;
    };
    // With five active children, {false, 2} switches off c0 and c1 and gives "00111", while
    // {false, 9} exceeds the five and gives "00000". {true, 1} starts from all off and gives
    // "10000".
    for (const Case& c : {Case{false, 2, "00111"}, Case{false, 0, "00000"}, Case{false, -3, "00000"},
                          Case{false, 9, "00000"}, Case{true, 1, "10000"}}) {
        kids.clear();
        Ref<SceneObject> root = Parent(5);
        // The children start active, so the activating case needs them off first; without this its
        // flags would read "11111" whatever number was passed.
        if (c.value) TransformExtension::SetActiveAllChild(T(root), false);
        TransformExtension::SetActiveChild(T(root), c.value, c.number);
        const std::string flags = ActiveFlags();
        EXPECT_EQ(flags, c.flags) << c.number;
        // Counts the ones in the string actually read, so the counter is checked even when the
        // flags themselves differ from the expected ones.
        EXPECT_EQ(TransformExtension::CountChildActiveSelf(T(root)),
                  static_cast<int>(std::count(flags.begin(), flags.end(), '1')));
    }
}

TEST_F(TransformExtensionTest, DestroyAllChildWaitsForTheFrameEndAndImmediateDoesNot) {
    Ref<SceneObject> root = Parent(3);
    TransformExtension::DestroyAllChild(T(root));
    EXPECT_TRUE(kids[0].IsAlive()) << "deferred to the destroy point";
    // One frame carries the scene past its destroy point; only then do the children die and the
    // root's count fall to 0.
    Step();
    for (const auto& k : kids) EXPECT_FALSE(k.IsAlive());
    EXPECT_EQ(T(root).ChildCount(), 0);

    kids.clear();
    Ref<SceneObject> other = Parent(3);
    (void)Make("grandchild", kids[1]);
    // No Step lies between this call and the checks, so the objects must be dead when it returns,
    // including the one that has a child of its own.
    TransformExtension::DestroyAllChildImmediate(T(other));
    for (const auto& k : kids) EXPECT_FALSE(k.IsAlive());
    EXPECT_EQ(T(other).ChildCount(), 0);
}

// The exact form gives up with null at the first segment it can't find. The form that ignores case
// stays where it is and tries the next segment, so it returns a transform even when nothing
// matches.
TEST_F(TransformExtensionTest, PathSearchesStopOrSkipOnAMissingSegment) {
    Ref<SceneObject> root = Make("root");
    Ref<SceneObject> a = Make("A", root);
    Ref<SceneObject> ab = Make("B", a);
    // A second B directly under the root tells a real path walk from a search by last name, and is
    // also the target when a leading segment is skipped.
    Ref<SceneObject> b = Make("B", root);
    EXPECT_EQ(TransformExtension::FindChildByPath(T(root), "A/B"), &T(ab));
    EXPECT_EQ(TransformExtension::FindChildByPath(T(root), "A/C"), nullptr);
    EXPECT_EQ(TransformExtension::FindChildByPath(T(b), "A/B"), nullptr) << "no child A";
    EXPECT_EQ(TransformExtension::FindChildByPath_IgnoreCase(T(root), "a/b"), &T(ab));
    // "x" matches no child, so the search stays on the root; "b" then matches the root's own B,
    // not the one under A.
    EXPECT_EQ(TransformExtension::FindChildByPath_IgnoreCase(T(root), "x/b"), &T(b))
        << "a missing segment is skipped";
    // The starting transform has no children, so both segments are skipped. A caller of this form
    // can't detect a miss by testing for null.
    EXPECT_EQ(TransformExtension::FindChildByPath_IgnoreCase(T(ab), "a/b"), &T(ab))
        << "nothing matched: the parent";
}

TEST_F(TransformExtensionTest, NamePrefixSearchesWalkDepthFirstAndSkipInactiveSubtrees) {
    Ref<SceneObject> root = Make("root");
    Ref<SceneObject> item1 = Make("item1", root);
    Ref<SceneObject> other = Make("other", root);
    Ref<SceneObject> item2 = Make("item2", other);
    Ref<SceneObject> off = Make("itemOff", root);
    Ref<SceneObject> item3 = Make("item3", off);
    // Only itemOff is switched off. item3 keeps its own flag, so its absence from the results
    // below shows that the whole subtree is passed over, not just the inactive object.
    off->SetActive(false);

    std::vector<SceneObject*> all;
    TransformExtension::GetAllChildRecursive(T(root), false, all);
    EXPECT_EQ(all, (std::vector<SceneObject*>{item1.Get(), other.Get(), item2.Get()}));
    // Emptied so that the 5 comes from the second call alone: the three found before plus itemOff
    // and item3.
    all.clear();
    TransformExtension::GetAllChildRecursive(T(root), true, all);
    EXPECT_EQ(all.size(), 5u);

    EXPECT_EQ(TransformExtension::FindChild_StartWithName(T(root), "item", false), item1.Get());
    EXPECT_EQ(TransformExtension::FindChild_StartWithName(T(root), "itemO", false), nullptr);
    EXPECT_EQ(TransformExtension::FindChild_StartWithName(T(root), "itemO", true), off.Get());
    // item2 and item3 match the prefix too, but lie a level deeper than this search looks.
    EXPECT_EQ(TransformExtension::FindAllChild_StartWithName(T(root), "item", true),
              (std::vector<SceneObject*>{item1.Get(), off.Get()}));
    EXPECT_EQ(TransformExtension::FindChildRecursive_StartWithName(T(root), "item2", false), item2.Get())
        << "found below a child that does not match";
    EXPECT_EQ(TransformExtension::FindChildRecursive_StartWithName(T(root), "item3", false), nullptr);
    std::vector<SceneObject*> found;
    TransformExtension::FindAllChildRecursive_StartWithName(T(root), "item", true, found);
    // Parents come before their children and a subtree is finished before the next sibling, which
    // puts item2, below other, ahead of itemOff.
    EXPECT_EQ(found, (std::vector<SceneObject*>{item1.Get(), item2.Get(), off.Get(), item3.Get()}));
}

TEST_F(TransformExtensionTest, FlipsMirrorOneAxisAndFacingFollowsTheRightAxis) {
    Ref<SceneObject> o = Make("o");
    Ref<SceneObject> target = Make("target");
    T(target).SetPosition({-3, 0, 0});
    // The target lies at x = -3 while the untouched right axis points to +x, so the object faces
    // away until FlipX turns it.
    EXPECT_FALSE(TransformExtension::IsXLookAt(T(o), T(target)));
    TransformExtension::FlipX(T(o));
    EXPECT_TRUE(Near(T(o).Right(), {-1, 0, 0}));
    EXPECT_TRUE(Near(T(o).Up(), {0, 1, 0})) << "a mirror, not a half turn in the plane";
    EXPECT_TRUE(TransformExtension::IsXLookAt(T(o), *target));

    TransformExtension::RightLookAt2D(T(o), {0, 1});
    // The earlier FlipX is still in the rotation, so the direction (0, 1) gives a half turn about
    // x with z at -90 here, but a bare 90 about z for the fresh object below.
    EXPECT_TRUE(SameRotation(T(o).LocalRotation(), Quaternion::Euler(180, 0, -90)));
    Ref<SceneObject> plain = Make("plain");
    TransformExtension::RightLookAt2D(T(plain), {0, 1});
    EXPECT_TRUE(SameRotation(T(plain).LocalRotation(), Quaternion::Euler(0, 0, 90)));
    Ref<SceneObject> down = Make("down");
    TransformExtension::RightLookAt2D(T(down), {1, -1});
    // The angle is that of the direction from the x axis: (1, -1) lies 45 degrees below it.
    EXPECT_TRUE(SameRotation(T(down).LocalRotation(), Quaternion::Euler(0, 0, -45)));

    Ref<SceneObject> facing = Make("facing");
    TransformExtension::SetXLookAt(T(facing), T(target));
    EXPECT_TRUE(Near(T(facing).Right(), {-1, 0, 0}));
    TransformExtension::FlipY(T(facing));
    EXPECT_TRUE(Near(T(facing).Up(), {0, -1, 0}));
}

// Each snap shifts the first transform by the difference between point B and point A. The pin sits
// at a's local (1, 0, 0), so its world position shows where that point ended. The calls form a
// chain, each starting where the one before left a.
TEST_F(TransformExtensionTest, SnapsMoveTheTransformSoThePointsMeet) {
    Ref<SceneObject> a = Make("a");
    T(a).SetPosition({1, 1, 0});
    T(a).SetLocalRotation(Quaternion::Euler(0, 0, 90));
    T(a).SetLocalScale({2, 2, 2});
    Ref<SceneObject> pin = Make("pin", a);
    // Scale 2 makes it (2, 0, 0), the quarter turn makes that (0, 2, 0), and a's position (1, 1,
    // 0) is added last.
    T(pin).SetLocalPosition({1, 0, 0});  // world (1, 3, 0)
    Ref<SceneObject> b = Make("b");
    T(b).SetPosition({10, 0, 0});

    TransformExtension::SnapPoint_LocalPointA_To_WorldPointB(T(a), {1, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(Near(T(pin).Position(), {0, 0, 0}));
    // b is neither turned nor scaled yet, so its local (0, 1, 0) is world (10, 1, 0).
    TransformExtension::SnapPoint_LocalPointA_To_LocalPointB(T(a), {1, 0, 0}, T(b), {0, 1, 0});
    EXPECT_TRUE(Near(T(pin).Position(), {10, 1, 0}));
    TransformExtension::SnapPoint_PointA_To_PointB(T(a), T(pin), T(b));
    EXPECT_TRUE(Near(T(pin).Position(), {10, 0, 0}));
    TransformExtension::SnapPoint_PointA_To_WorldPointB(T(a), T(pin), {5, 5, 5});
    EXPECT_TRUE(Near(T(pin).Position(), {5, 5, 5}));
    // Point A is given in world space and must be where the previous snap left the pin; with
    // another start the pin would miss the origin.
    TransformExtension::SnapPoint_WorldPointA_To_WorldPointB(T(a), {5, 5, 5}, {0, 0, 0});
    EXPECT_TRUE(Near(T(pin).Position(), {0, 0, 0}));
    TransformExtension::SnapPoint_PointA_To_LocalPointB(T(a), T(pin), T(b), {2, 0, 0});
    EXPECT_TRUE(Near(T(pin).Position(), {12, 0, 0}));

    T(b).SetRotation(Quaternion::Euler(0, 0, 30));
    // About z this is 90 - 90 + 30 = 30.
    TransformExtension::SnapRotation_PointA_To_PointB(T(a), T(pin), T(b));
    EXPECT_TRUE(SameRotation(T(a).Rotation(), Quaternion::Euler(0, 0, 30)))
        << "a's rotation times inverse(pin's) times b's: pin turns with a, so a ends on b's";
}

// The local scale has to be the wanted world scale divided by what the parents contribute on each
// axis, with separate treatment where a zero makes that ratio useless.
TEST_F(TransformExtensionTest, LossyScaleDividesByTheParentsAndProbesZeroAxes) {
    struct Case {
        Vector3 parentScale;
        Vector3 localScale;
        Vector3 wanted;
        Vector3 expectedLocal;
    };
    // In the second case 6 / 2, 6 / 4 and 6 / 1 give (3, 1.5, 6), and the old local 3 drops out. A
    // zero local scale hides the parent's share, so that axis is measured with 1 instead: 4 / 2 =
    // 2. Under a zero parent no local value could reach the wanted 1, so the 3 stays.
    for (const Case& c : {Case{{2, 2, 2}, {1, 1, 1}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}},
                          Case{{2, 4, 1}, {3, 3, 3}, {6, 6, 6}, {3, 1.5f, 6}},
                          Case{{2, 2, 2}, {0, 1, 1}, {4, 4, 4}, {2, 2, 2}},  // zero local: probed with 1
                          Case{{2, 0, 2}, {3, 3, 3}, {1, 1, 1}, {0.5f, 3, 0.5f}}}) {  // zero parent: kept
        Ref<SceneObject> parent = Make("parent");
        T(parent).SetLocalScale(c.parentScale);
        Ref<SceneObject> child = Make("child", parent);
        T(child).SetLocalScale(c.localScale);
        TransformExtension::SetLossyScale(T(child), c.wanted);
        EXPECT_TRUE(Near(T(child).LocalScale(), c.expectedLocal));
    }
}

TEST_F(TransformExtensionTest, ScaleInTransformSpaceStopsBelowTheSpace) {
    Ref<SceneObject> top = Make("top");
    T(top).SetLocalScale({10, 10, 10});
    Ref<SceneObject> mid = Make("mid", top);
    T(mid).SetLocalScale({2, 3, 4});
    Ref<SceneObject> leaf = Make("leaf", mid);
    T(leaf).SetLocalScale({0.5f, 0.5f, 0.5f});
    Ref<SceneObject> stranger = Make("stranger");

    EXPECT_TRUE(Near(TransformExtension::GetScaleInTransformSpace(T(leaf), T(mid)), {0.5f, 0.5f, 0.5f}))
        << "the own parent: the local scale";
    // The local scales of leaf and mid multiply to 0.5 x 2, 0.5 x 3 and 0.5 x 4; the 10 of the
    // space itself is left out.
    EXPECT_TRUE(Near(TransformExtension::GetScaleInTransformSpace(T(leaf), T(top)), {1, 1.5f, 2}));
    // Caught by hand, since the message is checked along with the type.
    try {
        (void)TransformExtension::GetScaleInTransformSpace(T(leaf), T(stranger));
        ADD_FAILURE() << "no exception for a space that is not above";
    } catch (const runtime::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Parent of scale is not parent of transform");
    }
    // Dividing by mid's (2, 3, 4) gives 4 / 2, 3 / 3 and 2 / 4.
    TransformExtension::SetScaleInTransformSpace(T(leaf), T(top), {4, 3, 2});
    EXPECT_TRUE(Near(T(leaf).LocalScale(), {2, 1, 0.5f}));
    // The ancestor check has to come before any write, because the leaf must keep the scale set
    // just above.
    EXPECT_THROW(TransformExtension::SetScaleInTransformSpace(T(leaf), T(stranger), {1, 1, 1}),
                 runtime::ArgumentException);
    EXPECT_TRUE(Near(T(leaf).LocalScale(), {2, 1, 0.5f})) << "nothing changed";
}

TEST_F(TransformExtensionTest, ScaleTweensReapplyTheWorldRuleEachFrame) {
    Ref<SceneObject> parent = Make("parent");
    T(parent).SetLocalScale({2, 2, 2});
    Ref<SceneObject> child = Make("child", parent);
    // Linear makes the share of the distance equal the share of the time: one 0.02 s frame of 0.1
    // s moves the world scale from 2 to 2 + 0.2 x 2 = 2.4.
    engine::Tween t =
        TransformExtension::DoLossyScale(T(child), {4, 4, 4}, 0.1f).SetEase(engine::Ease::Linear);
    Step();
    EXPECT_TRUE(Near(T(child).LossyScale(), {2.4f, 2.4f, 2.4f})) << "a fifth of the way, linear";
    Step(4);
    EXPECT_TRUE(Near(T(child).LossyScale(), {4, 4, 4}));
    EXPECT_TRUE(Near(T(child).LocalScale(), {2, 2, 2}));
    EXPECT_FALSE(t.IsActive());

    // The space is the direct parent, so the tweened value is the plain local scale and the
    // parent's 2 plays no part.
    engine::Tween s = TransformExtension::DoScaleInTransformSpace(T(child), T(parent), {3, 3, 3}, 0.04f);
    Step(3);
    EXPECT_TRUE(Near(T(child).LocalScale(), {3, 3, 3}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TransformExtensionTest, ShufflingChildrenKeepsThemAndRepeatsUnderASeed) {
    const auto order = [this](uint32_t seed) {
        kids.clear();
        Ref<SceneObject> root = Parent(6);
        // Seeded right before the shuffle, so no other draw comes between and both runs see the
        // same sequence.
        engine::Random::InitState(seed);
        TransformExtension::RandomChildSiblingIndex(T(root));
        std::string names;
        // Writes pairs such as "0c3 1c0", tying each sibling index to a name, so two equal strings
        // mean equal orders.
        TransformExtension::Foreach(T(root), [&names](int i, engine::Transform& child) {
            names += std::to_string(i) + child.Owner().Name() + " ";
        });
        return names;
    };
    const std::string first = order(11);
    EXPECT_EQ(first, order(11));
    // Looks for every name, as a shuffle that lost a child could still repeat under the same seed.
    for (int i = 0; i < 6; ++i) EXPECT_NE(first.find("c" + std::to_string(i)), std::string::npos) << first;
}

// Empty on purpose: the lookups need only a type to search for.
struct Marker : engine::Component {};

TEST_F(TransformExtensionTest, FirstLayerLookupsAndLayersCoverTheRightObjects) {
    Ref<SceneObject> root = Make("root");
    (void)root->AddComponent<Marker>();
    Ref<SceneObject> plain = Make("plain", root);
    Ref<SceneObject> marked = Make("marked", root);
    Ref<Marker> m = marked->AddComponent<Marker>();
    // Two levels below the root, so a lookup limited to the first layer must pass it by, just as
    // it must ignore the marker on the root itself.
    Ref<SceneObject> deep = Make("deep", plain);
    (void)deep->AddComponent<Marker>();
    Ref<SceneObject> off = Make("off", root);
    Ref<Marker> offMarker = off->AddComponent<Marker>();
    off->SetActive(false);

    const Marker* self = root->GetComponent<Marker>();
    EXPECT_EQ(ComponentExtension::GetComponentInChildrenFirstLayer<Marker>(*self), m.Get());
    // The list form includes the child that is switched off, in sibling order.
    EXPECT_EQ(ComponentExtension::GetComponentsInChildrenFirstLayer<Marker>(*self),
              (std::vector<Marker*>{m.Get(), offMarker.Get()}));
    // The object has a marker but no children; its own component doesn't count as a result.
    EXPECT_EQ(ComponentExtension::GetComponentInChildrenFirstLayer<Marker>(*m), nullptr);

    SceneObjectExtension::SetLayerRecursive(*root, 5);
    for (const auto& o : {root, plain, marked, deep, off}) EXPECT_EQ(o->Layer(), 5) << o->Name();

    // Reaches the first layer only, active or not: off gets the scale, while deep, one level
    // further down, keeps its own 1.
    TransformExtension::SetLocalScaleAllChild(T(root), {2, 2, 2});
    EXPECT_TRUE(Near(T(off).LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(T(deep).LocalScale(), {1, 1, 1}));
    // Each setter writes one component and must leave the other two, so the world x of 3 has to
    // survive the change of the local y.
    TransformExtension::SetPositionX(T(deep), 3);
    TransformExtension::SetLocalPositionY(T(deep), 4);
    TransformExtension::SetLocalScaleZ(T(deep), 5);
    EXPECT_TRUE(Near(T(deep).Position(), {3, 8, 0})) << "parent scale 2 doubles the local y";
    EXPECT_TRUE(Near(T(deep).LocalScale(), {1, 1, 5}));
}

}  // namespace
}  // namespace framework::test
