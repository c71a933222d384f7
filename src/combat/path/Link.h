#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class ContentErrors;
class FieldVisitor;
}  // namespace platform

namespace game::path {

class Node;

// A one-way connection from one route point to another; its kind gives the shape between them. When
// it is created it registers with its start point, so only the start point knows it. The points'
// positions are read live; what a kind caches (its length) is worked out once, on first use, so a
// route may move as a whole but must not change shape after that.
class Link : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // The point at `_Time` along the shape: 0 at the start point, 1 at the end point.
    virtual platform::Vec3 GetPositionByTime(float _Time) = 0;
    // The point `_Distance` from the start point along the shape.
    virtual platform::Vec3 GetPositionByDistance(float _Distance) = 0;
    virtual float GetLength();

    Node* GetFromNode() const;
    Node* GetToNode() const;

protected:
    void Awake() override;
    // Works out the cached values the first time it is called; later calls do nothing.
    virtual void ComputeCache() = 0;

    // The live positions of the two points (the origin for a point that is not set).
    platform::Vec3 FromPosition() const;
    platform::Vec3 ToPosition() const;

    platform::Ref<Node> m_FromNode;
    platform::Ref<Node> m_ToNode;
    bool m_HasCache = false;
    float m_Length = 0.0f;
};

}  // namespace game::path
