// The performance macro contract: each broken record of a materialised
// macro beside the one that passes, with the exact finding.
#include <gtest/gtest.h>

#include "intent/compiler/SemanticContracts.h"

#include <functional>

using namespace ombrix::intent;

namespace
{
// Writes the plan and the patch state together, so that they agree from the start. A case then
// breaks one side of that agreement and expects the matching finding.
struct MacroFixture
{
    CompiledPatch patch;
    PerformancePlan plan;
    FilterCorePlan filterCore;

    MacroFixture()
    {
        patch.compiled = true;
        patch.state = juce::ValueTree ("PARAMS_V2");
        // Both levels start halfway, leaving a depth of 0.3 or -0.3 room to move them. A case that
        // needs a destination at its limit overrides the value.
        set ("OSC1_LEVEL", 0.5).set ("OSC2_LEVEL", 0.5).set ("FILTER1_CUTOFF", 1000.0);
        filterCore.enabled = true;
        filterCore.filterA.active = true;
    }

    MacroFixture& set (const juce::String& id, double value)
    {
        // Written without an undo manager; setting the same id again replaces the value, which the
        // cases use to break a record after building it.
        patch.state.setProperty (id, value, nullptr);
        return *this;
    }

    /** An applied macro with its routes written into the given slots. */
    MacroPlan& macro (int index, const char* role, std::initializer_list<std::tuple<const char*, int, float, int>> routes)
    {
        MacroPlan made;
        // All three indices agree, so no remap needs recording. The remap cases change two of them
        // afterwards.
        made.macroIndex = made.requestedMacroIndex = made.appliedMacroIndex = index;
        made.role = role;

        for (const auto& [alias, destination, depth, slot] : routes)
        {
            MacroRoutePlan route;
            route.destination = alias;
            route.depth = depth;
            route.applied = true;
            route.appliedSlot = slot;
            made.routes.add (route);
            const auto prefix = "MOD" + juce::String (slot);
            // Gives the state just what the route claims. For macro 2 in slot 9 to destination 22
            // at 0.3, MOD9_SRC is 17, MOD9_DST is 22 and MOD9_DEPTH is 0.3.
            set (prefix + "_SRC", index + 15).set (prefix + "_DST", destination).set (prefix + "_DEPTH", depth);
        }

        plan.macros.add (made);
        // The reference points into the plan's array, and adding another macro may move its
        // storage. A case must finish its changes to one macro before it calls this again.
        return plan.macros.getReference (plan.macros.size() - 1);
    }

    // Runs the contract against an empty seed state with new candidate info, so findings never
    // pile up between calls.
    juce::StringArray findings() const
    {
        CandidateInfo info;
        checkPerformanceMacroContract (patch, juce::ValueTree ("PARAMS_V2"), "CreateFromInit", filterCore, plan, info);
        return info.validationErrors;
    }
};
} // namespace

