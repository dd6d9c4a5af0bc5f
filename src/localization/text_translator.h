#pragma once
// Translates a UI text label.
#include "localization/text_label_translator.h"

class TextTranslator : public TextLabelTranslator {};
