/*
    NoteDnaLockEditorRig: what the Note DNA page's selected-lock editor works
    with - the editor's Note DNA service, the lock list, the lock actions -
    and the editor itself, on a processor but without the page, with the
    page open on one note. For the editor's stress tests and benchmarks.
*/
#pragma once

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/notedna/NoteDnaLockActions.h"
#include "ui/notedna/NoteDnaLockEditor.h"
#include "ui/notedna/NoteDnaLockList.h"

namespace OMBRIX::Testing
{
struct NoteDnaLockEditorRig
{
    /** The parts over the processor, with page standing for the editor window. */
    NoteDnaLockEditorRig (OMBRIX::Processor::TarnwickAudioProcessor& processor, juce::Component& page, int pageNote)
        : controller (processor.getNoteDnaLockStore().getController()),
          service (UI::noteDnaServiceContextOf (processor), &page),
          list (controller, service, processor.parameters),
          actions (list, controller, service),
          editor (list, actions, service),
          note (pageNote)
    {
        service.setPanelOpen (true);
        service.selectNote (note);
        list.refresh();
    }

    /** Locks continuous targets the note may take (ABS, mid-range) until it holds count locks; the
        first lock is selected. */
    void fillNote (size_t count)
    {
        for (int target = 0; target < NoteDNA::kNumTargets && controller.getNoteLocks (note).size() < count; ++target)
            if (OMBRIX::NoteDNA::getNoteDnaTarget (target).isDiscrete == 0 && controller.isNoteEditable (target, note))
                controller.setLock (note, target, 1, 0.5f);
        service.refreshNoteMap (true);
        list.refresh();
    }

    OMBRIX::Processor::NoteDnaController& controller;
    UI::NoteDnaInteractionService service;
    UI::NoteDnaLockList list;
    UI::NoteDnaLockActions actions;
    UI::NoteDnaLockEditor editor;
    const int note;
};
} // namespace OMBRIX::Testing
