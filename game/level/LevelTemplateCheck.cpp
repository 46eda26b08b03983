/*
 * Checks race level templates in two passes over their JSON. CheckLevelTemplate first walks the
 * components with EachComponent and notes in a Found whether there is a player slot, a finish and
 * a usable track. While the report holds no fault it goes on to CheckWinnable, which flattens the
 * tree with CollectNodes and compares finish, trigger and start distances in metres. Both passes
 * write to the same DataReport, and its state decides whether the second one runs.
 * RegisterLevelTemplateCheck hands the check to the asset database.
 */
#include "game/level/LevelTemplateCheck.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeInfo.h"

#include <spdlog/fmt/fmt.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Devavuzavez::Core {

namespace {

// Matched only at the start of the normalized path: "levels/a.json" is checked,
// "old/levels/a.json" is not.
constexpr const char* kLevelsFolder = "levels/";

// What the first pass has seen so far. The track flag means more than presence: CheckTrack sets it
// only for a spline whose points all pass.
struct Found {
    bool playerSlot = false;
    bool finish = false;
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
            // The path grows into a JSON pointer such as "/root/children/2/components/0", which
            // the reports print as the place of a fault.
            visit((*components)[i], path + "/components/" + std::to_string(i));
        }
    }
    if (const auto children = node.find("children");
        children != node.end() && children->is_array()) {
        for (size_t i = 0; i < children->size(); ++i) {
            // The visitor is handed on as an lvalue and never moved, so one callable with its
            // captured state serves the whole tree.
            EachComponent((*children)[i], path + "/children/" + std::to_string(i), visit);
        }
    }
}

// Returns a pointer into the component, or null when "fields" is absent or no object. It stays
// valid only as long as the document is neither changed nor destroyed.
const engine::Json* Fields(const engine::Json& component) {
    const auto fields = component.find("fields");
    return fields != component.end() && fields->is_object() ? &*fields : nullptr;
}

// Accepts exactly three numbers. The point is written number by number, so after a false result it
// may already hold the leading ones; a caller that needs a whole default has to keep it apart, as
// VectorOr does.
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

// Reads only the points written in the file: a spline without them is reported, whatever the
// type's default may be. Any early return leaves found.track false.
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
        // Only neighbours are compared, and exactly: A, B, A passes, while A, A, B is reported at
        // index 1. The first point has no neighbour before it, hence the test on i.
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

// A race the built-in player and a person can finish: every rider starts on the track behind
// the finish, the finish lies on the track and stands still there, and its trigger is wide and
// tall enough for a rider anywhere in the lanes to ride into it.
constexpr float kLaneHalfWidth = 5.0f;    // riders keep within 4.5 m of the middle, and a bit
constexpr float kMinFinishHeight = 1.0f;  // a rider's sphere rides under 1 m
constexpr float kMinFinishDepth = 2.0f;   // along the track: a frame's ride never skips it
// Metres between a rider's start and the near face of the finish trigger; a start at exactly this
// distance passes.
constexpr float kStartClearance = 1.0f;
// Counts every rider slot, the player's included: 12 pass, 13 are reported.
constexpr size_t kMaxRiderSlots = 12;  // between the last start and the finish's near side

// One object of the template, flattened for CheckWinnable. The json pointer refers into the
// document, which must outlive the list.
struct Node {
    const engine::Json* json = nullptr;
    std::string path;       // names from the root's children down: "Track", "Pieces/Post"
    std::string place;      // JSON pointer
    glm::vec3 scale{1.0f};  // product of the scales down from the root (lengths: |x| of each)
};

// A component's field as the file gives it, else the type's default.
const engine::Json* FieldOrDefault(const engine::Json& component, const char* typeName,
                                   const char* field) {
    // A field present in the file wins even when its type is wrong; the value is returned as it
    // stands, so callers test the type before reading it.
    if (const engine::Json* fields = Fields(component)) {
        if (const auto found = fields->find(field); found != fields->end()) {
            return &*found;
        }
    }
    // Defaults are built once per type and kept for the program's life. Map entries do not move
    // when others are added, so pointers returned earlier stay valid. A type the registry does not
    // know is cached as an empty object, and its fields come back as null.
    static std::map<std::string, engine::Json> defaults;
    auto known = defaults.find(typeName);
    if (known == defaults.end()) {
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(typeName);
        known = defaults.emplace(typeName, type ? type->Defaults() : engine::Json::object()).first;
    }
    const auto found = known->second.find(field);
    return found == known->second.end() ? nullptr : &*found;
}

