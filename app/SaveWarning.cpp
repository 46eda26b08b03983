/*
 * Shows a band of text at the bottom of the screen while the watched store reports a write
 * failure. The first Show builds the objects; after that the band is only switched on and off.
 * Update polls the store and hides the band once its failure text is empty, and a later failure
 * brings it back through Show.
 */
#include "app/SaveWarning.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr int kOverEverything = 1000;

}  // namespace

void SaveWarning::Build() {
    engine::SceneObject& self = GetSceneObject();
    self.AddComponent<engine::ui::Canvas>().drawOrder = kOverEverything;
    // Inside the part of the screen nothing covers, at the bottom: it stays for as long as
    // saving fails, so it keeps clear of the race clock, the sound button and the coins.
    engine::SceneObject& area = GetWorld().CreateObject("Area", &self.GetTransform());
    engine::ui::EnsureRectTransform(area);
    area.AddComponent<engine::ui::SafeArea>();
    engine::SceneObject& band = GetWorld().CreateObject("Band", &area.GetTransform());
    // Remembered so that Show and Update can switch the band alone, leaving this component's own
    // object as it is.
    m_band = &band;
    auto& image = band.AddComponent<engine::ui::Image>();
    image.SetColor({0.08f, 0.08f, 0.1f, 0.85f});
    // Fingers go through to the game below.
    image.SetCatchesPointers(false);
    engine::ui::RectTransform& rect = image.GetRectTransform();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetPositionFromAnchor({0.0f, 24.0f});
    // The anchors span the parent's bottom edge, so the width is relative and the height absolute:
    // a parent 1080 wide gives a band 1020 wide, 30 in from each side, and 100 high.
    rect.SetSizeBeyondAnchors({-60.0f, 100.0f});
    engine::SceneObject& label = GetWorld().CreateObject("Label", &band.GetTransform());
    auto& text = label.AddComponent<engine::ui::Text>();
    text.SetText(kMessage);
    text.SetFontSize(50.0f);
    text.SetBold(true);
    text.SetCatchesPointers(false);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetColor({1.0f, 0.85f, 0.3f, 1.0f});
    text.SetOutlineColor({0.0f, 0.0f, 0.0f, 1.0f});
    // Stretched over the whole band, so the centred text follows its size.
    text.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    text.GetRectTransform().SetSizeBeyondAnchors({0.0f, 0.0f});
}

void SaveWarning::Show(const std::string& why) {
    // Repeated failures while the band is up end here, so the log gets one line per appearance,
    // with the first reason.
    if (Visible()) {
        return;
    }
    engine::Log::Warning("{}: {}", kMessage, why);
    if (m_band) {
        m_band->SetActive(true);
    } else {
        Build();
    }
}

bool SaveWarning::Visible() const {
    return m_band && m_band->ActiveItself();
}

void SaveWarning::Update() {
    if (Visible() && m_store && m_store->WriteFailure().empty()) {
        m_band->SetActive(false);
    }
}

}  // namespace app
