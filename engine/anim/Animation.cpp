/*
 * Plays a clip by sampling its tracks and writing the values to local transforms. SetClip only
 * marks the binding as due; Play and SetTime resolve track paths to transforms when needed, then
 * apply the pose at once. While playing, Update advances the time by the scaled frame delta and
 * applies the pose again.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Time.h"
#include "engine/math/Euler.h"

namespace engine {

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    m_clip = std::move(clip);
    m_bindPending = true;
    m_time = 0.0f;
}

void Animation::Bind() {
    m_bindPending = false;
    m_bound.clear();
    if (!m_clip) {
        return;
    }
    for (const ClipTrack& track : m_clip->tracks) {
        // An empty path means the component's own object. A track whose path finds nothing is left
        // out, and the others still play.
        Transform* transform =
            track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
        if (transform) {
            m_bound.push_back({transform, &track});
        }
    }
}

void Animation::Play() {
    if (m_bindPending) {
        Bind();
    }
    m_time = 0.0f;
    m_playing = m_clip != nullptr;
    Apply();
}

void Animation::Stop() {
    m_playing = false;
}

void Animation::SetTime(float time) {
    if (m_bindPending) {
        Bind();
    }
    m_time = time;
    Apply();
}

void Animation::Start() {
    if (playAutomatically && !m_playing) {
        Play();
    }
}

void Animation::Update() {
    if (!m_playing) {
        return;
    }
    m_time += Time::DeltaTime() * speed;
    // The time is pinned to the end and the pose still applied below, so the clip rests exactly on
    // its last frame: with length 2, a step from 1.99 to 2.01 shows 2.
    if (!m_clip->loop && m_time >= m_clip->length) {
        m_time = m_clip->length;
        m_playing = false;
    }
    Apply();
}

void Animation::Apply() {
    if (!m_clip) {
        return;
    }
    const float local = m_clip->LocalTime(m_time);
    for (const Bound& bound : m_bound) {
        // The handle yields null once its transform is gone, and that track is then skipped.
        Transform* transform = bound.transform.Get();
        if (!transform) {
            continue;
        }
        const glm::vec3 value = bound.track->Sample(local);
        switch (bound.track->property) {
            case ClipProperty::Position:
                transform->SetLocalPosition(value);
                break;
            case ClipProperty::Rotation:
                // Rotation keys hold Euler angles that are interpolated per axis and only then
                // turned into a quaternion.
                transform->SetLocalRotation(EulerToQuat(value));
                break;
            case ClipProperty::Scale:
                transform->SetLocalScale(value);
                break;
        }
    }
}

}  // namespace engine
