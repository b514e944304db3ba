/*
    ModularFXEngine: the interface through which the editor and the state
    restore edit the FX chain. The processor's FX rack implements it by forwarding to
    its VavavovuzEngine; every operation runs on the message thread and
    reaches the audio thread through the engine's command queue.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace Vavavovuz
{
class ModularFXEngine
{
public:
    virtual ~ModularFXEngine() = default;

    /** Inserts a module of the given type at the position; returns its id, empty when it could not be added. */
    virtual juce::String addModule (int position, const juce::String& typeName) = 0;

    /** Removes the module with the given id; an unknown id changes nothing. */
    virtual void removeModule (const juce::String& moduleId) = 0;

    /** Moves the module at one chain position to another; out-of-range or equal positions change nothing. */
    virtual void moveModule (int fromPosition, int toPosition) = 0;

    /** Sets or clears the bypass of the module with the given id. */
    virtual void setModuleBypassed (const juce::String& moduleId, bool shouldBeBypassed) = 0;

    /** Asks for the audio side to be brought up to date with the edits made so far; edits already
        travel there by themselves, so implementations may do nothing. */
    virtual void syncChain() = 0;
};
} // namespace Vavavovuz
