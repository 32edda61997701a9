// Hierarchy and transforms.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/Scenes.h"
#include "tests/engine/Approx.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class HierarchyTest : public EngineTest {};

// Tag and Tagged form a two-step chain of bases, so a lookup by Tag has to match a Tagged
// component as well, while a lookup by Tagged must pass over a plain Tag.
struct Tag : Component {};
struct Tagged : Tag {};
struct IFace {
    virtual ~IFace() = default;
};
// IFace is no Component. It is the second base here, so a pointer to it differs from the pointer
// to the component, and the lookups below are compared through static_cast<IFace*>, which makes
// the adjustment.
struct WithIFace : Component, IFace {};

TEST_F(HierarchyTest, ChildrenAreOrderedAndFoundByIndexNameAndPath) {
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> a = SceneObject::Create("a", root.Get());
    Ref<SceneObject> b = SceneObject::Create("b", root.Get());
    Ref<SceneObject> c = SceneObject::Create("c", root.Get());
    // Places deep two levels below b, so it can be reached from root by the whole path b/mid/deep
    // but not by its bare name.
    Ref<SceneObject> deep = SceneObject::Create("deep", SceneObject::Create("mid", b.Get()).Get());
    Transform& t = root->GetTransform();
    EXPECT_EQ(t.ChildCount(), 3);
    EXPECT_EQ(t.Child(1), &b->GetTransform());
    EXPECT_EQ(t.Child(3), nullptr);
    EXPECT_EQ(t.Find("c"), &c->GetTransform());
    EXPECT_EQ(t.Find("b/mid/deep"), &deep->GetTransform());
    EXPECT_EQ(t.Find("b/nope/deep"), nullptr);
    EXPECT_EQ(t.Find("deep"), nullptr) << "direct children only";

    // The order goes from a, b, c to c, a, b here. Moving a to 999 then gives c, b, a, and sending
    // b last gives c, a, b, which is why Child(2) ends up as b.
    c->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(c->GetTransform().SiblingIndex(), 0);
    EXPECT_EQ(a->GetTransform().SiblingIndex(), 1);
    a->GetTransform().SetSiblingIndex(999);
    EXPECT_EQ(a->GetTransform().SiblingIndex(), 2) << "large indices clamp to last";
    b->GetTransform().SetAsLastSibling();
    EXPECT_EQ(t.Child(2), &b->GetTransform());

    // Roots are ordered within their scene.
    Ref<SceneObject> second = SceneObject::Create("second");
    // The fixture resets the engine before the test, so root is the one other root in the scene
    // and holds index 0. The nested objects count among their own siblings and not here.
    EXPECT_EQ(second->GetTransform().SiblingIndex(), 1);
    second->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(Scenes::Active().RootObjects().front(), second);
}

// The parent sits at (10, 0, 0), turned 90 degrees about z and scaled by 2. Keeping the world
// place of (1, 0, 0) gives the offset (-9, 0, 0), turned back to (0, 9, 0) and halved to (0, 4.5,
// 0). Keeping the local place scales (1, 0, 0) to (2, 0, 0), turns it to (0, 2, 0) and adds the
// parent's position, giving (10, 2, 0).
struct PlacementCase {
    const char* name;
    bool keepWorld;
    Vector3 expectedLocal;
    Vector3 expectedWorld;
};

