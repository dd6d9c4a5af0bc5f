#pragma once
// A translator of the engine's Text label, which serves as UI label, rich-text UI label
// and (under a world-space canvas) world label alike.
#include "localization/component_translator.h"
#include "platform/object.h"
#include "platform/ui.h"

class TextLabelTranslator : public ComponentTranslator {
public:
    // The label's text. The label is the Text on this translator's object, looked up on
    // first use (and again while there is none); without one both throw std::logic_error.
    std::optional<std::string> Content() override;
    void SetContent(const std::optional<std::string>& text) override;

private:
    fg::Text& Label();
    fg::Ref<fg::Text> label;
};
