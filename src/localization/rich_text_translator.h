#pragma once
// Translates a rich-text label placed in the world (a Text under a world-space canvas).
#include "localization/text_label_translator.h"

class RichTextTranslator : public TextLabelTranslator {};
