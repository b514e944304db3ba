/*
 * Divides a panel width, once limited, into fixed margins and proportional knob slots.
 */
#include "ui/fx/oeq/OeqPanelLayout.h"

namespace Vavavovuz
{
OmbrixEQPanelLayout OmbrixEQPanelLayout::forWidth (int width)
{
    OmbrixEQPanelLayout L;
    L.b = juce::jlimit (839, 1040, width);
    // The divisor sums the slot widths in units of d: 3 + 2 x 1.17 + 1.19 = 6.53. At 839 wide, d
    // is about 86.2.
    L.d = ((float) L.b - 276.0f) / 6.53f;
    L.e = 3.0f * L.d + 206.0f;
    L.f = 1.17f * L.d;
    L.g = 2.0f * L.f + L.e + 28.0f;
    L.knobCentres = { juce::roundToInt (0.5f * L.d + 192.0f), juce::roundToInt (1.5f * L.d + 192.0f), juce::roundToInt (2.5f * L.d + 192.0f),
                      juce::roundToInt (0.5f * L.f + L.e + 14.0f), juce::roundToInt (1.5f * L.f + L.e + 14.0f),
                      juce::roundToInt (0.595f * L.d + L.g + 14.0f) };
    L.knobSlots = { L.d, L.d, L.d, L.f, L.f, 1.19f * L.d };
    L.sectionTitleX = { 22.0f, 194.0f, L.e + 16.0f, L.g + 16.0f };
    L.sectionRuleEnd = { 172.0f, L.e - 8.0f, L.g - 8.0f, (float) L.b - 16.0f };
    return L;
}
} // namespace Vavavovuz