// EngineTest derives from the plain gtest Test class, so the parameter access has to be mixed in
// through WithParamInterface for TEST_P and GetParam to work.
class ReparentTest : public HierarchyTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ReparentTest, SetParentKeepsWorldOrLocalPlacement) {
    const PlacementCase& c = GetParam();
    Ref<SceneObject> parent = SceneObject::Create("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    Ref<SceneObject> child = SceneObject::Create("child");
    child->GetTransform().SetPosition({1, 0, 0});
    child->GetTransform().SetParent(&parent->GetTransform(), c.keepWorld);
    EXPECT_TRUE(Approx(child->GetTransform().LocalPosition(), c.expectedLocal, 1e-4f));
    EXPECT_TRUE(Approx(child->GetTransform().Position(), c.expectedWorld, 1e-4f));
    // Detaching keeps the world placement in both modes, so the child must stay where the first
    // SetParent left it, whichever way its local position was obtained then.
    child->GetTransform().SetParent(nullptr, true);
    EXPECT_TRUE(Approx(child->GetTransform().Position(), c.expectedWorld, 1e-4f));
    EXPECT_EQ(child->GetTransform().Parent(), nullptr);
}

// The last argument turns each case's name field into the test name suffix. gtest needs these
// names to be unique and free of spaces, so a new case must follow that too.
INSTANTIATE_TEST_SUITE_P(Modes, ReparentTest,
                         ::testing::Values(PlacementCase{"KeepWorld", true, {0, 4.5f, 0}, {1, 0, 0}},
                                           PlacementCase{"KeepLocal", false, {1, 0, 0}, {10, 2, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

// Each component's bits, so that -0 and +0 differ.
std::array<uint32_t, 3> Bits(Vector3 v) {
    // Bits also make a NaN comparable: with float equality a NaN differs even from itself, so the
    // infinity cases could not pass however exact the result.
    return {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
}
std::array<uint32_t, 4> Bits(Quaternion q) {
    return {std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
            std::bit_cast<uint32_t>(q.w)};
}

// The local rotation SetRotation(rotation) computes under a parent whose world rotation is `parent`.
Quaternion LocalRotationUnder(Quaternion parent, Quaternion rotation) {
    // The factor order and both Normalize calls are part of the expected value. Floating-point
    // products round differently when regrouped, so a mathematically equal formula could give
    // other last bits. An input such as {1, 2, 3, 4} has length sqrt(30) and is not a unit
    // quaternion until the inner call.
    return Quaternion::Normalize(Quaternion::Inverse(parent) * Quaternion::Normalize(rotation));
}

// World writes under a root placed at the identity skip the computation for most values; every write
// must still give the computation's own bits. Rotating by the identity can turn a -0 into +0 depending
// on the other components, and an infinity turns the zero products into NaN; the parent's own zeros may
// have either sign, and a parent turned half round (w = -1), scaled or below a moved root is no identity.
TEST_F(HierarchyTest, WorldWritesUnderAParentKeepTheBitsOfTheFullComputation) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Parent {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool underMovedRoot;  // a child at the identity of a moved and turned root
    };
    // The rows are chosen by how they differ from an identity root: in the sign of a zero, in w,
    // in scale, in pose, or in what lies above. The last row's local values are all identity, so
    // looking at them alone cannot tell that its world pose is not.
    const std::vector<Parent> parents = {
        {"identity root", {0, 0, 0}, Quaternion::Identity(), {1, 1, 1}, false},
        {"root at -0", {0, -0.0f, 0}, Quaternion::Identity(), {1, 1, 1}, false},
        {"root turned by -0", {0, 0, 0}, {0, 0, -0.0f, 1}, {1, 1, 1}, false},
        {"root turned half round", {0, 0, 0}, {0, 0, 0, -1}, {1, 1, 1}, false},
        {"scaled root", {0, 0, 0}, Quaternion::Identity(), {2, 0.5f, -1}, false},
        {"moved and turned root", {1.5f, -2, 0}, Quaternion::Euler(0, 0, 30), {1, 1, 1}, false},
        {"identity child of a moved root", {0, 0, 0}, Quaternion::Identity(), {1, 1, 1}, true},
    };
    // Covers zeros of both signs beside zero and nonzero neighbours, tiny and large magnitudes,
    // subnormals (1e-45f rounds to the smallest one) and an infinity, since each can come out of
    // the arithmetic with different bits than it went in.
    const std::vector<Vector3> positions = {
        {0, 0, 0},         {-0.0f, 0, 0},         {-0.0f, 1, 0},
        {0, -0.0f, -0.0f}, {-0.0f, -0.0f, -0.0f}, {1.5f, -2.25f, 1e-30f},
        {-3e7f, 0, -0.0f}, {1e-45f, -1e-45f, 7},  {kInf, 1, 0},
    };
    // Mixes signed zeros, a quaternion of length zero, one far from unit length and some already
    // at or near it, so that the normalizing inside the setter is compared as well as the product.
    const std::vector<Quaternion> rotations = {
        Quaternion::Identity(), {-0.0f, 0, 0, 1}, {0, 0, -0.0f, 1},
        {0, 0, 0, -0.0f},       {0, 0, 0, -1},    Quaternion::Euler(0, 0, -30),
        {0, 0, 0.6f, 0.8f},     {1, 2, 3, 4},     {-0.0f, -0.0f, 0.70710677f, -0.70710677f},
    };
    // Shows the fault a plain copy would have: the computation turns this -0 into +0.
    {
        // In the default rounding mode -0 plus +0 is +0, so adding one zero product is enough to
        // lose the sign.
        Ref<SceneObject> identity = SceneObject::Create("identity");
        EXPECT_EQ(Bits(identity->GetTransform().InverseTransformPoint({-0.0f, 1, 0})),
                  Bits(Vector3{0, 1, 0}));
        EXPECT_EQ(Bits(LocalRotationUnder(Quaternion::Identity(), {-0.0f, 0, 0, 1})),
                  Bits(Quaternion::Identity()));
    }
    for (const Parent& c : parents) {
        SCOPED_TRACE(c.name);
        Ref<SceneObject> root = SceneObject::Create("root");
        Transform* parent = &root->GetTransform();
        if (c.underMovedRoot) {
            // The outer root takes the move and the 45 degree turn, then `parent` is pointed at a
            // new child of it. The local setters below therefore place that child relative to the
            // moved root.
            parent->SetPosition({3, 0, -1});
            parent->SetRotation(Quaternion::Euler(0, 0, 45));
            parent = &SceneObject::Create("parent", root.Get())->GetTransform();
        }
        parent->SetLocalPosition(c.position);
        parent->SetLocalRotation(c.rotation);
        parent->SetLocalScale(c.scale);
        // One child takes all the writes in turn, so a write wrongly skipped as unchanged leaves
        // the previous value's bits and shows up as a mismatch, unless both values have the same
        // result.
        Transform& child = SceneObject::Create("child", &parent->Owner())->GetTransform();
        for (Vector3 position : positions) {
            SCOPED_TRACE(testing::Message()
                         << "position " << position.x << ", " << position.y << ", " << position.z);
            child.SetPosition(position);
            // The expected bits come from the parent's own conversion and not from constants, so
            // the test pins the setter to that computation for every row of parents.
            EXPECT_EQ(Bits(child.LocalPosition()), Bits(parent->InverseTransformPoint(position)));
        }
        for (Quaternion rotation : rotations) {
            SCOPED_TRACE(testing::Message() << "rotation " << rotation.x << ", " << rotation.y << ", "
                                            << rotation.z << ", " << rotation.w);
            child.SetRotation(rotation);
            EXPECT_EQ(Bits(child.LocalRotation()), Bits(LocalRotationUnder(parent->Rotation(), rotation)));
        }
        // A move that keeps the world placement writes the same values through the same paths, and
        // divides the scale by the parent's (0 for a parent scale of 0).
        const Vector3 scales[] = {{1, 1, 1}, {-0.0f, 2, 1e-45f}, {-3, 0.5f, 0}};
        // Under the scaled root a scale of {1, 1, 1} becomes {0.5, 2, -1}. A divisor of -0 also
        // counts as zero here, because -0 compares equal to 0.
        const auto divided = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        for (size_t i = 0; i < positions.size(); ++i) {
            const Vector3 position = positions[i];
            // There are nine positions and nine rotations, so they pair up one to one, while the
            // three scales repeat: case 5 takes the sixth position, the sixth rotation and the
            // third scale. The modulo keeps the indices valid if one list grows.
            const Quaternion rotation = rotations[i % rotations.size()];
            const Vector3 scale = scales[i % std::size(scales)];
            SCOPED_TRACE(testing::Message() << "moved in, case " << i);
            Ref<SceneObject> mover = SceneObject::Create("mover");
            Transform& m = mover->GetTransform();
            m.SetPosition(position);
            m.SetRotation(rotation);
            m.SetLocalScale(scale);
            // Read back before the move because the setter may have normalized the input. The move
            // starts from this stored value, and normalizing the raw {1, 2, 3, 4} instead could
            // differ in the last bits.
            const Quaternion worldRotation = m.Rotation();
            m.SetParent(parent, true);
            EXPECT_EQ(Bits(m.LocalPosition()), Bits(parent->InverseTransformPoint(position)));
            EXPECT_EQ(Bits(m.LocalRotation()), Bits(LocalRotationUnder(parent->Rotation(), worldRotation)));
            const Vector3 parentScale = parent->LossyScale();
            EXPECT_EQ(Bits(m.LocalScale()),
                      Bits(Vector3{divided(scale.x, parentScale.x), divided(scale.y, parentScale.y),
                                   divided(scale.z, parentScale.z)}));
        }
    }
}

// The physics write-back turns a root about z and leaves its quaternion to be computed when read. Every
// reader, and every copy or move that takes the rotation along, must see the bits that setting it would
// have stored: one that took the stored quaternion as it is would see the rotation before the turn. Each
// reader goes first on a turn still pending.
TEST_F(HierarchyTest, APendingTurnReadsAsTheRotationTheSetterStores) {
    using Stamps = engine::detail::TransformStamps;
    using Read = std::vector<uint32_t> (*)(Transform&);
    const auto bits = [](auto value) {
        // Vector3 gives three words and Quaternion four. Copying them into a vector gives all
        // readers one return type, whatever kind of value they look at.
        const auto b = Bits(value);
        return std::vector<uint32_t>(b.begin(), b.end());
    };
    struct Reader {
        const char* name;
        Read read;
    };
    // Read is a plain function pointer, so the reader lambdas may not capture anything. A static
    // can be named inside them without a capture, which the local `bits` does not allow in
    // general.
    static const auto kBits = bits;
    const Reader readers[] = {
        {"local rotation", [](Transform& t) { return kBits(t.LocalRotation()); }},
        {"rotation", [](Transform& t) { return kBits(t.Rotation()); }},
        {"local euler angles", [](Transform& t) { return kBits(t.LocalEulerAngles()); }},
        {"a point", [](Transform& t) { return kBits(t.TransformPoint({1, 1, 0})); }},
        {"a point back", [](Transform& t) { return kBits(t.InverseTransformPoint({1, 1, 0})); }},
        {"a vector", [](Transform& t) { return kBits(t.TransformVector({1, 1, 0})); }},
        {"a child's position", [](Transform& t) { return kBits(t.Child(0)->Position()); }},
        {"a child's rotation", [](Transform& t) { return kBits(t.Child(0)->Rotation()); }},
        {"the matrix",
         [](Transform& t) {
             // A direction sent through the matrix depends on its rotation part, so a matrix built
             // from the stored quaternion would show the 10 degrees set before the turn.
             const Vector3 column = t.LocalToWorldMatrix().MultiplyVector({1, 0, 0});
             return kBits(column);
         }},
        {"a clone",
         [](Transform& t) { return kBits(SceneObject::Clone(t.Owner())->GetTransform().LocalRotation()); }},
        {"moved under a parent",
         [](Transform& t) {
             t.SetParent(&SceneObject::Create("holder")->GetTransform(), true);
             return kBits(t.LocalRotation());
         }},
        {"moved, then read",
         [](Transform& t) {
             // Writing the position must neither drop the pending turn nor let the old rotation
             // back in, so the rotation is read after an unrelated write.
             t.SetLocalPosition({3, 0, 0});
             return kBits(t.Rotation());
         }},
    };
    // Besides both zeros and a tiny angle, the list has about half a turn, -6.5, just past one
    // full turn of 6.283, and 1000, which is about 159 turns. Large angles show whether both paths
    // reduce and round them alike.
    const float angles[] = {0.0f, -0.0f, 1e-30f, 0.5f, -1.25f, 3.14159265f, -6.5f, 1000.0f};
    for (const Reader& reader : readers) {
        for (const float radians : angles) {
            SCOPED_TRACE(testing::Message() << reader.name << ", radians " << radians);
            // Slot 0 holds what the setter path gives and slot 1 what the pending turn gives. Both
            // rounds build a new object with the same steps, so the way the rotation is written is
            // the one difference between them.
            std::vector<uint32_t> read[2];
            for (int turned = 0; turned < 2; ++turned) {
                Ref<SceneObject> o = SceneObject::Create("turned");
                Transform& t = o->GetTransform();
                t.SetLocalRotation(Quaternion::Euler(0, 0, 10));  // replaced by the turn
                t.SetLocalPosition({1, 2, 0});
                // The child is made and placed before the turn. Doing it afterwards could touch
                // the parent's transform first, and then the reader would no longer be the first
                // to meet the pending turn.
                SceneObject::Create("child", o.Get())->GetTransform().SetLocalPosition({0.5f, 0, 0});
                if (turned == 1) {
                    // CanTurn is the precondition of TurnRoot, so it is asserted first. It has to
                    // hold for all the listed angles on an upright root.
                    ASSERT_TRUE(Stamps::CanTurn(t, radians));
                    Stamps::TurnRoot(t, radians);
                } else {
                    // TurnRoot takes radians and AngleAxis degrees, so 0.5 becomes about 28.65
                    // here. The conversion is part of the bits being compared.
                    t.SetLocalRotation(Quaternion::AngleAxis(radians * math::kRadToDeg, Vector3::Forward()));
                }
                read[turned] = reader.read(t);
            }
            EXPECT_EQ(read[1], read[0]);
        }
    }
    // A later turn and a set rotation each replace a pending one.
    Ref<SceneObject> o = SceneObject::Create("turned twice");
    // No read comes between the two turns, so the first is still pending when the second arrives.
    // The result must be -0.5 radians and not the sum of 0.5: a turn gives the new angle and is
    // not added to the old one.
    Stamps::TurnRoot(o->GetTransform(), 1.0f);
    Stamps::TurnRoot(o->GetTransform(), -0.5f);
    const Quaternion half = Quaternion::AngleAxis(-0.5f * math::kRadToDeg, Vector3::Forward());
    EXPECT_EQ(Bits(o->GetTransform().LocalRotation()), Bits(Quaternion::Normalize(half)));
    Stamps::TurnRoot(o->GetTransform(), 1.0f);
    // The setter has to cancel the turn of 1 radian left by the line before. If it stayed pending,
    // the next read would compute that angle over the 45 degrees just set.
    o->GetTransform().SetRotation(Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(Bits(o->GetTransform().LocalRotation()),
              Bits(Quaternion::Normalize(Quaternion::Euler(0, 0, 45))));
    // Tilted about x, a child, an angle whose rotation is not a number: no pending turn.
    Ref<SceneObject> tilted = SceneObject::Create("tilted");
    tilted->GetTransform().SetRotation(Quaternion::Euler(20, 0, 0));
    // A pending turn holds one angle about z. Accepting it on an object tilted by 20 degrees about
    // x would lose the tilt when the quaternion is computed.
    EXPECT_FALSE(Stamps::CanTurn(tilted->GetTransform(), 1.0f));
    Ref<SceneObject> child = SceneObject::Create("child", SceneObject::Create("parent").Get());
    EXPECT_FALSE(Stamps::CanTurn(child->GetTransform(), 1.0f));
    EXPECT_FALSE(Stamps::CanTurn(SceneObject::Create("root")->GetTransform(),
                                 std::numeric_limits<float>::quiet_NaN()));
}

// Under a plain root (at the identity, counted by no record) the write-back places a body's transform as
// it would a root's: the position set with its world value remembered, the turn left pending. Every reader
// must see what SetPosition and SetRotation would have stored, to the bit, also after the root moves.
TEST_F(HierarchyTest, APoseUnderAPlainRootReadsAsTheSettersStoreIt) {
    using Stamps = engine::detail::TransformStamps;
    using Read = std::vector<uint32_t> (*)(Transform&);
    static const auto kBits = [](auto value) {
        const auto b = Bits(value);
        return std::vector<uint32_t>(b.begin(), b.end());
    };
    struct Reader {
        const char* name;
        Read read;
    };
    const Reader readers[] = {
        {"position", [](Transform& t) { return kBits(t.Position()); }},
        {"local rotation", [](Transform& t) { return kBits(t.LocalRotation()); }},
        {"rotation", [](Transform& t) { return kBits(t.Rotation()); }},
        {"euler angles", [](Transform& t) { return kBits(t.EulerAngles()); }},
        {"a point", [](Transform& t) { return kBits(t.TransformPoint({1, 1, 0})); }},
        {"a point back", [](Transform& t) { return kBits(t.InverseTransformPoint({1, 1, 0})); }},
        {"a child's position", [](Transform& t) { return kBits(t.Child(0)->Position()); }},
        {"a child's rotation", [](Transform& t) { return kBits(t.Child(0)->Rotation()); }},
        {"a clone",
         [](Transform& t) { return kBits(SceneObject::Clone(t.Owner())->GetTransform().LocalRotation()); }},
        {"moved to another parent",
         [](Transform& t) {
             Ref<SceneObject> holder = SceneObject::Create("holder");
             // The new parent is shifted but not turned, so the value returned shows whether the
             // move used the pending rotation or the 10 degrees stored before it.
             holder->GetTransform().SetPosition({1, 0, 0});
             t.SetParent(&holder->GetTransform(), true);
             return kBits(t.LocalRotation());
         }},
        {"the root moved and turned, then read",
         [](Transform& t) {
             // Moving the parent makes the remembered world position stale. The local (2.5, -1.75)
             // turned by 30 degrees and raised by 2 lies near (3.04, 1.73), so a reader that kept
             // the remembered value would still report (2.5, -1.75). Rotation is appended so that
             // one comparison covers both.
             t.Parent()->SetPosition({0, 2, 0});
             t.Parent()->SetRotation(Quaternion::Euler(0, 0, 30));
             std::vector<uint32_t> out = kBits(t.Position());
             const std::vector<uint32_t> rotation = kBits(t.Rotation());
             out.insert(out.end(), rotation.begin(), rotation.end());
             return out;
         }},
    };
    const float angles[] = {0.0f, -0.0f, 1e-30f, 0.5f, -1.25f, 3.14159265f, -3.14159265f, -6.5f, 1000.0f};
    for (const Reader& reader : readers) {
        for (const float radians : angles) {
            SCOPED_TRACE(testing::Message() << reader.name << ", radians " << radians);
            std::vector<uint32_t> read[2];
            for (int placed = 0; placed < 2; ++placed) {
                Ref<SceneObject> root = SceneObject::Create("board");
                Ref<SceneObject> o = SceneObject::Create("ball", root.Get());
                Transform& t = o->GetTransform();
                t.SetLocalRotation(Quaternion::Euler(0, 0, 10));  // replaced by the turn
                t.SetLocalPosition({1, 2, 0});
                (void)t.LossyScale();  // remembered before the write, as after a step
                SceneObject::Create("child", o.Get())->GetTransform().SetLocalPosition({0.5f, 0, 0});
                if (placed == 1) {
                    // Both conditions are needed before the placement: the parent must be a plain
                    // root, and the object itself must be able to take the turn. Neither check
                    // replaces the other.
                    ASSERT_TRUE(Stamps::IsPlainRoot(root->GetTransform()));
                    ASSERT_TRUE(Stamps::CanTurnUnderIdentity(t, radians));
                    // No z is passed. The object's z is already 0 from SetLocalPosition above,
                    // which matches the 0 the setter branch writes.
                    Stamps::PlaceUnderIdentity(t, true, 2.5f, -1.75f, true, radians);
                } else {
                    t.SetPosition({2.5f, -1.75f, 0});
                    t.SetRotation(Quaternion::AngleAxis(radians * math::kRadToDeg, Vector3::Forward()));
                }
                read[placed] = reader.read(t);
            }
            EXPECT_EQ(read[1], read[0]);
        }
    }
    // Not plain: a root moved, turned by a negative zero, or counted by a record; a grandchild's parent.
    const auto plain = [](void (*change)(Transform&)) {
        // Each call builds its own board and ball and applies the change after the ball has
        // joined, so one change cannot affect the next check.
        Ref<SceneObject> root = SceneObject::Create("board");
        Ref<SceneObject> o = SceneObject::Create("ball", root.Get());
        change(root->GetTransform());
        return Stamps::IsPlainRoot(root->GetTransform()) && Stamps::CanTurnUnderIdentity(o->GetTransform(), 1.0f);
    };
    // The unchanged pair must pass, otherwise the refusals below would hold for any reason and
    // prove nothing about the change each one makes.
    EXPECT_TRUE(plain([](Transform&) {}));
    EXPECT_FALSE(plain([](Transform& t) { t.SetPosition({0, 1, 0}); }));
    // This quaternion compares equal to the identity with ==, so a float comparison would accept
    // it. The refusal requires a look at the sign of the zero.
    EXPECT_FALSE(plain([](Transform& t) { t.SetLocalRotation({-0.0f, 0, 0, 1}); }));
    // The pose stays at the identity here, so being counted must be enough by itself to end the
    // plain state.
    EXPECT_FALSE(plain([](Transform& t) { Stamps::AddCache(t); }));
    Ref<SceneObject> grandchild =
        SceneObject::Create("ball", SceneObject::Create("mid", SceneObject::Create("board").Get()).Get());
    EXPECT_FALSE(Stamps::CanTurnUnderIdentity(grandchild->GetTransform(), 1.0f));
    // A vector passes when the identity computation would return it bit for bit. One with a -0
    // beside a nonzero value may come back with +0, as shown for {-0, 1, 0} in the test of world
    // writes, and an infinity times 0 is NaN.
    EXPECT_FALSE(Stamps::PassesIdentity(Vector3{1, -0.0f, 0}));
    EXPECT_FALSE(Stamps::PassesIdentity(Vector3{std::numeric_limits<float>::infinity(), 0, 0}));
}

TEST_F(HierarchyTest, WorldPointsDirectionsAndAxes) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    Transform& p = parent->GetTransform();
    p.SetPosition({5, 5, 0});
    p.SetRotation(Quaternion::Euler(0, 0, 90));
    p.SetLocalScale({2, 3, 1});
    Ref<SceneObject> child = SceneObject::Create("child", parent.Get());
    Transform& t = child->GetTransform();
    t.SetLocalPosition({1, 0, 0});
    // The local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved by (5, 5, 0). In
    // the next line (0, 1, 0) uses the y scale of 3 instead: (0, 3, 0), then (-3, 0, 0), then (2,
    // 5, 0).
    EXPECT_TRUE(Approx(t.Position(), {5, 7, 0}, 1e-4f));
    EXPECT_TRUE(Approx(p.TransformPoint({0, 1, 0}), {2, 5, 0}, 1e-4f));
    EXPECT_TRUE(Approx(p.InverseTransformPoint({2, 5, 0}), {0, 1, 0}, 1e-4f));
    // A direction takes the rotation alone and keeps its length, while the vector in the next line
    // also takes the x scale of 2. Neither is moved by the parent's position.
    EXPECT_TRUE(Approx(p.TransformDirection({1, 0, 0}), {0, 1, 0}, 1e-4f));
    EXPECT_TRUE(Approx(p.TransformVector({1, 0, 0}), {0, 2, 0}, 1e-4f));
    EXPECT_TRUE(Approx(p.LocalToWorldMatrix().MultiplyPoint({0, 1, 0}), {2, 5, 0}, 1e-4f));
    EXPECT_TRUE(Approx(p.WorldToLocalMatrix().MultiplyPoint({2, 5, 0}), {0, 1, 0}, 1e-4f));
    EXPECT_TRUE(Approx(t.LossyScale(), {2, 3, 1}));
    EXPECT_TRUE(Approx(t.Right(), {0, 1, 0}, 1e-4f));
    EXPECT_TRUE(Approx(t.Up(), {-1, 0, 0}, 1e-4f));

    // The x axis and its opposite have a zero cross product, so they give no rotation axis by
    // themselves. The setter must still arrive at a valid half turn.
    t.SetRight({-1, 0, 0});  // a flip in x
    EXPECT_TRUE(Approx(t.Right(), {-1, 0, 0}, 1e-4f));
    t.SetUp({1, 1, 0});
    EXPECT_TRUE(Approx(t.Up(), Vector3{1, 1, 0}.Normalized(), 1e-4f));
    t.LookAt(t.Position() + Vector3{0, 0, 5});
    EXPECT_TRUE(Approx(t.Forward(), {0, 0, 1}, 1e-4f));
    t.SetEulerAngles({0, 0, 30});
    EXPECT_NEAR(t.EulerAngles().z, 30.0f, 1e-3f);
    // The world angle of 30 less the parent's 90 is -60, which is reported as 300.
    EXPECT_NEAR(t.LocalEulerAngles().z, 300.0f, 1e-3f) << "local angle under a 90 degree parent";
}

TEST_F(HierarchyTest, ComponentLookupsOnTheObjectChildrenAndParents) {
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> child = SceneObject::Create("child", root.Get());
    Ref<SceneObject> hidden = SceneObject::Create("hidden", child.Get());
    Ref<Tagged> onRoot = root->AddComponent<Tagged>();
    Ref<WithIFace> onChild = child->AddComponent<WithIFace>();
    Ref<Tag> onHidden = hidden->AddComponent<Tag>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<Tag>(), onRoot.Get()) << "matched by base class";
    EXPECT_EQ(child->GetComponent<IFace>(), static_cast<IFace*>(onChild.Get())) << "matched by interface";
    EXPECT_EQ(root->GetComponentInChildren<IFace>(), static_cast<IFace*>(onChild.Get()));
    // The child carries a WithIFace, which is no Tag, so the one candidate is on the switched-off
    // object. The next line passes true and finds it.
    EXPECT_EQ(child->GetComponentInChildren<Tag>(), nullptr) << "inactive objects are skipped";
    EXPECT_EQ(child->GetComponentInChildren<Tag>(true), onHidden.Get());
    // Counts the Tagged on root itself, matched by its base, and the Tag on the hidden grandchild,
    // so the search includes the object it starts from.
    EXPECT_EQ(root->GetComponentsInChildren<Tag>(true).size(), 2u);
    EXPECT_EQ(hidden->GetComponentInParent<Tagged>(true), onRoot.Get());
    EXPECT_EQ(onChild->GetComponentInParent<Tag>(), onRoot.Get());
    // Asking for the common base returns the one added component. The transform, which the object
    // has without adding it, is not in the list, and neither are the children's components.
    EXPECT_EQ(root->GetComponents<Component>().size(), 1u);
}

// Final classes are matched by their exact type: siblings of one base never answer for each other, the
// answer is the first match in list order, and a class with Component as its second base comes back at
// the right address.
struct LeafA final : Tag {};
struct LeafB final : Tag {};
// With IFace first, the Component part generally does not lie at the start of the object. Turning
// a Component pointer into this type needs an offset, and reusing the address unchanged would give
// a wrong pointer.
struct InterfaceFirst final : IFace, Component {};

TEST_F(HierarchyTest, FinalClassLookupsMatchTheExactTypeOnly) {
    Ref<SceneObject> object = SceneObject::Create("object");
    Ref<LeafB> b = object->AddComponent<LeafB>();
    Ref<InterfaceFirst> multi = object->AddComponent<InterfaceFirst>();
    Ref<LeafA> a1 = object->AddComponent<LeafA>();
    Ref<LeafA> a2 = object->AddComponent<LeafA>();

    EXPECT_EQ(object->GetComponent<LeafA>(), a1.Get());
    EXPECT_EQ(object->GetComponent<LeafB>(), b.Get());
    // The list order is b, multi, a1, a2. Both leaves derive from Tag, so the first of them, b,
    // answers, although a LeafA lookup on the same list has to pass over it.
    EXPECT_EQ(object->GetComponent<Tag>(), static_cast<Tag*>(b.Get())) << "the base still matches any leaf";
    EXPECT_EQ(object->GetComponent<InterfaceFirst>(), multi.Get());
    EXPECT_EQ(object->GetComponent<IFace>(), static_cast<IFace*>(multi.Get()));
    EXPECT_EQ(object->GetComponents<LeafA>(), (std::vector<LeafA*>{a1.Get(), a2.Get()}));
    EXPECT_EQ(object->GetComponent<Tagged>(), nullptr);

    DestroyImmediate(a1);
    // With a1 gone the next LeafA in the list answers at once, without a frame step. Once b is
    // gone too, the Tag lookup below passes over multi, which is no Tag, and reaches a2.
    EXPECT_EQ(object->GetComponent<LeafA>(), a2.Get());
    DestroyImmediate(b);
    EXPECT_EQ(object->GetComponent<LeafB>(), nullptr);
    EXPECT_EQ(object->GetComponent<Tag>(), static_cast<Tag*>(a2.Get()));
}

// A move's hooks follow the active state it changes, down to a grandchild; a move that changes none runs
// none.
TEST_F(HierarchyTest, AMoveRunsTheHooksOfTheActiveStateItChanges) {
    struct Case {
        const char* name;
        bool fromActive;  // the parent it leaves
        bool toActive;    // the parent it joins (none: a root of the active scene)
        bool toRoot;
        bool nodeActive;  // the moved object's own switch
        std::vector<std::string> hooks;
    };
    // Moving from inactive to active gives Create before Enable because the recorder was added
    // while inactive and is being activated for the first time. Start is not expected, since no
    // frame is stepped. For moves to a root, toActive has no effect.
    for (const Case& c : {Case{"active to active", true, true, false, true, {}},
                          Case{"active to inactive", true, false, false, true, {"Disable"}},
                          Case{"inactive to active", false, true, false, true, {"Create", "Enable"}},
                          Case{"inactive to a root", false, false, true, true, {"Create", "Enable"}},
                          Case{"active to a root", true, false, true, true, {}},
                          Case{"switched off, inactive to active", false, true, false, false, {}}}) {
        SCOPED_TRACE(c.name);
        Ref<SceneObject> from = SceneObject::Create("from");
        from->SetActive(c.fromActive);
        Ref<SceneObject> to = SceneObject::Create("to");
        to->SetActive(c.toActive);
        Ref<SceneObject> node = SceneObject::Create("node", from.Get());
        node->SetActive(c.nodeActive);
        Ref<SceneObject> leaf = SceneObject::Create("leaf", SceneObject::Create("mid", node.Get()).Get());
        (void)leaf->AddComponent<Recorder>(c.name);
        // Hooks that ran when the recorder was added, such as Create and Enable under an active
        // parent, are counted here and cut off below. The journal is not cleared between cases:
        // the case name as label keeps them apart.
        const size_t before = HooksOf(c.name).size();

        node->GetTransform().SetParent(c.toRoot ? nullptr : &to->GetTransform());
        const std::vector<std::string> all = HooksOf(c.name);
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  c.hooks);
        // A root has no parent that could switch it off. The mid and leaf objects keep their own
        // switches on, so the leaf's state follows the node's exactly.
        const bool parentActive = c.toRoot || c.toActive;
        EXPECT_EQ(leaf->ActiveInHierarchy(), parentActive && c.nodeActive);
        EXPECT_EQ(node->ActiveInHierarchy(), parentActive && c.nodeActive);
    }
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDeactivatesAndRefusesCycles) {
    Ref<SceneObject> off = SceneObject::Create("off");
    off->SetActive(false);
    Ref<SceneObject> node = SceneObject::Create("node");
    Ref<SceneObject> leaf = SceneObject::Create("leaf", node.Get());
    node->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_EQ(node->GetScene(), off->GetScene());
#if defined(NIMBO_ENGINE_CHECKS)
    // By now leaf is below node, so this move would close a loop in which neither has a root above
    // it. EXPECT_DEATH runs the call in a separate process, so the test's own hierarchy is left as
    // it was.
    EXPECT_DEATH(node->GetTransform().SetParent(&leaf->GetTransform()), "descendant of itself");
#endif
}

}  // namespace
}  // namespace engine::test
