#pragma once
// Translates a rich-text UI label.
#include "localization/text_label_translator.h"

class RichTextUiTranslator : public TextLabelTranslator {};
