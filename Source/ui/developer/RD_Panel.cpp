#include "ui/developer/RD_Panel.h"

namespace OMBRIX::UI
{
RD_Panel::RD_Panel() = default;

RD_Panel::~RD_Panel() = default;
} // namespace OMBRIX::UI
