/*
 * Finds the nearest box collider a ray hits. Raycast first has Sync bring the entries and a Box2D
 * tree of their xy bounds in line with the scene, then clips the ray's xy projection to the union
 * of those bounds. The tree proposes candidates along what is left, and Cast tests each one
 * exactly in 3D. Tree proxies hold pointers to entries, so an entry must stay at one address while
 * its proxy exists.
 */
#include "platform/physics/ColliderIndex.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

// Widens every box a hair, so that rounding never drops a hit on an edge (edges count as inside).
constexpr float kMargin = 1e-3f;
// Below this much travel across the plane a ray is a point query.
constexpr float kPointTravel = 1e-3f;

// The range is checked before the shift, because shifting by a negative count is undefined; a
// layer out of range matches no mask, not even -1.
bool InMask(int layer, int layerMask) {
    return layer >= 0 && layer < PhysicsLayers::kCount &&
           (static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(layer))) != 0;
}

// The candidates of one cast, tested exactly; keeps the nearest.
struct Cast {
    const Ray& ray;
    int layerMask;
    float travel;  // the length along the ray the tree's segment stands for
    BoxCollider* best = nullptr;
    // Starts as the caller's maxDistance and shrinks with each better hit, so it doubles as the
    // limit given to Intersect.
    float bestDistance;
    const b2DynamicTree* tree;

    void Test(int proxy) {
        BoxCollider* collider =
            static_cast<const ColliderIndex::Entry*>(tree->GetUserData(proxy))->collider.get();
        // Enabled state and layer are read at cast time because Sync does not compare them when
        // deciding whether to refit an entry.
        if (collider == nullptr || !collider->isActiveAndEnabled() ||
            !InMask(collider->node()->layer(), layerMask)) {
            return;
        }
        const auto distance = collider->Intersect(ray, bestDistance);
        if (!distance) {
            return;
        }
        // Intersect accepts a distance equal to the limit, so ties arrive here, and creation order
        // settles them whatever order the tree visits. The null test admits a first hit at exactly
        // maxDistance.
        if (best == nullptr || *distance < bestDistance ||
            (*distance == bestDistance && collider->creationOrder() < best->creationOrder())) {
            best = collider;
            bestDistance = *distance;
        }
    }
    bool QueryCallback(int proxy) {
        Test(proxy);
        // Returning false would end the query before the other overlapping boxes were tested.
        return true;
    }
    float RayCastCallback(const b2RayCastInput& input, int proxy) {
        Test(proxy);
        if (best == nullptr || !(travel > 0.0f)) {
            return input.maxFraction;
        }
        // Nothing beyond the best hit can win, but a tie at the same distance still may.
        return std::min(input.maxFraction, bestDistance / travel + 1e-5f);
    }
};

}  // namespace

ColliderIndex::ColliderIndex() : m_Tree(std::make_unique<b2DynamicTree>()) {}

// Defined here because unique_ptr needs the complete b2DynamicTree type to delete it.
ColliderIndex::~ColliderIndex() = default;

// Takes the xy bounds of the four corners in world space, so rotation and scale are included.
// Depth is dropped and left to Intersect.
void ColliderIndex::Refit(Entry& e) {
    BoxCollider* collider = e.collider.get();
    const Node& node = *collider->node();
    const Vec2 half = collider->size() * 0.5f;
    const Vec2 o = collider->offset();
    b2AABB box;
    // Starts inside out, so the first corner sets both bounds.
    box.lowerBound = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    box.upperBound = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const Vec2 corner : {Vec2{o.x - half.x, o.y - half.y}, Vec2{o.x - half.x, o.y + half.y},
                              Vec2{o.x + half.x, o.y + half.y}, Vec2{o.x + half.x, o.y - half.y}}) {
        const Vec3 p = node.TransformPoint({corner.x, corner.y, 0.0f});
        box.lowerBound = b2Min(box.lowerBound, {p.x, p.y});
        box.upperBound = b2Max(box.upperBound, {p.x, p.y});
    }
    box.lowerBound -= b2Vec2(kMargin, kMargin);
    box.upperBound += b2Vec2(kMargin, kMargin);
    // A negative proxy marks an entry that is not in the tree yet.
    if (e.proxy < 0) {
        e.proxy = m_Tree->CreateProxy(box, &e);
    } else {
        // A zero displacement keeps Box2D from stretching the box ahead in a direction of motion.
        m_Tree->MoveProxy(e.proxy, box, {0.0f, 0.0f});
    }
    // Sync compares these copies with the collider's current values to decide whether to refit.
    e.transformVersion = node.transformVersion();
    e.size = collider->size();
    e.offset = collider->offset();
}

