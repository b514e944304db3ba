/*
 * Builds a list of named closures, each of which changes the same parameter by another route when
 * called. They share the processor's state, so order matters: undo and redo have the control's
 * step to work on only if that ran first. Each closure returns once its change has been made, and
 * the caller then looks at the view.
 */
#include "support/ParameterChangeWays.h"

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <thread>

namespace OMBRIX::Testing
{
std::vector<ParameterChangeWay> parameterChangeWays (const ParameterChangeTarget& target)
{
    auto& processor = target.processor;
    // The closures copy the target, but that copy still refers to the processor and the harness,
    // which must outlive the list.
    return {
        { "the control",
          [target, &processor]
          {
              auto& history = processor.getSoundState().getUndoHistory();
              auto& control = target.control();
              // Counted before the gesture, so that the wait below sees the new step: with 3 on
              // the stack, it ends at 4.
              const auto steps = history.getUndoStack().size();
              const auto centre = control.getLocalBounds().getCentre().toFloat();
              if (dynamic_cast<juce::Button*> (&control) != nullptr)
                  target.gui.click (control, centre);
              else
                  target.gui.drag (control, centre, centre.translated (0.0f, -120.0f));
              // The gesture's undo step is committed a moment after it ends.
              ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                                  { return history.getUndoStack().size() > steps; },
                                                  5000));
          } },
        { "undo", [&processor]
          { processor.getSoundState().undo(); } },
        { "redo", [&processor]
          { processor.getSoundState().redo(); } },
        { "a host's automation on its own thread",
          [target]
          {
              auto& p = target.parameter();
              const auto normalised = p.convertTo0to1 (target.automatedTo);
              // Both calls run on the new thread, so listeners are called there and not on the
              // message thread. The join keeps the change finished before the closure returns.
              std::thread host ([&p, normalised]
                                {
                                    p.setValue (normalised);
                                    p.sendValueChangedMessageToListeners (normalised); });
              host.join();
          } },
        { "a preset load",
          [target, &processor]
          {
              auto state = processor.getSoundState().copyCurrentState();
              // Only the target's value is altered in the copy; the other parameters load as they
              // stand, so a difference in the view comes from this one.
              for (auto child : state)
                  if (child.hasType ("PARAM") && child["id"].toString() == target.parameter().getParameterID())
                      child.setProperty ("value", target.loadedTo, nullptr);
              const auto file = writeTestPreset (ombrix::getUserPresetsFolder(), "Moved", state);
              auto info = ombrix::readPresetMetadata (file);
              info.name = "Moved";
              juce::String error;
              // A failed load ends the closure and reports the manager's own error text.
              ASSERT_TRUE (processor.getPresetManager().loadPreset (info, 0, &error)) << error;
          } },
    };
}
} // namespace OMBRIX::Testing
