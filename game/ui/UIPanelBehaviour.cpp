#include "game/ui/UIPanelBehaviour.h"

namespace Devavuzavez::Core {

std::unordered_set<UIPanelBehaviour*>& UIPanelBehaviour::uiPanels() {
    // Never destroyed: panels kept in templates of the asset database are destroyed at exit,
    // after a set destroyed at exit could already be gone, and each still leaves the set.
    static auto* panels = new std::unordered_set<UIPanelBehaviour*>();
    return *panels;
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
