#pragma once
// A physical rope of links joined by hinge joints, hung between two anchor bodies.
//
// RopeSegment2D: one link (a template): its body, its own hinge joint, and the two joint points in its
// own space (pointA below, pointB above); its length is the distance between them.
//
// Rope2D: UpdateRope builds a straight row of links from the start point to the end point (points in
// the container's space), then lets the physics sag it: the first link hangs on the start body, each
// next link on the one before, and the last one also on the end body. Links are made from the templates
// in turn until their lengths (each plus segmentSpace) reach the distance, at least one; a template that
// adds no positive length is refused (logged, nothing built), since no count of them would reach the end.
// An end without an anchor body of its own hangs on a kinematic body the rope makes under its container.
// SplitAllSegmentAndDestroyDelay lets the links fall free and destroys them later; the last link keeps
// its hinge on the end body. Links are made and destroyed, never pooled. Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"

namespace engine {
class HingeJoint;
class PhysicsBody;
}  // namespace engine

namespace Rope2DSystem {

class RopeSegment2D final : public engine::Component {
public:
    engine::Ref<engine::PhysicsBody> body;
    engine::Ref<engine::HingeJoint> hingeJoint;
    engine::Vector3 pointA{0.0f, -0.5f, 0.0f};
    engine::Vector3 pointB{0.0f, 0.5f, 0.0f};

    float Length() const { return engine::Vector3::Distance(pointA, pointB); }
    engine::Vector3 WorldPointA() const { return GetTransform().TransformPoint(pointA); }
    engine::Vector3 WorldPointB() const { return GetTransform().TransformPoint(pointB); }
    engine::Vector3 PointA() const { return pointA; }
    engine::Vector3 PointB() const { return pointB; }
    void SetPointA(engine::Vector3 point) { pointA = point; }
    void SetPointB(engine::Vector3 point) { pointB = point; }

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class Rope2D final : public engine::Component {
public:
    std::vector<engine::Ref<RopeSegment2D>> listSegmentTemplate;
    engine::Ref<engine::SceneObject> segmentContainer;
    float segmentSpace = 0.0f;
    std::vector<engine::Vector3> listPoint;
    bool autoUpdateOnStart = true;

    engine::Vector3 StartPoint() const;
    engine::Vector3 EndPoint() const;
    engine::Vector3 WorldStartPoint() const;
    engine::Vector3 WorldEndPoint() const;
    const std::vector<engine::Ref<RopeSegment2D>>& ListSegment() const { return listSegment_; }

    void SetStartPoint(engine::Vector3 point);
    void SetEndPoint(engine::Vector3 point);
    void SetWorldStartPoint(engine::Vector3 point);
    void SetWorldEndPoint(engine::Vector3 point);

    // The given body, else the rope's own kinematic body, made on first read.
    engine::Ref<engine::PhysicsBody> AnchorBodyStart();
    engine::Ref<engine::PhysicsBody> AnchorBodyEnd();
    void SetAnchorBodyStart(engine::Ref<engine::PhysicsBody> body) { anchorBodyStart_ = std::move(body); }
    void SetAnchorBodyEnd(engine::Ref<engine::PhysicsBody> body) { anchorBodyEnd_ = std::move(body); }

    // Builds the rope afresh; false (logged) when it cannot be built.
    bool UpdateRope();
    void DestroyAllSegment();
    void SplitAllSegmentAndDestroyDelay(float delay);

protected:
    void OnStart() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Transform& Container() const;
    engine::Ref<engine::PhysicsBody> OwnBody(engine::Ref<engine::PhysicsBody>& own, const char* name);
    void SetupFirstSegment(RopeSegment2D& link, engine::Vector3 direction);
    void ConnectSegment(RopeSegment2D& previous, RopeSegment2D& link);
    void SetupLastSegment(RopeSegment2D& link);

    std::vector<engine::Ref<RopeSegment2D>> listSegment_;
    engine::Ref<engine::PhysicsBody> ownStartBody_;
    engine::Ref<engine::PhysicsBody> ownEndBody_;
    engine::Ref<engine::PhysicsBody> anchorBodyStart_;
    engine::Ref<engine::PhysicsBody> anchorBodyEnd_;
};

}  // namespace Rope2DSystem
