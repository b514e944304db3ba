/*
    Palette lookup from a component. Panels and visualisers that draw their
    own chrome hold no palette: they find the one of the theme that governs
    them through the component tree.

    - skinPaletteFor: the SkinPalette of the component's effective look when
      that is a CustomLookAndFeel (subclasses count), else a built-in default
      skin. It is a reference into the look, valid within one paint.
    - governingSkinPalette: the same for a component that sets a look of
      another kind on itself (a ForgeLookAndFeel) under a themed parent.
    - The process-wide chrome palette: a component that paints with the
      shared chrome helpers calls themePaletteFor(this) at the top of its
      paint, which publishes the chrome section of the governing theme; the
      helpers then read it through getDefaultChromePalette within the same
      paint. Two editors in two themes thus each paint their own chrome.
      Nothing is cached across paints.

    Message thread only (the one-time initialisations are thread-safe).
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The skin governing the component (null takes JUCE's default look). */
const SkinPalette& skinPaletteFor (const juce::Component* component);

/** The skin of the nearest CustomLookAndFeel up the component's parents (the component's own look
    included), passing over looks of other kinds; "ombrix.black"'s skin when there is none. */
const SkinPalette& governingSkinPalette (const juce::Component* component);

/** The process-wide chrome palette: the last one published, or that of "ombrix.black". */
const PanelChromePalette& getDefaultChromePalette();

/** True when the last published chrome came from a light skin; false before any. */
bool activeChromeIsLight();

/** Publishes the skin's chrome section and whether the skin is light. */
void setActiveChromePalette (const SkinPalette& skin);

/** Publishes the chrome of the nearest CustomLookAndFeel up the component's parents, or of
    "ombrix.black" when there is none. Called at the top of a paint. */
void themePaletteFor (const juce::Component* component);
} // namespace OMBRIX::UI
