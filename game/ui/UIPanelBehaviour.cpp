#include "game/ui/UIPanelBehaviour.h"

namespace Devavuzavez::Core {

std::unordered_set<UIPanelBehaviour*>& UIPanelBehaviour::uiPanels() {
    static std::unordered_set<UIPanelBehaviour*> panels;
    return panels;
}

std::unordered_set<UIPanelBehaviour*> UIPanelBehaviour::UIPanels() {
    return uiPanels();
}

void UIPanelBehaviour::Register() {
    uiPanels().insert(this);
}

void UIPanelBehaviour::Unregister() {
    uiPanels().erase(this);
}

void UIPanelBehaviour::OnDestroy() {
    Unregister();
}

// A panel that never woke (its object was never active) gets no OnDestroy; the set must not
// keep it past its life either.
UIPanelBehaviour::~UIPanelBehaviour() {
    Unregister();
}

}  // namespace Devavuzavez::Core
