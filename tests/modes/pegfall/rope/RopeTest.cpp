// The chain's rope: links made from the templates until their lengths reach the distance, hinged to each
// other and to the two anchor bodies, a refusal for links that add no length, and the split that lets
// them fall and destroys them later — over the engine's joints.
#include <gtest/gtest.h>

#include <vector>

#include "engine/SceneObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsBody.h"
#include "modes/pegfall/catalog/Templates.h"
#include "modes/pegfall/rope/Rope2D.h"
#include "tests/modes/pegfall/PegfallFixture.h"

namespace Pegfall::test {
namespace {

using engine::Vector3;
using Rope2DSystem::Rope2D;
using Rope2DSystem::RopeSegment2D;

// Each test builds its ropes by hand on an empty level, so that no chain from a level file adds
// links or log lines of its own.
class RopeTest : public PegfallTest {
protected:
    // The base set-up has to come first, as PlayEmpty runs on what it prepares.
    void SetUp() override {
        PegfallTest::SetUp();
        PlayEmpty();
    }
    // A rope of the shipped link (length 1) with `space` between points `from` and `to`.
    static Rope2D& MakeRope(Vector3 from, Vector3 to, float space = 0.1f) {
        const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("Rope Holder");
        const engine::Ref<Rope2D> rope = holder->AddComponent<Rope2D>();
        // With the automatic build off, the test calls UpdateRope itself, after the points and the
        // template are set, and can check what it returns.
        rope->autoUpdateOnStart = false;
        // The container is a child of the holder, so destroying the rope's owner takes the unsplit
        // links with it.
        rope->segmentContainer = engine::SceneObject::Create("Links", holder.Get());
        rope->segmentSpace = space;
        rope->listSegmentTemplate.push_back(PegfallTemplates::RopeLink());
        rope->SetStartPoint(from);
        rope->SetEndPoint(to);
        return *rope.Get();
    }
};

TEST_F(RopeTest, LinksAreMadeUntilTheirLengthsReachTheDistance) {
    // Each link covers its length of 1 plus the space. With 0.1 that is 1.1, so three links reach
    // exactly 3.3 and 3.31 needs a fourth. A space of -0.5 makes links overlap and cover 0.5 each,
    // six for a distance of 3. Even a distance of 0 gets one link.
    struct Row {
        float distance;
        float space;
        size_t links;
    };
    for (const Row row : {Row{3.0f, 0.1f, 3}, Row{3.3f, 0.1f, 3}, Row{3.31f, 0.1f, 4}, Row{0.5f, 0.1f, 1},
                          Row{0.0f, 0.1f, 1}, Row{3.0f, 0.0f, 3}, Row{3.0f, -0.5f, 6}}) {
        Rope2D& rope = MakeRope({-1.0f, 2.0f, 0.0f}, {-1.0f + row.distance, 2.0f, 0.0f}, row.space);
        ASSERT_TRUE(rope.UpdateRope());
        EXPECT_EQ(rope.ListSegment().size(), row.links) << row.distance << " with " << row.space;
        // Rows share a start point, so the old rope is destroyed and a frame is run before the
        // next is built there.
        engine::Destroy(&rope.Owner());
        Frame();
    }
}

TEST_F(RopeTest, TheRowRunsFromStartToEndHingedAllTheWay) {
    // The points are 2.5 apart. Two links cover 2.2, which is too short, so there are three
    // covering 3.3, and the surplus is the slack that lets the row sag later on.
    Rope2D& rope = MakeRope({-1.25f, 2.0f, 0.0f}, {1.25f, 2.0f, 0.0f});
    ASSERT_TRUE(rope.UpdateRope());
    const std::vector<engine::Ref<RopeSegment2D>>& links = rope.ListSegment();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_TRUE(engine::ApproximatelyEqual(links[0]->WorldPointA(), {-1.25f, 2.0f, 0.0f}, 1e-4f)) << "from the start";
    // The loop begins at the second link, whose hinge joins the link before it. The first has no
    // such neighbour and hangs on the start body, checked below.
    for (size_t i = 1; i < links.size(); ++i) {
        EXPECT_TRUE(engine::ApproximatelyEqual(links[i]->WorldPointA(), links[i - 1]->WorldPointB(), 1e-4f)) << i;
        EXPECT_EQ(links[i]->hingeJoint->ConnectedBody().Get(), links[i - 1]->body.Get()) << i;
    }
    EXPECT_EQ(links[0]->hingeJoint->ConnectedBody(), rope.AnchorBodyStart());
    EXPECT_EQ(rope.AnchorBodyStart()->Owner().Name(), "Anchor Body Start (Auto Generate)");
    EXPECT_TRUE(rope.AnchorBodyStart()->IsKinematic());
    // The order matters: the first hinge joins the previous link like all the others, and the
    // second is the extra one for the end body.
    const std::vector<engine::HingeJoint*> lastHinges = links.back()->Owner().GetComponents<engine::HingeJoint>();
    ASSERT_EQ(lastHinges.size(), 2u) << "the last link also hangs on the end body";
    EXPECT_EQ(lastHinges[1]->ConnectedBody(), rope.AnchorBodyEnd());
    // It sags under gravity, held at both ends.
    Seconds(2.0);
    EXPECT_LT(links[1]->GetTransform().Position().y, 1.6f);
    EXPECT_NEAR(links[0]->WorldPointA().x, -1.25f, 0.05f);
    EXPECT_NEAR(links[0]->WorldPointA().y, 2.0f, 0.05f);
    EXPECT_NEAR(links.back()->WorldPointB().x, 1.25f, 0.1f);
    EXPECT_NEAR(links.back()->WorldPointB().y, 2.0f, 0.1f);
}

TEST_F(RopeTest, LinksThatAddNoLengthAreRefused) {
    // A length of 1 with a space of -1 adds 0, and with -2 it adds -1. The total would never reach
    // the distance, so adding links until it does would not end; the rope must refuse before
    // making any.
    for (const float space : {-1.0f, -2.0f}) {
        log.Clear();
        Rope2D& rope = MakeRope({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, space);
        EXPECT_FALSE(rope.UpdateRope());
        EXPECT_TRUE(rope.ListSegment().empty());
        EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "Rope2D: a link adds no positive length")) << space;
    }
    Rope2D& lonely = MakeRope({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
    // Dropping the end point leaves a single point and no distance to span, which is refused too.
    lonely.listPoint.resize(1);
    EXPECT_FALSE(lonely.UpdateRope());
}

TEST_F(RopeTest, ASplitRopeFallsFreeAndIsGoneAfterItsDelay) {
    Rope2D& rope = MakeRope({-1.5f, 2.0f, 0.0f}, {1.5f, 2.0f, 0.0f});
    ASSERT_TRUE(rope.UpdateRope());
    // This is a copy, not a reference, because the split empties the rope's own list while the
    // links live on until the delay is over.
    const std::vector<engine::Ref<RopeSegment2D>> links = rope.ListSegment();
    Seconds(0.5);
    rope.SplitAllSegmentAndDestroyDelay(3.0f);
    EXPECT_TRUE(rope.ListSegment().empty());
    for (size_t i = 0; i < links.size(); ++i) {
        // Links leave the container, so that while falling they no longer depend on the rope's
        // objects.
        EXPECT_EQ(links[i]->GetTransform().Parent(), nullptr) << i;
        const size_t hinges = links[i]->Owner().GetComponents<engine::HingeJoint>().size();
        // Each link carries the hinge to its predecessor, and the split removes those. The last
        // link had two, so the one to the end body remains.
        EXPECT_EQ(hinges, i + 1 == links.size() ? 1u : 0u) << "only the last keeps its hinge on the end body";
    }
    const float before = links[0]->GetTransform().Position().y;
    Seconds(1.0);
    EXPECT_LT(links[0]->GetTransform().Position().y, before - 1.0f) << "it falls";
    // Together with the second above, 3.1 seconds have passed, just beyond the delay of 3. A
    // reference to a destroyed link then compares equal to null.
    Seconds(2.1);
    for (const auto& link : links) EXPECT_EQ(link, nullptr);
}

}  // namespace
}  // namespace Pegfall::test
