#pragma once

#include <algorithm>

#include "core/SingletonMB.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

// Base of every screen: a scene singleton whose content sits under one group, shown and hidden with a
// short fade. A hidden screen has its scene object switched off; every screen starts hidden, whatever
// the scene says, and its owner shows it.
//
// Fades run on unscaled time, so menus and banners keep fading while the game is paused. Overlapping
// fades are not stopped: each keeps its own clock and drives the alpha towards the latest state, and
// the first to end after a Hide switches the object off, which ends the others with it.
template <class T>
class View : public SingletonMB<T> {
public:
    using StateEvent = platform::Event<>;

    // One of each per screen, reached through the screen (`T::Instance(world())->onHide`). Raised by every
    // Hide or Show call, even when nothing changes, and when a fade completes.
    StateEvent onHide;
    StateEvent onShow;
    StateEvent onTransitionFinished;

    void Fields(platform::FieldVisitor& f) override {
        f("m_FadeInDuration", m_FadeInDuration);
        f("m_FadeOutDuration", m_FadeOutDuration);
        f("m_Group", m_Group);
    }

    virtual void Show() {
        if (!m_Visible) {
            StartTransition(true);
        }
        onShow.Raise();
    }

    virtual void Hide() {
        if (m_Visible) {
            StartTransition(false);
        }
        onHide.Raise();
    }

    bool IsVisible() const { return m_Visible; }

protected:
    // Screens that extend the creation handler call this one first.
    void Awake() override { Init(); }

    // Puts the screen in its hidden state.
    virtual void Init() {
        m_Visible = false;
        SetGroup(0.0f, false);
        this->node()->SetActive(false);
    }

    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    platform::Ref<platform::CanvasGroup> m_Group;
    bool m_Visible = false;

private:
    void StartTransition(bool _Visible) {
        m_Visible = _Visible;
        if (_Visible) {
            this->node()->SetActive(true);
        }
        SetGroupInput(false);
        this->StartSequence(FadeSequence(_Visible ? m_FadeInDuration : m_FadeOutDuration));
    }

    // Every step reads the current m_Visible, not the one the fade started with.
    platform::Sequence FadeSequence(float _Duration) {
        if (m_Visible) {
            // A screen fading in takes input at once.
            SetGroupInput(true);
        }
        float t = 0.0f;
        while (t < 1.0f) {
            t = _Duration > 0.0f ? t + this->world().time().unscaledDelta() / _Duration : 1.0f;
            SetGroupAlpha(m_Visible ? t : 1.0f - t);
            co_await platform::NextFrame();
        }
        SetGroupAlpha(m_Visible ? 1.0f : 0.0f);
        if (!m_Visible) {
            SetGroupInput(false);
        }
        onTransitionFinished.Raise();
        if (!m_Visible) {
            // Ends every fade still running on this screen, this one included.
            this->node()->SetActive(false);
        }
    }

    void SetGroup(float _Alpha, bool _Input) {
        SetGroupAlpha(_Alpha);
        SetGroupInput(_Input);
    }
    void SetGroupAlpha(float _Alpha) {
        if (platform::CanvasGroup* group = m_Group.get()) {
            group->SetAlpha(std::clamp(_Alpha, 0.0f, 1.0f));
        }
    }
    void SetGroupInput(bool _Input) {
        if (platform::CanvasGroup* group = m_Group.get()) {
            group->SetInteractable(_Input);
            group->SetBlocksRaycasts(_Input);
        }
    }
};

}  // namespace game
