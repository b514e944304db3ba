/*
    What the FX page costs while it stands on the screen with a rack of
    modules and the audio stopped: the whole process's CPU share over ten
    seconds with the page, against the same process without an editor.
*/
#pragma once

#include <benchmark/benchmark.h>

#include "IdleEditorPageShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/VavavovuzPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::Bench
{
inline Vavavovuz::VavavovuzPanel* fxPageOf (OMBRIX::UI::TarnwickAudioProcessorEditor& editor)
{
    for (auto* page : editor.getPages())
        if (auto* host = dynamic_cast<OMBRIX::UI::RD_Panel2*> (page))
            return host->getFxPage();
    return nullptr;
}

/** Fills the rack with these module types, in this order, on a page that shows. */
inline void addModules (OMBRIX::UI::TarnwickAudioProcessorEditor& editor, const std::vector<int>& uiTypes)
{
    if (auto* bay = fxPageOf (editor))
        for (int i = 0; i < (int) uiTypes.size(); ++i)
            bay->addModule (uiTypes[(size_t) i], i);
}

/** The eight-module rack the whole-page figures measure the FX page with. */
inline const std::vector<int> kEightModuleRack { 9, 2, 5, 6, 0, 4, 9, 2 };

/** Runs the benchmark's iterations with the page showing a rack of these module types, in this order. */
inline void measureIdleFxPage (benchmark::State& state, const std::vector<int>& uiTypes)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! haveDisplayForEditor (state))
        return;
    OMBRIX::Processor::TarnwickAudioProcessor processor;
    measureIdleEditorPage (state, processor, { [&uiTypes] (OMBRIX::UI::TarnwickAudioProcessorEditor& editor)
                                               {
                                                   editor.showPageByName ("Vavavovuz FX");
                                                   addModules (editor, uiTypes);
                                               } });
}
} // namespace OMBRIX::Bench