// Each case changes as little as it can from a passing macro, and several failing records stand
// next to a near twin that passes, which shows where the rule stops.
TEST (PerformanceMacroContract, EachBrokenRecordGivesItsFinding)
{
    struct Case
    {
        const char* name;
        std::function<void (MacroFixture&)> build;
        const char* finding; ///< empty: none at all
    };

    const std::vector<Case> cases = {
        { "a sound macro", [] (MacroFixture& f)
          { f.macro (1, "body", { { "Osc2Level", 22, 0.3f, 9 } }); },
          "" },
        { "no applied identity", [] (MacroFixture& f)
          { f.macro (1, "body", { { "Osc2Level", 22, 0.3f, 9 } }).appliedMacroIndex = 0; },
          "Materialized performance Macro has no valid applied identity." },
        { "remap not recorded", [] (MacroFixture& f)
          {
              auto& m = f.macro (4, "body", { { "Osc2Level", 22, 0.3f, 9 } });
              // Requested as 3 but applied as 4, with the remap flag left unset. The state itself
              // is consistent, so only the record of the move is wrong.
              m.macroIndex = m.requestedMacroIndex = 3;
          },
          "Performance Macro ownership observability is inconsistent." },
        { "remap recorded", [] (MacroFixture& f)
          {
              auto& m = f.macro (4, "body", { { "Osc2Level", 22, 0.3f, 9 } });
              m.macroIndex = m.requestedMacroIndex = 3;
              // The one difference from the case before: the same move from 3 to 4 passes once it
              // is flagged.
              m.macroRemapped = true;
          },
          "" },
        { "no applied route", [] (MacroFixture& f)
          { f.macro (1, "body", { { "Osc2Level", 22, 0.3f, 9 } }).routes.getReference (0).applied = false; },
          "Materialized performance Macro is route-empty." },
        { "roles equal but for case", [] (MacroFixture& f)
          {
              f.macro (1, "Body", { { "Osc2Level", 22, 0.3f, 9 } });
              // Blanks and case are dropped before roles are compared, so this equals "Body". The
              // destination and the slot differ, which keeps the duplicate role the only fault.
              f.macro (2, " body ", { { "Osc1Level", 21, 0.3f, 10 } });
          },
          "Materialized performance plan contains duplicate Macro roles." },
        { "two roleless macros", [] (MacroFixture& f)
          {
              f.macro (1, "", { { "Osc2Level", 22, 0.3f, 9 } });
              // An empty role is not a name, so two of them do not count as duplicates.
              f.macro (2, "", { { "Osc1Level", 21, 0.3f, 10 } });
          },
          "" },
        { "same destinations", [] (MacroFixture& f)
          {
              f.macro (1, "body", { { "Osc1Level", 21, 0.3f, 9 }, { "Osc2Level", 22, 0.3f, 10 } });
              // The same two destinations in reverse order with opposite depths. They are compared
              // as a set, so neither order nor sign makes the second macro different, and the
              // roles differ so that only this rule applies.
              f.macro (2, "tone", { { "Osc2Level", 22, -0.3f, 11 }, { "Osc1Level", 21, -0.3f, 12 } });
          },
          "Materialized performance plan contains duplicate canonical destination sets." },
        { "resonance too deep", [] (MacroFixture& f)
          { f.macro (1, "body", { { "Resonance1", 9, 0.29f, 9 } }); },
          "Applied performance route violates the R1.2 depth policy." },
        { "two routes at 0.3", [] (MacroFixture& f)
          {
              f.set ("OSC1_ENGINE_TYPE", 1);
              // Two routes at 0.3 pass together, while 0.29 on Resonance1 fails above: the depth
              // limit depends on the destination.
              f.macro (1, "body", { { "Cutoff1", 8, 0.3f, 9 }, { "WT1Position", 33, 0.3f, 10 } });
          },
          "" },
        { "outside the macro slots", [] (MacroFixture& f)
          { f.macro (1, "body", { { "Osc2Level", 22, 0.3f, 20 } }); },
          "Performance route escaped the dedicated MOD9..16 allocation domain." },
        { "adopted outside them", [] (MacroFixture& f)
          { f.macro (1, "body", { { "Osc2Level", 22, 0.3f, 20 } }).routes.getReference (0).reusedExisting = true; },
          "" },
        { "slot of another macro", [] (MacroFixture& f)
          {
              f.macro (2, "body", { { "Osc2Level", 22, 0.3f, 9 } });
              // Must come after the macro is built, which wrote 17 here for macro 2. The value 16
              // is macro 1's source, so the route's slot now answers to another macro.
              f.set ("MOD9_SRC", 16);
          },
          "Applied performance route does not match post-compile SRC/DST/DEPTH state." },
        { "two semitones of cutoff", [] (MacroFixture& f)
          { f.macro (1, "brightness", { { "Cutoff1", 8, 0.02f, 9 } }); },
          "Materialized performance Macro has no A1 primary-impact route." },
        { "silent destination", [] (MacroFixture& f)
          {
              // The same route passes in the first case with the level at 0.5. At 1.0 the level is
              // already at its top and a positive depth changes nothing.
              f.set ("OSC2_LEVEL", 1.0);
              f.macro (1, "body", { { "Osc2Level", 22, 0.3f, 9 } });
          },
          "Applied performance route fails shared semantic effectiveness: destination_ineffective." },
    };

    for (const auto& c : cases)
    {
        // A new fixture for each case, so no state or macro carries over.
        MacroFixture fixture;
        c.build (fixture);
        const auto findings = fixture.findings();

        // An empty finding demands a list with nothing in it. Otherwise the expected line only has
        // to be present, since one broken record may cause further findings.
        if (juce::String (c.finding).isEmpty())
            EXPECT_TRUE (findings.isEmpty()) << c.name << ": " << findings.joinIntoString ("\n");
        else
            EXPECT_TRUE (findings.contains (c.finding)) << c.name << ": " << findings.joinIntoString ("\n");
    }
}

TEST (PerformanceMacroContract, AnIdentitylessMacroGivesOnlyThatFinding)
{
    MacroFixture fixture;
    // The route has two more faults, a depth of 0.9 on a destination where 0.29 already fails and
    // slot 30 outside 9 to 16. Comparing the whole list shows that a macro without identity is not
    // examined further.
    fixture.macro (1, "body", { { "Resonance1", 9, 0.9f, 30 } }).appliedMacroIndex = 0;
    EXPECT_EQ (fixture.findings(), juce::StringArray ("Materialized performance Macro has no valid applied identity."));
}
