#pragma once
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A ring (or, with thickness 1, a pie) filled clockwise from the top by a progress in [0, 1].
//   auto& circle = object.AddComponent<engine::ui::CircularProgress>();
//   circle.SetProgress(0.626f);
class CircularProgress : public Graphic {
public:
    float Progress() const { return m_progress; }
    void SetProgress(float progress);  // held to [0, 1]
    // Ring width as a fraction of the radius.
    float Thickness() const { return m_thickness; }
    void SetThickness(float thickness);
    bool Clockwise() const { return m_clockwise; }
    void SetClockwise(bool clockwise);
    // Degrees, counter-clockwise from +x; 90 is the top.
    float StartAngle() const { return m_startAngle; }
    void SetStartAngle(float degrees);
    int Segments() const { return m_segments; }
    void SetSegments(int segments);  // segments of a full circle, at least 3

protected:
    void OnPopulateMesh(std::vector<UIVertex>& vertices, const Rect& rect) override;

private:
    float m_progress = 1.0f;
    float m_thickness = 0.2f;
    bool m_clockwise = true;
    float m_startAngle = 90.0f;
    int m_segments = 72;
};

}  // namespace engine::ui
