#include "ui/controls/OmbrixKeyboard.h"

namespace OMBRIX::UI
{
OmbrixKeyboard::OmbrixKeyboard (TarnwickAudioProcessor& p) : processor (p) {}

OmbrixKeyboard::~OmbrixKeyboard() = default;
} // namespace OMBRIX::UI
