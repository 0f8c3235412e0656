#pragma once
// The root of the fixed overlays. On its first frame it registers every active VUIFix below it
// and moves itself behind its siblings; whenever a panel finishes opening, FixOpen(its id)
// shows the overlays that list that panel and hides the others.
#include <string>
#include <utility>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

class VUIFix;

class VUIFixPanel : public Engine::Component {
public:
    // The registered overlays by fixPanelId, in registration order.
    using FixList = std::vector<std::pair<std::string, Engine::Ref<VUIFix>>>;
    static inline FixList fixPanels;

    // Shows or hides every registered overlay for the panel `activePanelId`.
    static void FixOpen(const std::string& activePanelId);
    static VUIFix* Get(const std::string& id);

protected:
    void OnStart() override;
};
