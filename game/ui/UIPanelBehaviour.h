#pragma once
#include "engine/core/Component.h"

#include <unordered_set>

namespace Devavuzavez::Core {

// Base of the UI panels the UI state controller collects, so that others find a panel by
// type (UIStateController::TryGetPanel). Registered panels are kept in one class-wide set.
class UIPanelBehaviour : public engine::Component {
public:
    ~UIPanelBehaviour() override;

    // A copy of the registered panels.
    static std::unordered_set<UIPanelBehaviour*> UIPanels();
    // Adds this panel to the class-wide set unless it is there.
    void Register();

protected:
    UIPanelBehaviour() = default;
    void OnDestroy() override;

private:
    static std::unordered_set<UIPanelBehaviour*>& uiPanels();
    void Unregister();
};

}  // namespace Devavuzavez::Core
