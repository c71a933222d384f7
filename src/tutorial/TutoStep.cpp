/*
 * Keeps the playing flag and the stored completion mark that tutorial steps share, and gives them
 * the world-to-screen projection and the message display their phases use.
 */
#include "tutorial/TutoStep.h"

#include "combat/MainCamera.h"
#include "core/SaveManager.h"
#include "effects/SoundManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/Camera.h"
#include "tutorial/TutoView.h"

namespace game {

void TutoStep::TutoLine::Fields(platform::FieldVisitor& f) {
    f("m_Text", m_Text);
    f("m_YPos", m_YPos);
    f("m_YSize", m_YSize);
}

void TutoStep::Fields(platform::FieldVisitor& f) {
    f("m_SaveKey", m_SaveKey);
}

void TutoStep::Play() {
    m_IsPlaying = true;
}

bool TutoStep::IsDone() const {
    const SaveManager* save = SaveManager::Instance(world());
    return save != nullptr && save->IsTutoStepDone(m_SaveKey);
}

// Without a main camera the world point comes back unprojected, so the caller still gets a
// position, but not a screen one.
platform::Vec3 TutoStep::GetUIPos(platform::Vec3 _WorldPos) const {
    const MainCamera* mainCamera = MainCamera::Instance(world());
    const platform::Camera* camera = mainCamera != nullptr ? mainCamera->GetCamera() : nullptr;
    return camera != nullptr ? camera->WorldToScreenPoint(_WorldPos) : _WorldPos;
}

void TutoStep::ShowLine(const TutoLine& _Line, TutoCharacterStance _Stance) const {
    if (TutoView* view = TutoView::Instance(world())) {
        view->SetTutoText(_Line.m_Text, _Line.m_YPos, _Line.m_YSize, _Stance);
        view->Show();
        PlaySound(world(), SoundEvent::Guide);
    }
}

// The flag drops first, so a second call, even one made by a listener, stores and raises nothing.
// The step is marked in the save before the event, so listeners run after it is recorded.
void TutoStep::End() {
    if (!m_IsPlaying) {
        return;
    }
    m_IsPlaying = false;
    if (SaveManager* save = SaveManager::Instance(world())) {
        save->SetTutoStepDone(m_SaveKey);
    }
    onTutoStepDone.Raise(this);
}

}  // namespace game
