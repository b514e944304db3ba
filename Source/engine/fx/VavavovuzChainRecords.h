/*
    The records of the FX engine's two views of the chain and of the queues
    between them: a command the message thread queues for the audio thread,
    an audio-side cell, a message-side slot, and a module on its way back to
    the message thread to be deleted.

    Strings and modules only ever move between these records by swapping or
    by moving ownership, so the audio thread never frees or allocates one.
*/
#pragma once

#include "engine/fx/FXModule.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>

namespace Vavavovuz
{
/** One module of a chain replaced whole: a new module with its id, or (module null) the module with
    this id kept with its running state. */
struct VavavovuzChainPlanEntry
{
    juce::String id;
    juce::String type;
    std::unique_ptr<FXModule> module;
    int lane = -1;
    bool bypassed = false;
};

/** Most modules in one chain. */
inline constexpr int kVavavovuzMaxModules = 8;

/** One entry of the engine's command queue. */
struct VavavovuzCommand
{
    enum Kind : int
    {
        insert = 0,
        remove = 1,
        move = 2,
        bypass = 3,
        replace = 4
    };

    int kind = insert;
    juce::String id;                                                 ///< module id (insert, remove, bypass)
    juce::String type;                                               ///< type name (insert)
    int position = 0;                                                ///< insert position; move source
    int target = 0;                                                  ///< move destination
    bool flag = false;                                               ///< bypass value (bypass); the initial bypass, always false (insert)
    int lane = -1;                                                   ///< lane of the new module (insert); -1 otherwise
    std::unique_ptr<FXModule> module;                                ///< the new module (insert); null otherwise
    std::array<VavavovuzChainPlanEntry, kVavavovuzMaxModules> chain; ///< the whole new chain (replace)
    int chainSize = 0;                                               ///< entries of chain in use (replace)
};

/** One module of the audio-side chain; audio thread only. */
struct VavavovuzAudioCell
{
    juce::String id;
    juce::String type;
    std::unique_ptr<FXModule> module;
    bool bypassed = false;
    int lane = -1; ///< 0..7, -1 while free
    bool inUse = false;
};

/** One module of the message-side slot table; message thread only. */
struct VavavovuzChainSlot
{
    juce::String id;
    juce::String type;
    FXModule* module = nullptr; ///< a view of the module the audio side owns
    bool bypassed = false;
    int lane = -1;
};

/** What replaceChain is asked for at one chain position. */
struct VavavovuzChainRequest
{
    juce::String type;
    int lane = -1; ///< preferred lane; -1 or a lane taken earlier in the chain means the lowest free one
    bool bypassed = false;
};

/** A module the audio thread took out of its chain, with the strings its cell held,
    all waiting to be freed on the message thread. */
struct VavavovuzRetiredModule
{
    std::unique_ptr<FXModule> module;
    juce::String id;
    juce::String type;
};
} // namespace Vavavovuz
