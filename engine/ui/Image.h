#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

#include <memory>

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
// Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
// Radial180 and Radial360 Bottom 0, Left 1, Top 2, Right 3.

// A coloured rectangle, or a sprite, optionally only partly filled.
//   auto& bar = object.AddComponent<engine::ui::Image>();
//   bar.SetType(ImageType::Filled);  bar.SetFillMethod(FillMethod::Horizontal);
//   bar.SetFillAmount(0.4f);
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    ImageType Type() const { return m_type; }
    void SetType(ImageType type);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    // Held to [0, 1].
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    // Rounds the corners of a plain image or of a bar filled along one axis (canvas units,
    // held to half the shorter side); 0 keeps them square. Badges and pills need no art.
    float CornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float radius);
    // A plain image may shade from its bottom colour at the bottom edge to its top colour at the
    // top edge, mixed by height^exponent as the 3D sky mixes by elevation. It is drawn in bands
    // of vertex colours: no picture to load, and no picture program to build (a start-up
    // screen's background costs no more than its labels).
    bool Gradient() const { return m_gradient; }
    void SetGradient(bool gradient);
    const glm::vec4& GradientTop() const { return m_gradientTop; }
    void SetGradientTop(const glm::vec4& color);
    const glm::vec4& GradientBottom() const { return m_gradientBottom; }
    void SetGradientBottom(const glm::vec4& color);
    // Held to [0.01, 100].
    float GradientExponent() const { return m_gradientExponent; }
    void SetGradientExponent(float exponent);

    const UITexture* MainTexture() const override;
    glm::vec2 PreferredSize() override;

protected:
    void OnPopulateMesh(std::vector<UIVertex>& vertices, const Rect& rect) override;

private:
    void AddRounded(std::vector<UIVertex>& vertices, const Rect& rect, glm::vec2 min, glm::vec2 max,
                    glm::u8vec4 color, glm::vec2 uvMin, glm::vec2 uvMax) const;
    void AddGradient(std::vector<UIVertex>& vertices, const Rect& rect, glm::vec2 uv) const;
    void AddRadial(std::vector<UIVertex>& vertices, const Rect& rect, glm::u8vec4 color,
                   glm::vec2 uvMin, glm::vec2 uvMax) const;

    std::shared_ptr<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_cornerRadius = 0.0f;
    bool m_gradient = false;
    glm::vec4 m_gradientTop{1.0f};
    glm::vec4 m_gradientBottom{1.0f};
    float m_gradientExponent = 1.0f;
};

}  // namespace engine::ui