void ColliderIndex::Sync(const Scene& scene) {
    const int64_t frame = scene.world().time().frame();
    // The frame number is part of the test, so the first cast of a new frame makes a full pass
    // even if both versions stand still.
    if (&scene == m_Scene && scene.transformEpoch() == m_TransformEpoch &&
        scene.componentsVersion() == m_ComponentsVersion && frame == m_Frame) {
        return;
    }
    if (&scene != m_Scene) {
        // Proxy ids belong to one tree, so entries and tree are replaced together.
        m_Entries.clear();
        m_Tree = std::make_unique<b2DynamicTree>();
        m_Scene = &scene;
    }
    // Mark and sweep: entries still unmarked after the scan belong to colliders the scene no
    // longer returns.
    for (auto& [handle, e] : m_Entries) {
        e.seen = false;
    }
    for (BoxCollider* collider : scene.FindObjectsOfType<BoxCollider>(true)) {
        Entry& e = m_Entries[collider->handle()];
        e.seen = true;
        if (e.proxy < 0) {
            e.collider = collider;
            Refit(e);
        } else if (e.transformVersion != collider->node()->transformVersion() || e.size != collider->size() ||
                   e.offset != collider->offset()) {
            Refit(e);
        }
    }
    bool first = true;
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (!it->second.seen) {
            // The proxy goes first, since its user data points at the entry about to be erased.
            m_Tree->DestroyProxy(it->second.proxy);
            it = m_Entries.erase(it);
            continue;
        }
        // The fat box is the one the tree itself stores, so the total bounds are never tighter
        // than its leaves. They are rebuilt from scratch because a removed or moved box may shrink
        // them.
        const b2AABB& box = m_Tree->GetFatAABB(it->second.proxy);
        m_Min = first ? Vec2{box.lowerBound.x, box.lowerBound.y}
                      : Vec2{std::min(m_Min.x, box.lowerBound.x), std::min(m_Min.y, box.lowerBound.y)};
        m_Max = first ? Vec2{box.upperBound.x, box.upperBound.y}
                      : Vec2{std::max(m_Max.x, box.upperBound.x), std::max(m_Max.y, box.upperBound.y)};
        first = false;
        ++it;
    }
    m_TransformEpoch = scene.transformEpoch();
    m_ComponentsVersion = scene.componentsVersion();
    m_Frame = frame;
}

bool ColliderIndex::Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance,
                            int layerMask) {
    Sync(scene);
    // Without entries m_Min and m_Max may be stale, so they must not be used; the negated
    // comparison also rejects a NaN maxDistance.
    if (m_Entries.empty() || !(maxDistance >= 0.0f)) {
        return false;
    }
    // Where the ray's shadow on the plane leaves the boxes' bounds: nothing lies beyond.
    const Vec2 o = ray.origin.xy();
    const Vec2 d = ray.direction.xy();
    // Each axis narrows the stretch of ray inside the bounds. With x bounds 2..5, origin 0 and
    // direction 1 it is 2..5; with direction -1, leave becomes -2, below enter, and the ray
    // misses.
    float enter = 0.0f;
    float leave = maxDistance;
    for (int axis = 0; axis < 2; ++axis) {
        const float oa = axis == 0 ? o.x : o.y;
        const float da = axis == 0 ? d.x : d.y;
        const float lo = axis == 0 ? m_Min.x : m_Min.y;
        const float hi = axis == 0 ? m_Max.x : m_Max.y;
        // A ray that does not move along this axis either stays between the bounds or never enters
        // them, and dividing by da would be meaningless.
        if (std::fabs(da) < 1e-12f) {
            if (oa < lo || oa > hi) {
                return false;
            }
            continue;
        }
        const float t1 = (lo - oa) / da;
        const float t2 = (hi - oa) / da;
        enter = std::max(enter, std::min(t1, t2));
        leave = std::min(leave, std::max(t1, t2));
    }
    if (leave < enter) {
        return false;
    }
    // leave is still infinite when maxDistance is and neither axis narrowed it, as for a ray
    // straight along z; it is then handled as a point.
    const float travel = std::isfinite(leave) ? leave : 0.0f;
    // The segment starts at the ray's origin, not at enter, so that a fraction times travel is a
    // distance along the ray.
    const Vec2 end = travel > 0.0f ? o + d * travel : o;
    Cast cast{ray, layerMask, travel, nullptr, maxDistance, m_Tree.get()};
    // Box2D's RayCast needs a segment with length, so a ray that hardly moves in xy becomes an
    // overlap query around its start and end.
    if ((end - o).Length() < kPointTravel) {
        b2AABB box;
        box.lowerBound = {std::min(o.x, end.x) - kMargin, std::min(o.y, end.y) - kMargin};
        box.upperBound = {std::max(o.x, end.x) + kMargin, std::max(o.y, end.y) + kMargin};
        m_Tree->Query(&cast, box);
    } else {
        b2RayCastInput input;
        input.p1 = {o.x, o.y};
        input.p2 = {end.x, end.y};
        input.maxFraction = 1.0f;
        m_Tree->RayCast(&cast, input);
    }
    // On a miss hit is left as the caller passed it.
    if (cast.best == nullptr) {
        return false;
    }
    hit = {cast.best, ray.GetPoint(cast.bestDistance), cast.bestDistance};
    return true;
}

}  // namespace platform
