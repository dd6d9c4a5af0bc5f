// Content types of the user interface and the touch controls.
#include "platform/content.h"
#include "platform/touch_controls.h"
#include "platform/ui.h"

#include <array>

namespace fg {

namespace {
// Reads and writes text alignments in content files, and ties the keys found there to the members
// of the UI components. registerUiTypes hands each component's keys to the registry; an alignment
// value is then converted by FieldCodec, whose read and write share this table. A name's position
// is its enum value, three per row from the top, so the order here must match TextAlignment.
constexpr std::array<const char*, 9> kAlignmentNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

// Takes either form: the number 4 and the name "MiddleCenter" give the same value, since that name
// sits at index 4.
void FieldCodec<TextAlignment>::read(const Json& v, TextAlignment& out, LoadContext& ctx) {
    if (v.is_number_integer()) {
        const int i = v.get<int>();
        // Checked before the cast below, because write uses the enum value as an index into the
        // table.
        if (i < 0 || i >= static_cast<int>(kAlignmentNames.size())) ctx.fail("alignment must be 0..8");
        out = static_cast<TextAlignment>(i);
        return;
    }
    if (v.is_string()) {
        // Names are compared exactly, so "middlecenter" finds no match and ends in the type error
        // below.
        for (std::size_t i = 0; i < kAlignmentNames.size(); ++i)
            if (v.get<std::string>() == kAlignmentNames[i]) {
                out = static_cast<TextAlignment>(i);
                return;
            }
    }
    // Reached by unknown names as well as by values of another kind, such as 1.5 or a list.
    detail::failType(v, "an alignment such as \"MiddleCenter\" or \"UpperLeft\"", ctx);
}

// Writes the name even if the value was read as a number. The value must lie in 0..8, as the index
// is not checked here.
Json FieldCodec<TextAlignment>::write(TextAlignment a) { return kAlignmentNames[static_cast<std::size_t>(a)]; }

// The quoted keys are what content files spell. A member can be renamed freely, but a changed key
// no longer matches existing files.
void registerUiTypes(ContentRegistry& registry) {
    registry.component<Canvas>("Canvas")
        .field("sortingOrder", &Canvas::sortingOrder_)
        .field("worldSpace", &Canvas::worldSpace_);
    registry.component<UIRect>("UIRect")
        .field("anchorMin", &UIRect::anchorMin_)
        .field("anchorMax", &UIRect::anchorMax_)
        .field("pivot", &UIRect::pivot_)
        .field("anchoredPosition", &UIRect::anchoredPosition_)
        .field("sizeDelta", &UIRect::sizeDelta_);
    registry.component<Image>("Image")
        .field("sprite", &Image::sprite_)
        .field("color", &Image::color_)
        .field("preserveAspect", &Image::preserveAspect_)
        .field("raycastTarget", &Image::raycastTarget_);
    registry.component<Text>("Text")
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("color", &Text::color_)
        .field("alignment", &Text::alignment_)
        .field("richText", &Text::richText_)
        .field("bold", &Text::bold_)
        .field("wrap", &Text::wrap_)
        .field("raycastTarget", &Text::raycastTarget_);
    // Keys need not equal member names: "default" is a C++ keyword, so its member carries an
    // underscore.
    registry.component<Button>("Button")
        .field("interactable", &Button::interactable_)
        .field("default", &Button::default_)
        .field("tabStop", &Button::tabStop_)
        .field("padButton", &Button::padButton_)
        .field("onClick", &Button::onClick);
    registry.component<Slider>("Slider")
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("value", &Slider::value_)
        .field("backgroundColor", &Slider::backgroundColor_)
        .field("fillColor", &Slider::fillColor_);
    registry.component<TouchButton>("TouchButton").field("key", &TouchButton::keyName_);
}

}  // namespace fg
