/*
 * Looks up the world's tutorial manager and destroys it at once; without one, the fatal failure
 * ends only this helper.
 */
#include "support/RemoveTutorial.h"

#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "support/TestWorld.h"
#include "tutorial/TutoManager.h"

namespace test {

void RemoveTutorial(TestWorld& _World) {
    game::TutoManager* tuto = game::TutoManager::Instance(_World.world());
    ASSERT_NE(tuto, nullptr) << "the scene has no tutorial manager";
    platform::DestroyImmediate(tuto);
}

}  // namespace test
