#pragma once
// A short message over the game that fades by itself: tells the player why a button they pressed
// did nothing (a rewarded video that is not ready yet). One at a time; a new message replaces the
// one on screen. Counts real time, so it also goes while the game is paused.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
class Engine;
class Text;
class Image;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

class NoticeToast : public nudge::Behaviour {
public:
    /// The text shown when a rewarded video was asked for and none could play.
    static constexpr const char* kVideoNotReady = "视频还没准备好，请稍后再试";
    /// Seconds on screen (the last fifth fades out).
    static constexpr float kSeconds = 2.0f;
    /// Sorting order of its canvas: over every screen, under the ads.
    static constexpr int kSortingOrder = 700;

    /// Shows text for kSeconds in the lower middle of the screen; returns the toast.
    static NoticeToast* Show(nudge::Engine& engine, const std::string& text);
    /// Shows kVideoNotReady in the running engine (what a button paid by a rewarded video says
    /// when none could play).
    static void VideoNotReady();
    /// The toast on screen, nullptr when none.
    static NoticeToast* Current();

    const std::string& Message() const { return m_message; }
    float SecondsLeft() const { return m_left; }

    static void Describe(nudge::TypeBuilder<NoticeToast>& t);
    const char* TypeName() const override { return "NoticeToast"; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    void SetText(const std::string& text);
    std::string m_message;
    float m_left = kSeconds;
    nudge::Handle<nudge::Image> m_pill;
    nudge::Handle<nudge::Text> m_text;
};

} // namespace game