// Takes null, so the result of FieldOrDefault can be passed straight in.
float NumberOr(const engine::Json* value, float fallback) {
    return value && value->is_number() ? value->get<float>() : fallback;
}

// Returns the untouched fallback on failure, not the local vector, which ReadPoint may have filled
// in part.
glm::vec3 VectorOr(const engine::Json* value, glm::vec3 fallback) {
    glm::vec3 vector = fallback;
    return value && ReadPoint(*value, vector) ? vector : fallback;
}

// The first component of the type wins; later ones of the same type on the node are not looked at.
// Null when there is none.
const engine::Json* FindComponent(const engine::Json& node, const char* type) {
    const auto components = node.find("components");
    if (components == node.end() || !components->is_array()) {
        return nullptr;
    }
    for (const engine::Json& component : *components) {
        if (component.is_object() && component.value("type", "") == type) {
            return &component;
        }
    }
    return nullptr;
}

// Lists a parent before its children, in file order, so a search from the front finds the first
// match in the document. The caller passes a Node that is not an element of the list, because
// push_back may move the elements.
void CollectNodes(const engine::Json& node, const Node& here, std::vector<Node>& nodes) {
    nodes.push_back(here);
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) {
        return;
    }
    for (size_t i = 0; i < children->size(); ++i) {
        const engine::Json& child = (*children)[i];
        // A skipped child still uses up its index, so the places of its later siblings match the
        // file.
        if (!child.is_object()) {
            continue;
        }
        Node next;
        next.json = &child;
        const std::string name = child.value("name", "Object");
        next.path = here.path.empty() ? name : here.path + "/" + name;
        next.place = here.place + "/children/" + std::to_string(i);
        glm::vec3 scale{1.0f};
        if (const auto transform = child.find("transform");
            transform != child.end() && transform->is_object()) {
            if (const auto given = transform->find("scale"); given != transform->end()) {
                ReadPoint(*given, scale);
            }
        }
        // Signs are dropped because only lengths matter here: a parent scale of 2 and a child
        // scale of -0.5 give 1.
        next.scale = here.scale * glm::abs(scale);
        CollectNodes(child, next, nodes);
    }
}

// The track's length, from below: the world length of the polyline through its points (the
// spline passes through every point, so it is at least as long).
float TrackLengthAtLeast(const engine::Json& track, const Node& node) {
    const engine::Json* spline = FindComponent(track, "SplinePath");
    const engine::Json* points = spline ? FieldOrDefault(*spline, "SplinePath", "points") : nullptr;
    if (!points || !points->is_array()) {
        return 0.0f;
    }
    // Along any direction an uneven scale shortens a segment by no more than its smallest factor.
    // Points 200 m apart in all under a scale of (1, 1, 0.5) count as 100 m, even if the track
    // runs along x.
    const float shrink = std::min({node.scale.x, node.scale.y, node.scale.z});
    double length = 0.0;
    glm::vec3 previous{0.0f};
    for (size_t i = 0; i < points->size(); ++i) {
        glm::vec3 point{0.0f};
        if (!ReadPoint((*points)[i], point)) {
            // One unreadable point makes the length 0, so a finish at any positive distance then
            // counts as beyond the end.
            return 0.0f;
        }
        if (i > 0) {
            length += glm::length(point - previous);
        }
        previous = point;
    }
    return static_cast<float>(length) * shrink;
}

