/*
 * Reads and writes the text of a label component, both through Label(), which keeps the component
 * it found for later calls.
 */
#include "localization/text_label_translator.h"

#include "platform/game_object.h"

#include <stdexcept>

fg::Text& TextLabelTranslator::Label() {
    if (!label) label = gameObject().getComponent<fg::Text>();
    if (!label)
        throw std::logic_error(typeName() + " on '" + gameObject().name() + "' needs a Text label on the same object");
    return *label;
}

std::optional<std::string> TextLabelTranslator::Content() { return Label().text(); }

void TextLabelTranslator::SetContent(const std::optional<std::string>& text) {
    // A missing text blanks the label.
    Label().setText(text.value_or(std::string()));
}
