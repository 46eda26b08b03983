#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <vector>

namespace engine {

// Plays one clip on the transforms below its object, every frame in Update (so that what it
// moves, a wheel and its pedals, is in place before the animators and their IK run).
//
//   auto& wheel = wheelObject.AddComponent<Animation>(spinClip);
//   wheel.Play();   wheel.speed = 2.0f;   wheel.Stop();
class Animation : public Component {
public:
    Animation() = default;
    explicit Animation(std::shared_ptr<const AnimationClip> clip) { SetClip(std::move(clip)); }

    bool playAutomatically = false;
    float speed = 1.0f;

    const std::shared_ptr<const AnimationClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<const AnimationClip> clip);

    // Plays from the start; a clip already playing starts over.
    void Play();
    // Stops where it is: the pose stays.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    float Time() const { return m_time; }
    void SetTime(float time);

    void Start() override;
    void Update() override;

private:
    struct Bound {
        Handle<Transform> transform;
        const ClipTrack* track;
    };
    void Bind();
    void Apply();

    std::shared_ptr<const AnimationClip> m_clip;
    std::vector<Bound> m_bound;
    bool m_bindPending = true;
    bool m_playing = false;
    float m_time = 0.0f;
};

}  // namespace engine