// Needs the first pass to have succeeded. A finish without its follower or trigger ends the check,
// since the later distances depend on them; other faults are collected so that one run shows them
// together.
void CheckWinnable(const engine::Json& root, const std::string& display,
                   engine::DataReport& report) {
    std::vector<Node> nodes;
    Node top;
    top.json = &root;
    top.place = "/root";
    CollectNodes(root, top, nodes);
    const Node* track = nullptr;
    const Node* finish = nullptr;
    // Only the first track and the first finish in document order take part in the race checks;
    // the two may sit on different nodes.
    for (const Node& node : nodes) {
        if (!track && FindComponent(*node.json, "SplinePath")) {
            track = &node;
        }
        if (!finish && FindComponent(*node.json, "FinishComponent")) {
            finish = &node;
        }
    }
    if (!track || !finish) {
        return;  // reported already
    }
    const float trackLength = TrackLengthAtLeast(*track->json, *track);
    // References name the track by its path of names below the root, so the text must match
    // exactly; a follower on another spline is refused.
    const auto onTrack = [&](const engine::Json* reference) {
        return reference && reference->is_string() && *reference == track->path;
    };

    // The finish: on the track, not moving, inside it.
    const engine::Json* follower = FindComponent(*finish->json, "SplineFollower");
    if (!follower || !onTrack(FieldOrDefault(*follower, "SplineFollower", "spline"))) {
        report.Add(display, finish->place,
                   "the finish needs a SplineFollower on the track '" + track->path + "'");
        return;
    }
    const engine::Json* follow = FieldOrDefault(*follower, "SplineFollower", "follow");
    // The finish moves only when it follows and has a speed. A speed of 3 with follow false
    // passes, as does follow true with speed 0. A follow value that is missing or no boolean
    // counts as true.
    if ((!follow || !follow->is_boolean() || follow->get<bool>()) &&
        NumberOr(FieldOrDefault(*follower, "SplineFollower", "followSpeed"), 0.0f) != 0.0f) {
        report.Add(display, finish->place, "the finish rides along the track; it must stand still");
    }
    const float finishAt =
        NumberOr(FieldOrDefault(*follower, "SplineFollower", "startDistance"), 0.0f);
    // Written as a negated comparison so that NaN is reported too. On a track measured as 100 m, a
    // finish at 100 passes and one at 101 does not. The length is a lower bound, so a finish just
    // past it is refused even if the curve itself reaches further.
    if (!(finishAt <= trackLength)) {
        report.Add(display, finish->place,
                   fmt::format("the finish at {} m lies beyond the end of the track ({} m long)",
                               finishAt, trackLength));
    }

    // Its trigger: a box across the lanes, tall and deep enough.
    const engine::Json* box = FindComponent(*finish->json, "BoxCollider");
    const engine::Json* trigger = box ? FieldOrDefault(*box, "BoxCollider", "isTrigger") : nullptr;
    if (!box || !trigger || !trigger->is_boolean() || !trigger->get<bool>()) {
        report.Add(display, finish->place, "the finish needs a BoxCollider that is a trigger");
        return;
    }
    // The size loses its sign but the center keeps it, since an offset to the left differs from
    // one to the right.
    const glm::vec3 size =
        glm::abs(VectorOr(FieldOrDefault(*box, "BoxCollider", "size"), glm::vec3(1.0f))) *
        finish->scale;
    const glm::vec3 center =
        VectorOr(FieldOrDefault(*box, "BoxCollider", "center"), glm::vec3(0.0f)) * finish->scale;
    // The offset eats into the half width on one side: a box 12 wide centered at x = 1 reaches 6 -
    // 1 = 5 m on its short side and just passes, at x = 1.5 only 4.5 m and fails. Vertically it
    // must begin at or below the track and end at least kMinFinishHeight above it; a box 3 tall
    // centered at y = 1.5 spans 0 to 3.
    if (!(size.x * 0.5f - std::fabs(center.x) >= kLaneHalfWidth) || !(size.y >= kMinFinishHeight) ||
        !(center.y - size.y * 0.5f <= 0.0f) || !(center.y + size.y * 0.5f >= kMinFinishHeight) ||
        !(size.z >= kMinFinishDepth)) {
        report.Add(display, finish->place,
                   fmt::format("the finish's trigger ({} x {} x {} m at {}, {}, {}) must span "
                               "the lanes ({} m either side), stand on the track at least {} m "
                               "tall, and be {} m deep",
                               size.x, size.y, size.z, center.x, center.y, center.z, kLaneHalfWidth,
                               kMinFinishHeight, kMinFinishDepth));
    }
    // The distance at which a rider first meets the trigger, taking the box's z as the way along
    // the track. A finish at 100 with a 2 m deep box centered on it gives 99, so the last allowed
    // start is at 98.
    const float nearSide = finishAt + center.z - size.z * 0.5f;

    // Every rider starts on the track, behind the finish; one player among a few riders (each
    // rider looks at every other every frame).
    size_t slots = 0;
    size_t players = 0;
    for (const Node& node : nodes) {
        const engine::Json* slot = FindComponent(*node.json, "RiderSlot");
        if (!slot) {
            continue;
        }
        // Counted before the snap is checked, so a slot with a faulty start still counts towards
        // the limits below.
        ++slots;
        const engine::Json* kind = FieldOrDefault(*slot, "RiderSlot", "kind");
        players += kind && kind->is_string() && *kind == "Player" ? 1 : 0;
        const engine::Json* snap = FindComponent(*node.json, "SplineSnap");
        if (!snap || !onTrack(FieldOrDefault(*snap, "SplineSnap", "path"))) {
            report.Add(display, node.place,
                       "a rider slot needs a SplineSnap on the track '" + track->path + "'");
            continue;
        }
        const float start = NumberOr(FieldOrDefault(*snap, "SplineSnap", "distance"), 0.0f);
        // Both tests are negated so that a NaN start fails as well.
        if (!(start >= 0.0f) || !(start + kStartClearance <= nearSide)) {
            report.Add(display, node.place,
                       fmt::format("a rider starting at {} m cannot race to the finish at {} m "
                                   "(starts lie on the track, at least {} m before the finish)",
                                   start, finishAt, kStartClearance));
        }
    }
    // Only the upper limit is tested; the first pass has already required a player.
    if (players > 1) {
        report.Add(
            display, "/root",
            fmt::format("{} rider slots of kind \"Player\" (a race has one player)", players));
    }
    if (slots > kMaxRiderSlots) {
        report.Add(display, "/root",
                   fmt::format("{} rider slots (at most {})", slots, kMaxRiderSlots));
    }
}

}  // namespace

