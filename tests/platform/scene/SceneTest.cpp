/*
 * Checks that scene and node searches by type also match classes derived from the requested one,
 * even when that type is an interface unrelated to Component. The small hierarchy below crosses
 * two bases, Weapon and Marked, so one object can belong to both result lists. A single test then
 * adds, hides and destroys objects between searches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

using platform::Component;
using platform::Node;

namespace {

class Marked {
public:
    virtual ~Marked() = default;
    virtual int mark() const = 0;
};

class Weapon : public Component {
public:
    virtual int damage() const = 0;
};
class Gun : public Weapon {
public:
    int damage() const override { return 1; }
};
// Has both bases, so it must turn up in a search for either.
class Cannon final : public Weapon, public Marked {
public:
    int damage() const override { return 5; }
    int mark() const override { return 2; }
};
class Shield final : public Component, public Marked {
public:
    int mark() const override { return 3; }
};

template <class T>
std::vector<Component*> AsComponents(const std::vector<T*>& found) {
    std::vector<Component*> out;
    for (T* t : found) {
        // Marked does not derive from Component, so this is a cross-cast that needs the run-time
        // type. A common pointer type lets both searches be compared with plain object lists.
        out.push_back(dynamic_cast<Component*>(t));
    }
    return out;
}

}  // namespace

// Searching for a base class (abstract or an interface) finds every class derived from it, in creation
// order, and the index keeps up with components added, hidden and destroyed after the first search.
TEST(SceneTest, FindObjectsOfABaseClassFindsEveryDerivedClassInCreationOrder) {
    test::TestWorld tw;
    platform::Scene& scene = tw.scene();
    Gun* gun = tw.CreateNode("a")->AddComponent<Gun>();
    Node* b = tw.CreateNode("b");
    Shield* shield = b->AddComponent<Shield>();
    Cannon* cannon = b->AddComponent<Cannon>();

    EXPECT_EQ(AsComponents(scene.FindObjectsOfType<Weapon>()), (std::vector<Component*>{gun, cannon}));
    EXPECT_EQ(AsComponents(scene.FindObjectsOfType<Marked>()), (std::vector<Component*>{shield, cannon}));
    EXPECT_EQ(scene.FindObjectsOfType<Gun>(), (std::vector<Gun*>{gun}));
    EXPECT_EQ(b->GetComponent<Weapon>(), cannon);
    // Shield was added to this node before Cannon, so the first match answers 3, not 2.
    EXPECT_EQ(b->GetComponent<Marked>()->mark(), 3);
    EXPECT_EQ(b->GetComponents<Marked>().size(), 2u);
    EXPECT_EQ(b->GetComponent<Gun>(), nullptr);

    Node* c = tw.CreateNode("c");
    Gun* later = c->AddComponent<Gun>();
    EXPECT_EQ(AsComponents(scene.FindObjectsOfType<Weapon>()), (std::vector<Component*>{gun, cannon, later}));
    c->SetActive(false);
    EXPECT_EQ(scene.FindObjectsOfType<Weapon>().size(), 2u);
    EXPECT_EQ(scene.FindObjectsOfType<Weapon>(true).size(), 3u);
    platform::Destroy(gun);
    tw.Step();
    EXPECT_EQ(AsComponents(scene.FindObjectsOfType<Weapon>(true)), (std::vector<Component*>{cannon, later}));
    // gun is destroyed and later sits on an inactive node, which leaves cannon and its 5.
    EXPECT_EQ(scene.FindObjectOfType<Weapon>()->damage(), 5);
}
