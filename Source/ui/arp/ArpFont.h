/*
    The arpeggiator page's text face: Rajdhani (resolved to the embedded face
    by the editor's looks) at a height and style, with extra kerning.
*/
#pragma once

#include "ui/common/Fonts.h"

namespace OMBRIX::UI
{
using ombrix::makeRajdhaniFontKerned;
} // namespace OMBRIX::UI
