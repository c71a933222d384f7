/*
 * Reads the tutorial overlay's current state and answers it with one pointer gesture. The
 * validation button comes first, then a tap mask, then a moving hand; one call performs one of
 * these, so a test calls it again for the next step.
 */
#include "support/TutorialFinger.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "tutorial/TutoHandUI.h"
#include "tutorial/TutoMask.h"
#include "tutorial/TutoView.h"

namespace test {

bool FollowTutorialOnce(TestWorld& _World) {
    const game::TutoView* view = game::TutoView::Instance(_World.world());
    if (view == nullptr || !view->IsVisible()) {
        return false;
    }
    if (view->IsValidationButtonEnabled()) {
        const platform::Button* button = view->GetValidationButton();
        _World.Click(button->node()->GetComponent<platform::RectTransform>()->screenRect().center());
    } else {
        const game::TutoMask* tapMask = nullptr;
        // The loop runs on after a match, so the last enabled mask wins; the hands below are
        // picked the same way.
        for (const auto& mask : view->GetMasks()) {
            if (mask && mask->IsButtonEnabled()) {
                tapMask = mask.get();
            }
        }
        const game::TutoHandUI* moveHand = nullptr;
        for (const auto& hand : view->GetHands()) {
            if (hand && hand->IsPlaying() &&
                hand->GetInteraction() == game::TutoHandUI::InteractionType::MOVE) {
                moveHand = hand.get();
            }
        }
        if (tapMask != nullptr) {
            _World.Click(tapMask->GetScreenRect().center());
        } else if (moveHand != nullptr) {
            // Both ends are read before the drag steps any frame, so the path stays fixed even if
            // the hand moves meanwhile.
            _World.Drag(moveHand->GetFromScreenPos().xy(), moveHand->GetToScreenPos().xy());
        } else {
            return false;
        }
    }
    _World.StepSeconds(0.5f);
    return true;
}

}  // namespace test
