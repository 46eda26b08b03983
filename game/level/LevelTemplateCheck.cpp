/*
 * Walks the JSON tree of a level template once and reports what would keep a race from being
 * played to its end. CheckLevelTemplate narrows the input to race levels, then EachComponent hands
 * each component to a visitor that gathers its findings in one Found record. Missing pieces are
 * reported only after the walk, since any node of the tree may hold them. Faults inside a track
 * are reported during the walk, with the path of the component that has them.
 */
#include "game/level/LevelTemplateCheck.h"

#include "engine/data/AssetDatabase.h"

#include <glm/vec3.hpp>

namespace Devavuzavez::Core {

namespace {

constexpr const char* kLevelsFolder = "levels/";

// What the walk has seen so far. A flag goes from false to true and never back, so the order of
// the nodes does not matter.
struct Found {
    bool playerSlot = false;
    bool finish = false;
    // Set by a track that passed CheckTrack, not by the mere presence of a SplinePath.
    bool track = false;
};

// The component list of every node, children first to last, each with its JSON path.
template <class TVisit>
void EachComponent(const engine::Json& node, const std::string& path, TVisit&& visit) {
    if (!node.is_object()) {
        return;
    }
    if (const auto components = node.find("components");
        components != node.end() && components->is_array()) {
        for (size_t i = 0; i < components->size(); ++i) {
            visit((*components)[i], path + "/components/" + std::to_string(i));
        }
    }
    if (const auto children = node.find("children");
        children != node.end() && children->is_array()) {
        for (size_t i = 0; i < children->size(); ++i) {
            // The visitor is passed on as it is, not forwarded, because the same one serves the
            // remaining children. The second component of the root's first child is visited as
            // /root/children/0/components/1.
            EachComponent((*children)[i], path + "/children/" + std::to_string(i), visit);
        }
    }
}

// Null stands both for absent fields and for fields that are not an object. The result points into
// the component, so it is valid only as long as the document is.
const engine::Json* Fields(const engine::Json& component) {
    const auto fields = component.find("fields");
    return fields != component.end() && fields->is_object() ? &*fields : nullptr;
}

// On false the point may be partly written: [1, 2, "x"] leaves 1 and 2 in it. Callers use it only
// on true.
bool ReadPoint(const engine::Json& value, glm::vec3& point) {
    if (!value.is_array() || value.size() != 3) {
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        point[static_cast<glm::length_t>(i)] = value[i].get<float>();
    }
    return true;
}

void CheckTrack(const engine::Json& fields, const std::string& display, const std::string& path,
                engine::DataReport& report, Found& found) {
    const auto points = fields.find("points");
    if (points == fields.end() || !points->is_array() || points->size() < 2) {
        report.Add(display, path + "/fields/points", "a track needs at least two spline points");
        return;
    }
    glm::vec3 previous{0.0f};
    for (size_t i = 0; i < points->size(); ++i) {
        glm::vec3 point{0.0f};
        // A malformed point is the field reader's to report.
        if (!ReadPoint((*points)[i], point)) {
            return;
        }
        // The index test keeps the first point from being compared with the zero that previous
        // starts with, so a track may begin at the origin. Only neighbours are compared, and
        // exactly: (0,0,0), (0,0,5), (0,0,5) is reported at points/2, while a later return to the
        // first point is accepted.
        if (i > 0 && point == previous) {
            report.Add(display, path + "/fields/points/" + std::to_string(i),
                       "a spline point equal to the one before leaves no way along the track");
            return;
        }
        previous = point;
    }
    found.track = true;
}

// A race level: its root carries the referee of the race.
bool IsRaceLevel(const engine::Json& root) {
    if (!root.is_object()) {
        return false;
    }
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array()) {
        return false;
    }
    for (const engine::Json& component : *components) {
        if (component.is_object() && component.value("type", "") == "LevelBehaviour") {
            return true;
        }
    }
    return false;
}

}  // namespace

void CheckLevelTemplate(const std::string& normalized, const std::string& display,
                        const engine::Json& document, engine::DataReport& report) {
    // A search from position 0 backwards can match only at the start, so this is a prefix test:
    // levels/a.json passes, ui/levels/a.json does not.
    if (normalized.rfind(kLevelsFolder, 0) != 0 || !document.is_object()) {
        return;
    }
    const auto root = document.find("root");
    if (root == document.end() || !IsRaceLevel(*root)) {
        return;  // the template reader reports a missing root; other templates are no race
    }
    Found found;
    EachComponent(*root, "/root", [&](const engine::Json& component, const std::string& path) {
        if (!component.is_object()) {
            return;
        }
        const auto type = component.find("type");
        if (type == component.end() || !type->is_string()) {
            return;
        }
        const std::string& name = type->get_ref<const std::string&>();
        const engine::Json* fields = Fields(component);
        if (name == "RiderSlot" && fields) {
            const auto kind = fields->find("kind");
            // Keeps an earlier hit, so a later slot of another kind cannot undo it.
            found.playerSlot = found.playerSlot || (kind != fields->end() && *kind == "Player");
        } else if (name == "FinishComponent") {
            found.finish = true;
        } else if (name == "SplinePath" && !found.track) {
            // Without fields an empty object goes in, so the lack of points is reported at this
            // component's path.
            CheckTrack(fields ? *fields : engine::Json::object(), display, path, report, found);
        }
    });
    if (!found.playerSlot) {
        report.Add(display, "/root", "a level needs a rider slot of kind \"Player\"");
    }
    if (!found.finish) {
        report.Add(display, "/root", "a level needs a finish (a FinishComponent)");
    }
    // CheckTrack may already have named the fault of a track that is there, such as one with a
    // single point; calling it missing as well would mislead.
    if (!found.track && report.Ok()) {
        report.Add(display, "/root", "a level needs a track (a SplinePath)");
    }
}

// The initialiser of a local static runs once, even with calls from several threads, so repeated
// calls do not add the check again.
void RegisterLevelTemplateCheck() {
    static const bool registered = [] {
        engine::AssetDatabase::AddTemplateCheck(&CheckLevelTemplate);
        return true;
    }();
    (void)registered;
}

}  // namespace Devavuzavez::Core
