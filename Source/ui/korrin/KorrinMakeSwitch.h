/*
    KorrinMakeSwitch: three tiles that choose what the engine makes, a sound
    effect, an instrument sound or music. The owner lights the tile of the
    current kind; while the engine cannot make music, the Music tile is
    disabled (unless Music is already chosen, so it can be clicked again)
    and the tooltips say why. Message thread only.
*/
#pragma once

#include "services/korrin/KorrinProtocol.h"
#include "services/korrin/KorrinSampleClasses.h"
#include "ui/korrin/KorrinTileButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ombrix::korrin
{
class KorrinMakeSwitch : public juce::Component,
                         public juce::SettableTooltipClient
{
public:
    KorrinMakeSwitch();

    /** The kind of the clicked tile, also when it is lit already. */
    std::function<void (MakeKind)> onChange;

    /** Lights the tile of the kind (none for Auto) and enables and explains the Music tile. */
    void setSelection (int make, const KorrinModelsInfo& models);

    /** The tile of kind 1 (Sound effect), 2 (Instrument) or 3 (Music). */
    KorrinTileButton& getTile (int kind) noexcept { return tiles[juce::jlimit (1, 3, kind) - 1]; }

    void resized() override;

private:
    KorrinTileButton tiles[3] { KorrinTileButton ("Sound effect"), KorrinTileButton ("Instrument"), KorrinTileButton ("Music") };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinMakeSwitch)
};
} // namespace ombrix::korrin
