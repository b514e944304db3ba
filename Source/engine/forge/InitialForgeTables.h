/*
    The Forge tables a processor starts with. Until the user breeds Forge
    material, both of an oscillator's Forge tables hold one band-limited saw
    frame, named "Forge 1" for oscillator 1 and "Forge 2" for oscillator 2.

    They are the same for every processor, so the process makes them once
    (ProcessShared) and every processor points its Forge tables at them. A
    set never changes once it is shared (new Forge material is a new set),
    so sharing one is the same as each processor holding an equal copy.
*/
#pragma once

#include <array>
#include <memory>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Forge
{
class InitialForgeTables
{
public:
    /** Renders the saw frame once and builds both sets from it. */
    InitialForgeTables();
    ~InitialForgeTables();

    /** The sets every processor of the process shares; any thread. */
    static std::shared_ptr<const InitialForgeTables> acquire();

    /** The set of oscillator 1 ("Forge 1") or 2 ("Forge 2"); null for another number. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> forOscillator (int oscillator) const;

private:
    std::array<std::shared_ptr<OMBRIX::Wavetable::WavetableSet>, 2> tables;
};
} // namespace OMBRIX::Forge
