/*
 * Turns a list of points and link templates into a hanging chain of hinged links. UpdateRope
 * clears the old links, checks its input, moves the two anchor bodies to the end points, then
 * clones links one after another, each placed from the one before, and closes the chain with an
 * extra hinge on the last. The point setters only store points in the container's space, so a
 * built rope changes only at the next UpdateRope. The list of live links is shared by building,
 * destroying and splitting.
 */
#include "modes/pegfall/rope/Rope2D.h"

#include <cmath>
#include <string>

#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsBody.h"

namespace Rope2DSystem {
namespace {

engine::Vector2 XY(engine::Vector3 v) {
    return {v.x, v.y};
}

// The anchor is in the space of the joint's own link, the connected anchor in that of the body it
// hangs on. Automatic configuration goes off first so that the joint keeps the connected anchor
// given here.
void Hang(engine::HingeJoint& joint, engine::Ref<engine::PhysicsBody> on, engine::Vector3 anchor,
          engine::Vector3 connectedAnchor) {
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetAnchor(XY(anchor));
    joint.SetConnectedAnchor(XY(connectedAnchor));
    joint.SetConnectedBody(std::move(on));
}

// Moves the link (and its body) so that its point `local` lies on `world`.
void MovePointTo(RopeSegment2D& link, engine::Vector3 local, engine::Vector3 world) {
    engine::Transform& transform = link.GetTransform();
    // Shifts by the gap between the point's present and wanted places, so the rotation must be
    // final before this call: turning the link afterwards would carry the point away again.
    transform.SetPosition(transform.Position() + (world - transform.TransformPoint(local)));
}

}  // namespace

// A cloned link must drive its own body and joint; otherwise hanging it would set up the
// template's joint.
void RopeSegment2D::OnCloned(const engine::CloneMap& map) {
    body = map.Map(body);
    hingeJoint = map.Map(hingeJoint);
}

engine::Vector3 Rope2D::StartPoint() const {
    return listPoint.empty() ? engine::Vector3::Zero() : listPoint.front();
}

engine::Vector3 Rope2D::EndPoint() const {
    return listPoint.empty() ? engine::Vector3::Zero() : listPoint.back();
}

engine::Vector3 Rope2D::WorldStartPoint() const {
    return Container().TransformPoint(StartPoint());
}

engine::Vector3 Rope2D::WorldEndPoint() const {
    return Container().TransformPoint(EndPoint());
}

void Rope2D::SetStartPoint(engine::Vector3 point) {
    if (listPoint.empty()) {
        listPoint.push_back(point);
    } else {
        listPoint.front() = point;
    }
}

void Rope2D::SetEndPoint(engine::Vector3 point) {
    // An end set on an empty list gets a zero start in front of it, so the list becomes {zero,
    // point} and the end is never taken for the start.
    if (listPoint.empty()) listPoint.push_back(engine::Vector3::Zero());
    if (listPoint.size() == 1) {
        listPoint.push_back(point);
    } else {
        listPoint.back() = point;
    }
}

void Rope2D::SetWorldStartPoint(engine::Vector3 point) {
    SetStartPoint(Container().InverseTransformPoint(point));
}

void Rope2D::SetWorldEndPoint(engine::Vector3 point) {
    SetEndPoint(Container().InverseTransformPoint(point));
}

engine::Transform& Rope2D::Container() const {
    engine::SceneObject* container = segmentContainer.Get();
    return container != nullptr ? container->GetTransform() : GetTransform();
}

engine::Ref<engine::PhysicsBody> Rope2D::OwnBody(engine::Ref<engine::PhysicsBody>& own, const char* name) {
    if (own == nullptr) {
        const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(name, &Container().Owner());
        own = holder->AddComponent<engine::PhysicsBody>();
        own->SetBodyType(engine::BodyKind::Kinematic);
    }
    return own;
}

engine::Ref<engine::PhysicsBody> Rope2D::AnchorBodyStart() {
    return anchorBodyStart_ != nullptr ? anchorBodyStart_ : OwnBody(ownStartBody_, "Anchor Body Start (Auto Generate)");
}

engine::Ref<engine::PhysicsBody> Rope2D::AnchorBodyEnd() {
    return anchorBodyEnd_ != nullptr ? anchorBodyEnd_ : OwnBody(ownEndBody_, "Anchor Body End (Auto Generate)");
}

bool Rope2D::UpdateRope() {
    // The old links go before the checks, so a refused build leaves no rope at all.
    DestroyAllSegment();
    if (listPoint.size() < 2) {
        engine::Log::Error("Rope2D: the rope needs a start and an end point; it is not built", engine::Ref<engine::Object>(&Owner()));
        return false;
    }
    if (listSegmentTemplate.empty()) {
        engine::Log::Error("Rope2D: the rope has no link template; it is not built", engine::Ref<engine::Object>(&Owner()));
        return false;
    }
    for (const engine::Ref<RopeSegment2D>& model : listSegmentTemplate) {
        const RopeSegment2D* link = model.Get();
        const float length = link != nullptr ? link->Length() + segmentSpace : 0.0f;
        // Written as a negation so that NaN is refused too; a null template counts as length 0.
        if (!(length > 0.0f)) {
            engine::Log::Error(engine::Concat({"Rope2D: a link adds no positive length (", std::to_string(length),
                                               "); the rope is not built"}),
                               engine::Ref<engine::Object>(&Owner()));
            return false;
        }
    }

    const engine::Ref<engine::PhysicsBody> start = AnchorBodyStart();
    const engine::Ref<engine::PhysicsBody> end = AnchorBodyEnd();
    // A body given by the caller is moved as well. The end hinges connect at the origins of these
    // bodies, so each origin must lie on its end point.
    start->GetTransform().SetPosition(WorldStartPoint());
    end->GetTransform().SetPosition(WorldEndPoint());

    const engine::Vector3 direction = (WorldEndPoint() - WorldStartPoint()).Normalized();
    const float distance = engine::Vector3::Distance(StartPoint(), EndPoint());
    float sum = 0.0f;
    size_t index = 0;
    // Runs at least once, so coinciding ends still get one link. With links of length 1, no space
    // and a distance of 2.5, the sum goes 1, 2, 3 and three links are made. segmentSpace changes
    // only this count: each link is still placed touching the one before.
    do {
        const RopeSegment2D& model = *listSegmentTemplate[index].Get();
        const engine::Ref<engine::SceneObject> made =
            engine::SceneObject::Clone(model.Owner(), engine::CloneOptions::Under(segmentContainer));
        RopeSegment2D* link = made != nullptr ? made->GetComponent<RopeSegment2D>() : nullptr;
        if (link == nullptr) break;
        if (listSegment_.empty()) {
            SetupFirstSegment(*link, direction);
        } else {
            ConnectSegment(*listSegment_.back().Get(), *link);
        }
        listSegment_.emplace_back(link);
        sum += link->Length() + segmentSpace;
        index = (index + 1) % listSegmentTemplate.size();
    } while (sum < distance);
    if (!listSegment_.empty()) SetupLastSegment(*listSegment_.back().Get());
    return true;
}

void Rope2D::SetupFirstSegment(RopeSegment2D& link, engine::Vector3 direction) {
    // The signed angle from up to the direction, about the forward axis.
    const float angle = std::atan2(-direction.x, direction.y) * engine::math::kRadToDeg;
    // Turns the link's up axis onto the direction: (1, 0) gives atan2(-1, 0), or -90 degrees, a
    // clockwise quarter turn.
    link.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
    MovePointTo(link, link.pointA, WorldStartPoint());
    if (engine::HingeJoint* joint = link.hingeJoint.Get()) Hang(*joint, AnchorBodyStart(), link.pointA, engine::Vector3::Zero());
}

void Rope2D::ConnectSegment(RopeSegment2D& previous, RopeSegment2D& link) {
    // Copying the rotation keeps the row straight; the previous link must already be in place, as
    // its pointB fixes this one's position.
    link.GetTransform().SetRotation(previous.GetTransform().Rotation());
    MovePointTo(link, link.pointA, previous.WorldPointB());
    if (engine::HingeJoint* joint = link.hingeJoint.Get()) Hang(*joint, previous.body, link.pointA, previous.pointB);
}

void Rope2D::SetupLastSegment(RopeSegment2D& link) {
    // The link's own hinge already holds its pointA, so pointB needs a second one. It is not
    // stored in hingeJoint, which is why splitting leaves it in place.
    const engine::Ref<engine::HingeJoint> joint = link.Owner().AddComponent<engine::HingeJoint>();
    Hang(*joint.Get(), AnchorBodyEnd(), link.pointB, engine::Vector3::Zero());
}

void Rope2D::DestroyAllSegment() {
    for (const engine::Ref<RopeSegment2D>& link : listSegment_) {
        if (RopeSegment2D* segment = link.Get()) engine::Destroy(&segment->Owner());
    }
    listSegment_.clear();
}

void Rope2D::SplitAllSegmentAndDestroyDelay(float delay) {
    for (const engine::Ref<RopeSegment2D>& ref : listSegment_) {
        RopeSegment2D* link = ref.Get();
        if (link == nullptr) continue;
        link->GetTransform().SetParent(nullptr, true);
        // The hinge goes at once, while the link itself lives on for the delay.
        if (engine::HingeJoint* joint = link->hingeJoint.Get()) engine::DestroyImmediate(joint);
        engine::Destroy(&link->Owner(), delay);
    }
    // Forgetting the links keeps a later UpdateRope or DestroyAllSegment from cutting their delay
    // short.
    listSegment_.clear();
}

void Rope2D::OnStart() {
    // The points and templates must be set by now, or the build is refused with a logged error.
    if (autoUpdateOnStart) (void)UpdateRope();
}

void Rope2D::OnCloned(const engine::CloneMap& map) {
    for (engine::Ref<RopeSegment2D>& model : listSegmentTemplate) model = map.Map(model);
    segmentContainer = map.Map(segmentContainer);
    anchorBodyStart_ = map.Map(anchorBodyStart_);
    anchorBodyEnd_ = map.Map(anchorBodyEnd_);
    ownStartBody_ = map.Map(ownStartBody_);
    ownEndBody_ = map.Map(ownEndBody_);
}

}  // namespace Rope2DSystem