// The normalized path only decides whether the file is a level; the display path is what the
// reports show.
void CheckLevelTemplate(const std::string& normalized, const std::string& display,
                        const engine::Json& document, engine::DataReport& report) {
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
        // The string test has to come before get_ref, which requires a string.
        if (type == component.end() || !type->is_string()) {
            return;
        }
        const std::string& name = type->get_ref<const std::string&>();
        const engine::Json* fields = Fields(component);
        if (name == "RiderSlot" && fields) {
            // Only a kind written in the file counts here; CheckWinnable falls back to the type's
            // default.
            const auto kind = fields->find("kind");
            found.playerSlot = found.playerSlot || (kind != fields->end() && *kind == "Player");
        } else if (name == "FinishComponent") {
            // Once one track has passed, further splines are not checked. A spline without fields
            // is checked as an empty object and reported for its missing points.
            found.finish = true;
        } else if (name == "SplinePath" && !found.track) {
            CheckTrack(fields ? *fields : engine::Json::object(), display, path, report, found);
        }
    });
    if (!found.playerSlot) {
        report.Add(display, "/root", "a level needs a rider slot of kind \"Player\"");
    }
    if (!found.finish) {
        report.Add(display, "/root", "a level needs a finish (a FinishComponent)");
    }
    // A spline refused by CheckTrack has normally left its own fault, so this message is kept for
    // a report that is still empty.
    if (!found.track && report.Ok()) {
        report.Add(display, "/root", "a level needs a track (a SplinePath)");
    }
    // The geometry is measured only on a template without faults, so its messages do not pile up
    // on top of missing parts.
    if (report.Ok()) {
        CheckWinnable(*root, display, report);
    }
}

void RegisterLevelTemplateCheck() {
    // The initialiser of a local static runs once, even with concurrent callers, so repeated calls
    // add the check a single time.
    static const bool registered = [] {
        engine::AssetDatabase::AddTemplateCheck(&CheckLevelTemplate);
        return true;
    }();
    (void)registered;
}

}  // namespace Devavuzavez::Core
