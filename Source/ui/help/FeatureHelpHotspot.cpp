/*
 * Shows a round "?" button and turns a click into a request for help. The click walks up the
 * component tree to the nearest help host and passes the button along as the anchor, while
 * painting finds its colours by a similar walk. Both results therefore depend on where the button
 * sits in the tree at that moment.
 */
#include "ui/help/FeatureHelpHotspot.h"

#include "ui/help/FeatureHelpHost.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"

#include <algorithm>

namespace OMBRIX::UI
{
namespace
{
/** The skin of the nearest CustomLookAndFeel from the component up, else the first theme's. */
const SkinPalette& hotspotSkin (const juce::Component& hotspot)
{
    // getLookAndFeel() already inherits from the parents, so climbing further matters only when a
    // look of another class sits below a CustomLookAndFeel.
    for (auto* c = &hotspot; c != nullptr; c = c->getParentComponent())
        if (auto* look = dynamic_cast<const CustomLookAndFeel*> (&c->getLookAndFeel()))
            return look->getSkinPalette();

    // Built once, on the first call that gets this far, so the returned reference stays valid. The
    // registry must not be empty.
    static const SkinPalette firstTheme = buildSkinPalette (getThemeRegistry().front());
    return firstTheme;
}
} // namespace

FeatureHelpHotspot::FeatureHelpHotspot (juce::String key, juce::String tabId)
    : juce::Button ("Contextual help"),
      helpKey (std::move (key)),
      initialTabId (std::move (tabId))
{
    setWantsKeyboardFocus (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setVisible (false);
    setTooltip ("Help on this part of the page");
    onClick = [this]
    { openHelp(); };
}

void FeatureHelpHotspot::openHelp()
{
    for (auto* c = static_cast<juce::Component*> (this); c != nullptr; c = c->getParentComponent())
    {
        // The cast goes sideways from Component to the interface, so a host has to derive from
        // both.
        if (auto* host = dynamic_cast<ombrix::help::FeatureHelpHost*> (c))
        {
            host->showHelp (helpKey, *this, initialTabId);
            return;
        }
    }
}

juce::Rectangle<float> FeatureHelpHotspot::badgeBounds (float width, float height, bool down) noexcept
{
    // 16 x 16 gives a 10.88 px circle; 24 x 30 would give 16.32 and is held at 14, placed at (5,
    // 8).
    const auto s = std::min (0.68f * std::min (width, height), 14.0f);
    return { width / 2.0f - s / 2.0f, height / 2.0f - s / 2.0f + (down ? 0.45f : 0.0f), s, s };
}

void FeatureHelpHotspot::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto& skin = hotspotSkin (*this);
    const auto text = skin.surface.textStrong;
    const auto accent = skin.compass.primary;
    const auto panel = skin.surface.panelRaised;

    const auto badge = badgeBounds ((float) getWidth(), (float) getHeight(), down);
    const auto x = badge.getX(), y = badge.getY(), s = badge.getWidth();

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 71));
    g.fillEllipse (x, y + 1.0f, s, s);
    g.setColour (panel.interpolatedWith (juce::Colours::black, 0.18f).withAlpha (highlighted ? 0.96f : 0.88f));
    g.fillEllipse (badge);
    g.setColour (highlighted ? accent.withAlpha ((juce::uint8) 230) : text.withAlpha ((juce::uint8) 148));
    // A stroke straddles its path, so the inset keeps the ring about inside the badge; the clamp
    // stops a tiny badge from giving a negative size.
    const auto ring = std::max (s - 1.1f, 0.0f);
    g.drawEllipse (x + 0.55f, y + 0.55f, ring, ring, highlighted ? 1.15f : 0.9f);

    g.setColour ((highlighted ? accent : text).withAlpha (down ? 0.78f : 0.94f));
    g.setFont (juce::Font (0.72f * s, juce::Font::bold));
    g.drawText ("?", juce::roundToInt (x), juce::roundToInt (y) - 1, juce::roundToInt (s), juce::roundToInt (s), juce::Justification::centred, false);
}
} // namespace OMBRIX::UI
