#pragma once
#include "engine/data/Json.h"

#include <optional>
#include <string>

namespace engine {

// Inspector annotations carried as data on a reflected field. The limits (min, max) are the
// field's rules: a file whose number (a vector's component, a list's element) lies outside
// them is refused where it is read, nothing is clamped. The rest is there for tools (and for
// the game's own annotation types to be built from).
struct FieldMeta {
    enum class HelpBoxType { None, Info, Warning, Error };
    enum class DebugType { Full, Visible };
    enum class ExposeMode { Custom, Native };

    struct Limit {
        double value = 0.0;
        bool isInteger = false;  // given as an int rather than a float
    };
    struct HelpBox {
        std::string message;
        HelpBoxType type = HelpBoxType::None;
        bool wide = false;
        // "!" for warnings and errors, "?" otherwise.
        const char* Label() const {
            return type == HelpBoxType::Warning || type == HelpBoxType::Error ? "!" : "?";
        }
    };
    struct Debug {
        DebugType type = DebugType::Full;
        int depth = 0;
    };

    std::optional<Limit> min;
    std::optional<Limit> max;
    // A rule of the field's value beyond its limits (a format text's widths, say): the fault
    // it describes refuses the file at the value's place; empty when the value is sound.
    std::string (*rule)(const Json& value) = nullptr;
    bool range = false;  // min and max given together: shown as a slider
    std::string header;  // a header shown above this field
    std::string tooltip;
    bool hideInInspector = false;
    bool hideInDerivedInspector = false;
    bool hideInEditMode = false;
    bool hideInPlayMode = false;
    std::string hideIf;      // name of the field whose value decides the hiding
    bool immutable = false;  // shown read-only
    bool reorderableList = false;
    std::optional<HelpBox> helpBox;
    std::optional<Debug> debug;
    std::optional<DebugType> debugCollection;
    std::optional<ExposeMode> expose;
    bool drawMain = false;        // the field's main control is drawn as well (see FieldBuilder)
    Json extra = Json::object();  // any other annotation, by name
};

}  // namespace engine
