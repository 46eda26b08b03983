/*
 * Gives the data layer a description of the UI components and their enums: which fields each has,
 * under what names, and how each value is read, written and copied. Plain public members are
 * described through Field. State that sits behind a getter and a setter goes through Accessor or
 * ColorAccessor, which wrap the value's own type in one that works on the whole component. An
 * image's sprite has a property of its own, because the file holds a path while the component
 * holds a loaded picture. RegisterUiTypes runs the four groups once, the enums before the
 * components whose fields use them.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Data.h"
#include "engine/data/PropertyFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CircularProgress.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DebugConsole.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <spdlog/fmt/fmt.h>

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine {

namespace {

using ui::Button;
using ui::Canvas;
using ui::CanvasGroup;
using ui::CircularProgress;
using ui::ContentSizeFitter;
using ui::DebugConsole;
using ui::FillMethod;
using ui::FitMode;
using ui::Graphic;
using ui::Image;
using ui::ImageType;
using ui::Outline;
using ui::RectTransform;
using ui::RenderMode;
using ui::Selectable;
using ui::Slider;
using ui::SliderDirection;
using ui::Sprite;
using ui::Text;
using ui::TextAnchor;

// Most UI state sits behind setters that mark meshes and layouts dirty, so files go through
// the same getter and setter as code does. Colours are written like every other colour field.
template <class V, bool kColor>
const ValueType& InnerType() {
    // The colour type works on the four floats behind the pointer it is given, so kColor may be
    // true only when V is glm::vec4. ColorAccessor keeps to that by fixing the type itself.
    if constexpr (kColor) {
        return detail::ColorVec4Type();
    } else {
        return ValueTypeOf<V>();
    }
}

// Builds a field type whose callbacks take a pointer to the whole component, not to a value inside
// it. Getter and setter are template arguments, so the callbacks need no captures, and each
// combination of arguments has one type of its own.
template <class T, class V, auto kGet, auto kSet, bool kColor>
const ValueType& AccessorType() {
    // A function-local static is built on the first call and lives until the program ends, so
    // fields may keep the returned reference.
    static const ValueType type = [] {
        const ValueType& inner = InnerType<V, kColor>();
        ValueType t;
        // Kind and name come from the inner type, so the field presents itself as an ordinary
        // value of that type. The callbacks can't be taken over the same way: the inner ones
        // expect a pointer to a V, these get a T.
        t.kind = inner.kind;
        t.name = inner.name;
        // Reading starts from the component's present value, so whatever the inner read leaves
        // untouched stays as it was. The setter then runs with the complete value, and also when
        // the inner read changed nothing.
        t.read = [](void* owner, const Json& in, LoadContext& context) {
            T& object = *static_cast<T*>(owner);
            V value = (object.*kGet)();
            InnerType<V, kColor>().read(&value, in, context);
            (object.*kSet)(value);
        };
        // Works on a const component, so the getter must be a const method. The value is copied to
        // a local first because the inner type needs an address to read from, and a getter may
        // return a temporary.
        t.write = [](const void* owner, Json& out, SaveContext& context) {
            const T& object = *static_cast<const T*>(owner);
            const V value = (object.*kGet)();
            InnerType<V, kColor>().write(&value, out, context);
        };
        // A copy takes the same route as a load: the destination's setter runs and can mark what
        // depends on the value, which a plain memory copy would skip.
        t.assign = [](void* destination, const void* source) {
            const T& from = *static_cast<const T*>(source);
            (static_cast<T*>(destination)->*kSet)((from.*kGet)());
        };
        return t;
    }();
    return type;
}

// V has to be spelled out by the caller, while T is deduced from the builder. The accessors may
// belong to a base class of T, as Graphic's do when T is Image. V is the bare value type even
// where a getter returns a reference.
template <class V, auto kGet, auto kSet, class T>
FieldBuilder Accessor(TypeBuilder<T>& type, std::string name) {
    // SelfAccess goes with AccessorType: the callbacks cast the pointer they get to T, so the
    // field has to resolve to the component itself and not to a member at some offset.
    const size_t index =
        detail::AddField(type.Info(), std::move(name), AccessorType<T, V, kGet, kSet, false>(),
                         std::make_shared<detail::SelfAccess>());
    // The index ties the returned builder to the new field, so a Range or Tooltip chained to the
    // call applies to this field and no other.
    return FieldBuilder(type.Info(), index);
}

// As Accessor, for a glm::vec4 that is a colour. A colour registered through Accessor would be
// handled as a plain four-part vector.
template <auto kGet, auto kSet, class T>
FieldBuilder ColorAccessor(TypeBuilder<T>& type, std::string name) {
    const size_t index = detail::AddField(type.Info(), std::move(name),
                                          AccessorType<T, glm::vec4, kGet, kSet, true>(),
                                          std::make_shared<detail::SelfAccess>());
    return FieldBuilder(type.Info(), index);
}

// An image's sprite: a PNG (or any picture stb_image reads) under assets/, shown whole.
// Images that name the same file share one texture.
struct ImageSpriteProperty {
    static constexpr const char* kName = "sprite";
    // There are three ways out besides success. A value that gives no path leaves the sprite
    // alone, an empty path removes it, and a file that can't be loaded reports an error and keeps
    // the sprite the image had.
    static void Read(Image& owner, const Json& in, LoadContext& context) {
        std::string path;
        if (!detail::ReadAssetPath(in, context, path)) {
            return;
        }
        if (path.empty()) {
            owner.SetSprite(nullptr);
            return;
        }
        // The path in the file is relative to the asset root, and the default root stands in when
        // the context has no database. The joined path is also the cache key, so one relative path
        // under two roots makes two entries.
        const AssetDatabase* assets = context.Assets();
        const std::string file = assets ? (assets->Root() / path).string()
                                        : (AssetDatabase::DefaultRoot() / path).string();
        // Weak pointers let the cache share a sprite without keeping it alive. When the last image
        // lets go of it, lock() gives null and the next read loads the file again.
        static std::unordered_map<std::string, std::weak_ptr<Sprite>> loaded;
        std::shared_ptr<Sprite> sprite = loaded[file].lock();
        if (!sprite) {
            sprite = Sprite::Load(file);
            // A failure is not remembered: the entry made by the lookup stays empty, so the next
            // image that names this file tries to load it again.
            if (!sprite) {
                context.Error(fmt::format("'{}' is not a readable image", path));
                return;
            }
            // The name keeps the relative path, not the joined one, because Write puts it back
            // into the file. With the joined path, a saved scene would be tied to the folder of
            // this machine.
            sprite->name = path;
            loaded[file] = sprite;
        }
        owner.SetSprite(std::move(sprite));
    }
    // No sprite is written as an empty path, which Read turns back into no sprite. A sprite made
    // elsewhere is written under whatever its name holds, so that name must be an asset path if it
    // is to load again.
    static void Write(const Image& owner, Json& out) {
        detail::WritePath(owner.GetSprite() ? owner.GetSprite()->name : std::string(), out);
    }
    // Both images end up with the same sprite, so copying a component doesn't touch the disk.
    static void Assign(Image& destination, const Image& source) {
        destination.SetSprite(source.GetSprite());
    }
};

// T must derive from Graphic. Image, Text and CircularProgress all call this first, so the shared
// fields have the same names and come ahead of their own.
template <class T>
void GraphicFields(TypeBuilder<T>& t) {
    ColorAccessor<&Graphic::Color, &Graphic::SetColor>(t, "color");
    Accessor<bool, &Graphic::CatchesPointers, &Graphic::SetCatchesPointers>(t, "catchesPointers")
        .Tooltip("whether it catches pointers (also when transparent)");
}

// T must derive from Selectable. These are plain members, so no setter runs when they are loaded
// or copied.
template <class T>
void SelectableFields(TypeBuilder<T>& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic)
        .Tooltip("the graphic tinted by state; the one on the same object when not set");
    // A member described through Field is a plain vector until AsColor marks it, whereas
    // ColorAccessor makes that choice through its template argument.
    t.Field("normalColor", &Selectable::normalColor).AsColor();
    t.Field("pressedColor", &Selectable::pressedColor).AsColor();
    t.Field("disabledColor", &Selectable::disabledColor).AsColor();
}

// The strings are the names the data layer knows the values by. They are separate from the C++
// names, so renaming an enumerator needs no change to its string, while a new enumerator has to be
// added here by hand.
void RegisterEnums() {
    RegisterEnum<ui::ScaleMode>("CanvasScaleMode",
                                {{"WidthOrHeightBlend", ui::ScaleMode::WidthOrHeightBlend},
                                 {"ShortSide", ui::ScaleMode::ShortSide}});
    RegisterEnum<RenderMode>(
        "RenderMode", {{"Overlay", RenderMode::Overlay}, {"WorldSpace", RenderMode::WorldSpace}});
    RegisterEnum<ImageType>("ImageType",
                            {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                            {"Vertical", FillMethod::Vertical},
                                            {"Radial90", FillMethod::Radial90},
                                            {"Radial180", FillMethod::Radial180},
                                            {"Radial360", FillMethod::Radial360}});
    RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                            {"UpperCenter", TextAnchor::UpperCenter},
                                            {"UpperRight", TextAnchor::UpperRight},
                                            {"MiddleLeft", TextAnchor::MiddleLeft},
                                            {"MiddleCenter", TextAnchor::MiddleCenter},
                                            {"MiddleRight", TextAnchor::MiddleRight},
                                            {"LowerLeft", TextAnchor::LowerLeft},
                                            {"LowerCenter", TextAnchor::LowerCenter},
                                            {"LowerRight", TextAnchor::LowerRight}});
    RegisterEnum<SliderDirection>("SliderDirection",
                                  {{"LeftToRight", SliderDirection::LeftToRight},
                                   {"RightToLeft", SliderDirection::RightToLeft},
                                   {"BottomToTop", SliderDirection::BottomToTop},
                                   {"TopToBottom", SliderDirection::TopToBottom}});
    RegisterEnum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                      {"MinSize", FitMode::MinSize},
                                      {"PreferredSize", FitMode::PreferredSize}});
}

// RectTransform goes through accessors because its values sit behind setters. Canvas, CanvasGroup
// and ContentSizeFitter expose theirs as plain members.
void RegisterLayout() {
    RegisterComponent<RectTransform>("RectTransform", [](TypeBuilder<RectTransform>& t) {
        using R = RectTransform;
        Accessor<glm::vec2, &R::AnchorMin, &R::SetAnchorMin>(t, "anchorMin")
            .Tooltip("lower-left anchor, a fraction of the parent")
            .Range(-10.0f, 10.0f);
        Accessor<glm::vec2, &R::AnchorMax, &R::SetAnchorMax>(t, "anchorMax")
            .Tooltip("upper-right anchor, a fraction of the parent")
            .Range(-10.0f, 10.0f);
        Accessor<glm::vec2, &R::Pivot, &R::SetPivot>(t, "pivot").Range(-10.0f, 10.0f);
        Accessor<glm::vec2, &R::PositionFromAnchor, &R::SetPositionFromAnchor>(t,
                                                                               "positionFromAnchor")
            .Range(-100000.0f, 100000.0f);
        Accessor<glm::vec2, &R::SizeBeyondAnchors, &R::SetSizeBeyondAnchors>(t, "sizeBeyondAnchors")
            .Tooltip("size beyond the anchors' span")
            .Range(-100000.0f, 100000.0f);
    });
    RegisterComponent<Canvas>("Canvas", [](TypeBuilder<Canvas>& t) {
        t.Field("renderMode", &Canvas::renderMode);
        // The limits are those of a signed 16-bit integer.
        t.Field("drawOrder", &Canvas::drawOrder).Range(-32768, 32767);
        t.Field("referenceResolution", &Canvas::referenceResolution).Range(1.0f, 16384.0f);
        t.Field("widthOrHeightBlend", &Canvas::widthOrHeightBlend)
            .Range(0.0f, 1.0f)
            .Tooltip("0 fits the width, 1 the height");
        t.Field("scaleMode", &Canvas::scaleMode);
        t.Field("camera", &Canvas::camera);
        t.Field("faceCamera", &Canvas::faceCamera);
    });
    // There are no fields to describe, but the component still has to be registered to be known by
    // its name.
    RegisterComponent<ui::SafeArea>("SafeArea", [](TypeBuilder<ui::SafeArea>&) {});
    RegisterComponent<CanvasGroup>("CanvasGroup", [](TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha).Range(0.0f, 1.0f);
        t.Field("interactable", &CanvasGroup::interactable);
        t.Field("catchesPointers", &CanvasGroup::catchesPointers);
        t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    });
    RegisterComponent<ContentSizeFitter>(
        "ContentSizeFitter", [](TypeBuilder<ContentSizeFitter>& t) {
            t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
            t.Field("verticalFit", &ContentSizeFitter::verticalFit);
        });
}

void RegisterGraphics() {
    RegisterComponent<Image>("Image", [](TypeBuilder<Image>& t) {
        GraphicFields(t);
        // The sprite can't use Accessor, since the file's value (a path) and the component's value
        // (a shared picture) are of different types. ImageSpriteProperty converts between them.
        AddPropertyField<Image, ImageSpriteProperty>(t, "sprite");
        Accessor<ImageType, &Image::Type, &Image::SetType>(t, "type");
        Accessor<FillMethod, &Image::GetFillMethod, &Image::SetFillMethod>(t, "fillMethod");
        Accessor<float, &Image::FillAmount, &Image::SetFillAmount>(t, "fillAmount")
            .Range(0.0f, 1.0f);
        Accessor<int, &Image::FillOrigin, &Image::SetFillOrigin>(t, "fillOrigin").Range(0, 3);
        Accessor<bool, &Image::FillClockwise, &Image::SetFillClockwise>(t, "fillClockwise");
        Accessor<float, &Image::CornerRadius, &Image::SetCornerRadius>(t, "cornerRadius")
            .Min(0.0f)
            .Tooltip("canvas units; rounds a plain image or a bar filled along one axis")
            .Max(10000.0f);
        Accessor<bool, &Image::Gradient, &Image::SetGradient>(t, "gradient")
            .Tooltip("a plain image shaded from gradientBottom to gradientTop");
        ColorAccessor<&Image::GradientTop, &Image::SetGradientTop>(t, "gradientTop");
        ColorAccessor<&Image::GradientBottom, &Image::SetGradientBottom>(t, "gradientBottom");
        // At half height an exponent of 1 mixes the two colours equally, while 2 gives 0.5 × 0.5 =
        // 0.25, which is closer to the bottom colour. The range stays above zero because a power
        // of 0 is 1 at every height, which would leave no gradient.
        Accessor<float, &Image::GradientExponent, &Image::SetGradientExponent>(t,
                                                                               "gradientExponent")
            .Tooltip("the mix is height to this power, as the 3D sky's")
            .Range(0.01f, 100.0f);
    });
    RegisterComponent<Text>("Text", [](TypeBuilder<Text>& t) {
        GraphicFields(t);
        Accessor<std::string, &Text::GetText, &Text::SetText>(t, "text");
        Accessor<float, &Text::FontSize, &Text::SetFontSize>(t, "fontSize")
            .Min(0.0f)
            .Tooltip("em size in canvas units")
            .Max(512.0f);
        Accessor<TextAnchor, &Text::Alignment, &Text::SetAlignment>(t, "alignment");
        Accessor<bool, &Text::Bold, &Text::SetBold>(t, "bold");
        Accessor<bool, &Text::WordWrap, &Text::SetWordWrap>(t, "wordWrap");
        Accessor<bool, &Text::ShrinkToFit, &Text::SetShrinkToFit>(t, "shrinkToFit");
        Accessor<bool, &Text::RichText, &Text::SetRichText>(t, "richText");
        Accessor<float, &Text::LineSpacing, &Text::SetLineSpacing>(t, "lineSpacing")
            .Range(-100.0f, 100.0f);
        ColorAccessor<&Text::OutlineColor, &Text::SetOutlineColor>(t, "outlineColor")
            .Tooltip("drawn when not fully transparent");
        Accessor<float, &Text::OutlineWidth, &Text::SetOutlineWidth>(t, "outlineWidth")
            .Min(0.0f)
            .Max(64.0f);
    });
    RegisterComponent<CircularProgress>("CircularProgress", [](TypeBuilder<CircularProgress>& t) {
        using C = CircularProgress;
        GraphicFields(t);
        Accessor<float, &C::Progress, &C::SetProgress>(t, "progress").Range(0.0f, 1.0f);
        Accessor<float, &C::Thickness, &C::SetThickness>(t, "thickness")
            .Range(0.0f, 1.0f)
            .Tooltip("ring width as a fraction of the radius");
        Accessor<bool, &C::Clockwise, &C::SetClockwise>(t, "clockwise");
        // The range allows ten full turns either way, as 10 × 360 = 3600.
        Accessor<float, &C::StartAngle, &C::SetStartAngle>(t, "startAngle")
            .Tooltip("degrees counter-clockwise from +x; 90 is the top")
            .Range(-3600.0f, 3600.0f);
        // Three is the fewest straight pieces that can close a ring.
        Accessor<int, &C::Segments, &C::SetSegments>(t, "segments").Min(3).Max(1024);
    });
    // Outline has a colour of its own and takes none of the shared Graphic fields.
    RegisterComponent<Outline>("Outline", [](TypeBuilder<Outline>& t) {
        ColorAccessor<&Outline::EffectColor, &Outline::SetEffectColor>(t, "effectColor");
        Accessor<glm::vec2, &Outline::EffectDistance, &Outline::SetEffectDistance>(t,
                                                                                   "effectDistance")
            .Range(-600.0f, 600.0f);
        Accessor<bool, &Outline::UseGraphicAlpha, &Outline::SetUseGraphicAlpha>(t,
                                                                                "useGraphicAlpha");
    });
}

void RegisterControls() {
    RegisterComponent<Button>("Button", [](TypeBuilder<Button>& t) {
        SelectableFields(t);
        t.Field("onClick", &Button::onClick);
    });
    RegisterComponent<Slider>("Slider", [](TypeBuilder<Slider>& t) {
        SelectableFields(t);
        t.Field("fillRect", &Slider::fillRect);
        t.Field("handleRect", &Slider::handleRect);
        t.Field("direction", &Slider::direction);
        // The order of the fields matters here. Suppose a slider with limits 0 to 10 and value 7
        // is copied onto one limited to 0 to 1: were value copied first, it would be cut to 1 and
        // stay there after the limits had widened.
        t.Field("minValue", &Slider::minValue).Range(-100000.0f, 100000.0f);
        t.Field("maxValue", &Slider::maxValue).Range(-100000.0f, 100000.0f);
        t.Field("wholeNumbers", &Slider::wholeNumbers);
        // After the limits, so that a copy clamps the value to its own range.
        Accessor<float, &Slider::Value, &Slider::SetValueWithoutNotify>(t, "value")
            .Range(-100000.0f, 100000.0f);
    });
    RegisterComponent<DebugConsole>("DebugConsole", [](TypeBuilder<DebugConsole>& t) {
        t.Field("maxLines", &DebugConsole::maxLines).Min(1).Max(10000);
    });
}

}  // namespace

void RegisterUiTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work starts, so a call made from inside the registration returns at once
    // instead of registering everything again.
    registered = true;
    RegisterEnums();
    RegisterLayout();
    RegisterGraphics();
    RegisterControls();
}

}  // namespace engine
