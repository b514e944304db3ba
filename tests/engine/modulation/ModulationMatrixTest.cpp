// The matrix evaluation with the routing rules' own numbers: depth snapping,
// target kinds and their precedence, route-depth routes, section placement
// and scaling, clamping of the EQ section only.
#include <gtest/gtest.h>

#include "engine/modulation/ModulationMatrix.h"
#include "engine/oscillators/GrainControlTable.h"

#include <cmath>
#include <functional>
#include <set>
#include <vector>

using namespace OMBRIX::Modulation;

using namespace OMBRIX;

namespace
{
// Source ids, which are not positions in the source values: velocity is id 13 and is read from
// position 12.
constexpr int lfo1 = 1, lfo2 = 2, velocity = 13, macro1 = 16, modWheel = 25, delta = 24;
// Destination ids from the table. Route depths start at id 191 for the first route, so 192 moves
// the depth of slots[1]. Id 244 is an FX-lane destination and needs a lane as well.
constexpr int pitch = 1, cutoff1 = 8, lfo3Rate = 59, route2Depth = 192, delayRhythm = 244;

// Sets only the plain destination. The grain, EQ and Diver Uror fields and the lane keep the
// slot's defaults, which the tests rely on to mean unbound.
ModulationSlot route (int src, int dst, float depth)
{
    ModulationSlot slot;
    slot.src = src;
    slot.dst = dst;
    slot.depth = depth;
    return slot;
}

// An EQ binding that counts as live: bound, a module, a generation.
ModulationSlot eqRoute (int src, int oeqDst, int lane, float depth, std::uint64_t generation = 3)
{
    // The plain destination below the EQ binding is Cutoff 1, so a route whose binding does not
    // count shows up at offset 374 instead of vanishing.
    auto slot = route (src, cutoff1, depth);
    slot.oeqDst = oeqDst;
    slot.lane = lane;
    slot.instanceSerial = 7;
    slot.laneGeneration = generation;
    slot.laneBindingValid = true;
    return slot;
}

// Gives one source a value without knowing the layout. Each position in turn is set to 1 in a
// fresh probe, and the one through which the id reads 1 receives the value. An id that reads no
// position leaves the sources at their defaults.
ModulationSourceValues sourcesWith (int sourceId, float value)
{
    ModulationSourceValues sources;
    for (int position = 0; position < kNumModulationSourceValues; ++position)
    {
        ModulationSourceValues probe;
        probe.values[(size_t) position] = 1.0f;
        if (modulationSourceValue (sourceId, probe) == 1.0f)
            sources.values[(size_t) position] = value;
    }
    return sources;
}

// The full evaluation, from a fresh output each time. The later tests take it as the reference for
// the planned evaluation and for the adds.
ModulationOutput evaluate (const ModulationMatrixInput& input, const ModulationSourceValues& sources)
{
    ModulationOutput output;
    output.offsets.fill (123.0f); // the evaluation must overwrite every field
    return evaluateModMatrix (input, sources, output);
}

TEST (ModulationMatrix, DepthSnapsToItsEndsAndToZero)
{
    const struct
    {
        float depth, effective;
    } cases[] = {
        { 0.985f, 1.0f },
        { -0.99f, -1.0f },
        { 0.97f, 0.97f },
        { 1.5f, 1.0f },
        { -7.0f, -1.0f },
        { 0.0004f, 0.0f },
        { -0.0004f, 0.0f },
        { 0.0006f, 0.0006f },
    };
    // With the source at 1 and a factor of 1 for pitch, offset 49 is the effective depth itself.
    // The cases bracket the limits: 0.97 stays while 0.985 becomes 1, and 0.0004 falls to 0 while
    // 0.0006 stays.
    for (const auto& c : cases)
    {
        ModulationMatrixInput input;
        input.slots[0] = route (lfo1, pitch, c.depth);
        const auto out = evaluate (input, sourcesWith (lfo1, 1.0f));
        EXPECT_FLOAT_EQ (out.offsets[49], c.effective) << c.depth;
    }
}

TEST (ModulationMatrix, SourcesAreReadFromTheirFixedPositions)
{
    // Every source id 1..25 reads exactly one position, and no two share one.
    std::set<int> positions;
    for (int id = 1; id <= 25; ++id)
    {
        int found = -1;
        for (int position = 0; position < kNumModulationSourceValues; ++position)
        {
            ModulationSourceValues probe;
            probe.values[(size_t) position] = 1.0f;
            if (modulationSourceValue (id, probe) == 1.0f)
                found = position;
        }
        ASSERT_GE (found, 0) << id;
        positions.insert (found);
    }
    EXPECT_EQ (positions.size(), 25u);

    // Each position holds its own number, so the value read names the position. The order differs
    // from that of the ids: id 5 reads position 8, while id 9 reads position 4.
    ModulationSourceValues sources;
    for (int position = 0; position < kNumModulationSourceValues; ++position)
        sources.values[(size_t) position] = (float) position;
    const struct
    {
        int id;
        float position;
    } table[] = {
        { 1, 0 },
        { 4, 3 },
        { 9, 4 },
        { 12, 7 },
        { 5, 8 },
        { 8, 11 },
        { velocity, 12 },
        { 15, 14 },
        { modWheel, 15 },
        { macro1, 16 },
        { 23, 23 },
        { delta, 24 },
        { 0, 0 },
        { 26, 0 },
        { -1, 0 },
    };
    for (const auto& row : table)
        EXPECT_EQ (modulationSourceValue (row.id, sources), row.position) << row.id;
}

TEST (ModulationMatrix, OffsetsLandInTheirSectionsWithTheirFactors)
{
    // The expected value is source times depth times the destination's factor: 0.5 * 1 * 20 gives
    // 10 Hz for the LFO rate, and 1 * 0.5 * 100 gives 50 cents for the fine tuning. FX-lane
    // offsets start at 476 with eight lanes for each index, so index 6 on lane 3 is 476 + 48 + 3 =
    // 527.
    const struct
    {
        int src;
        float value;
        int dst;
        float depth;
        int lane;
        int index;
        float expected;
    } cases[] = {
        { lfo1, 0.5f, lfo3Rate, 1.0f, -1, 461, 10.0f }, // LFO rates in hertz
        { lfo1, 1.0f, 5, 0.5f, -1, 52, 50.0f },         // "Osc1 Fine" in cents
        { velocity, 0.8f, cutoff1, 0.5f, -1, 374, 0.4f },
        { lfo2, 1.0f, delayRhythm, 1.0f, 3, 476 + 8 * 6 + 3, 1.0f }, // FX-lane index 6, lane 3
    };
    for (const auto& c : cases)
    {
        ModulationMatrixInput input;
        input.slots[5] = route (c.src, c.dst, c.depth);
        input.slots[5].lane = c.lane;
        const auto out = evaluate (input, sourcesWith (c.src, c.value));
        EXPECT_FLOAT_EQ (out.offsets[(size_t) c.index], c.expected) << "destination " << c.dst;
        // The sum of all magnitudes equals the one expected value only if every other field is
        // zero. This also catches a field that still holds the 123 from the helper.
        float total = 0.0f;
        for (auto v : out.offsets)
            total += std::abs (v);
        EXPECT_FLOAT_EQ (total, std::abs (c.expected)) << "destination " << c.dst << " wrote elsewhere too";
    }
}

TEST (ModulationMatrix, AnFxLaneDestinationWithoutALaneAddsNothing)
{
    ModulationMatrixInput input;
    input.slots[0] = route (lfo1, delayRhythm, 1.0f);
    input.slots[0].lane = -1;
    // The loop binds to a member of the returned temporary, which keeps the whole output alive
    // until the loop ends.
    for (auto v : evaluate (input, sourcesWith (lfo1, 1.0f)).offsets)
        EXPECT_EQ (v, 0.0f);
}

TEST (ModulationMatrix, GrainDestinationTakesPrecedenceAndNeedsItsOscillator)
{
    ModulationMatrixInput input;
    input.slots[0] = route (lfo1, cutoff1, 0.5f);
    input.slots[0].grainDst = 3;
    // The kind is judged from the slot alone: it is already 3, grain, while the engine is off.
    EXPECT_EQ (routeTargetKind (input.slots[0]), 3);

    auto out = evaluate (input, sourcesWith (lfo1, 1.0f));
    EXPECT_EQ (out.offsets[86], 0.0f) << "oscillator 1's grain engine is off";
    // A grain route with its engine off is silent. It does not fall back to the plain destination,
    // unlike an EQ route whose binding went stale.
    EXPECT_EQ (out.offsets[374], 0.0f);

    input.grainEnabledOsc1 = true;
    out = evaluate (input, sourcesWith (lfo1, 1.0f));
    // Grain offsets start at 84, so id 3 lands at 86. The depth of 0.5 is scaled by that control's
    // span of 495, giving 247.5.
    EXPECT_FLOAT_EQ (out.offsets[86], 0.5f * 495.0f);
    EXPECT_EQ (out.offsets[374], 0.0f);
}

TEST (ModulationMatrix, EqRoutesNeedALiveBindingAndClampToOne)
{
    ModulationMatrixInput input;
    input.slots[0] = eqRoute (lfo1, 7, 2, 0.5f);
    // The EQ section starts at 134 and gives each lane 30 fields, so id 7 on lane 2 lands at 134 +
    // 60 + 6 = 200.
    EXPECT_FLOAT_EQ (evaluate (input, sourcesWith (lfo1, 1.0f)).offsets[200], 0.5f);

    input.slots[0].laneGeneration = 0; // the binding went stale: the plain destination takes over
    EXPECT_EQ (routeTargetKind (input.slots[0]), 1);
    const auto fallen = evaluate (input, sourcesWith (lfo1, 1.0f));
    EXPECT_EQ (fallen.offsets[200], 0.0f);
    EXPECT_FLOAT_EQ (fallen.offsets[374], 0.5f);

    ModulationMatrixInput four;
    for (size_t i = 0; i < 4; ++i)
        four.slots[i] = eqRoute (lfo1, 7, 2, 1.0f);
    // Four routes of 1 on one band add up to 4, and the sum is held to 1.
    EXPECT_FLOAT_EQ (evaluate (four, sourcesWith (lfo1, 1.0f)).offsets[200], 1.0f);
}

TEST (ModulationMatrix, OtherSectionsAreNotClamped)
{
    ModulationMatrixInput input;
    input.slots[0] = route (lfo1, pitch, 1.0f);
    input.slots[1] = route (lfo1, pitch, 1.0f);
    // Two full routes add up to 2 here, where an EQ band would stop at 1. Whoever reads a pitch
    // offset must expect values beyond one route's range.
    EXPECT_FLOAT_EQ (evaluate (input, sourcesWith (lfo1, 1.0f)).offsets[49], 2.0f);
}

TEST (ModulationMatrix, DiverUrorDestinationsLandAtTheirIndex)
{
    ModulationMatrixInput input;
    input.slots[0] = route (lfo1, cutoff1, 0.25f);
    input.slots[0].flDst = 30;
    const auto out = evaluate (input, sourcesWith (lfo1, 1.0f));
    // The Diver Uror section begins at offset 0 and its ids at 1, hence 29 for id 30. The plain
    // destination, also set, receives nothing.
    EXPECT_FLOAT_EQ (out.offsets[29], 0.25f);
    EXPECT_EQ (out.offsets[374], 0.0f);
}

TEST (ModulationMatrix, EverySectionTakesEachIdOfItsRangeAtItsOwnOffsetAndNoneBeyond)
{
    // A route that names a section's own destination id lands at that id's offset only; an id just
    // outside the section's range is no such destination, and the route falls to its plain destination.
    namespace Section = OMBRIX::ModulationSection;
    const struct
    {
        const char* section;
        int first, last;
        // Each section brings three functions of the id: the slot that names it, the offset where
        // it must land and the factor applied to it. A new section needs only another row here.
        std::function<ModulationSlot (int)> slotFor;
        std::function<int (int)> offsetOf;
        std::function<float (int)> factorOf;
    } sections[] = {
        { "Diver Uror", 1, 48, [] (int id)
          { auto s = route (lfo1, cutoff1, 0.25f); s.flDst = id; return s; },
          [] (int id)
          { return Section::diverUror + id - 1; },
          [] (int)
          { return 1.0f; } },
        { "grain", 1, 18, [] (int id)
          { auto s = route (lfo1, cutoff1, 0.25f); s.grainDst = id; return s; },
          [] (int id)
          { return Section::grain + id - 1; },
          [] (int id)
          { return OMBRIX::Oscillators::findGrainControl (id)->modulationSpan; } },
        { "EQ band of lane 2", 1, 30, [] (int id)
          { return eqRoute (lfo1, id, 2, 0.25f); },
          [] (int id)
          { return Section::eq + 30 * 2 + id - 1; },
          [] (int)
          { return 1.0f; } },
    };
    for (const auto& s : sections)
    {
        // Runs from one id below the range to one above it, for example 0 and 49 for the range 1
        // to 48, so that an off-by-one at either end shows.
        for (int id = s.first - 1; id <= s.last + 1; ++id)
        {
            ModulationMatrixInput input;
            // Both engines are on, because a grain id whose oscillator is off would add nothing
            // and fail the check for its offset.
            input.grainEnabledOsc1 = input.grainEnabledOsc2 = true;
            input.slots[3] = s.slotFor (id);
            const auto out = evaluate (input, sourcesWith (lfo1, 1.0f));
            const auto inRange = id >= s.first && id <= s.last;
            const auto at = inRange ? s.offsetOf (id) : Section::main; // the plain destination, Cutoff 1
            // The factor is asked for only inside the range, since the grain one dereferences the
            // control it looks up. Outside it, the route falls to Cutoff 1, whose factor is 1, and
            // gives 0.25.
            const auto expected = 0.25f * (inRange ? s.factorOf (id) : 1.0f);
            EXPECT_FLOAT_EQ (out.offsets[(size_t) at], expected) << s.section << " id " << id;
            float elsewhere = 0.0f;
            for (size_t i = 0; i < out.offsets.size(); ++i)
                if ((int) i != at)
                    elsewhere += std::abs (out.offsets[i]);
            EXPECT_EQ (elsewhere, 0.0f) << s.section << " id " << id << " wrote elsewhere too";
        }
    }
}

TEST (ModulationMatrix, RouteDepthRoutesMoveAnotherRoutesDepthWithoutChaining)
{
    ModulationMatrixInput input;
    input.slots[0] = route (lfo1, route2Depth, 0.5f);
    input.slots[1] = route (velocity, cutoff1, 0.2f);
    ModulationSourceValues sources;
    sources.values[0] = 1.0f;  // LFO1
    sources.values[12] = 1.0f; // velocity
    const auto out = evaluate (input, sources);
    // The route-depth offset itself is reported as well, at 103 for the second route. Added to
    // that route's own 0.2, it makes the depth 0.7, and velocity at 1 brings that to Cutoff 1.
    EXPECT_FLOAT_EQ (out.offsets[103], 0.5f);
    EXPECT_FLOAT_EQ (out.offsets[374], 0.7f);

    // A route-depth route on its own slot, or on another route-depth route, changes nothing.
    ModulationMatrixInput self;
    self.slots[1] = route (lfo1, route2Depth, 0.5f);
    const auto selfOut = evaluate (self, sources);
    EXPECT_EQ (selfOut.offsets[103], 0.0f);

    ModulationMatrixInput onDepthRoute;
    // Slot 0 aims at slot 1, itself a route-depth route, and is ignored. Slot 1 still raises slot
    // 2 by its raw 0.5. With chaining, its depth would first grow to 1 and offset 104 would read
    // 1.
    onDepthRoute.slots[0] = route (lfo1, route2Depth, 0.5f);
    onDepthRoute.slots[1] = route (lfo1, 193, 0.5f);
    onDepthRoute.slots[2] = route (velocity, cutoff1, 0.2f);
    const auto chained = evaluate (onDepthRoute, sources);
    EXPECT_EQ (chained.offsets[103], 0.0f);
    EXPECT_FLOAT_EQ (chained.offsets[104], 0.5f);
    EXPECT_FLOAT_EQ (chained.offsets[374], 0.7f) << "depth modulation reads raw depths";
}

TEST (ModulationMatrix, OffSourcesAndEmptySlotsContributeNothing)
{
    ModulationMatrixInput input;
    input.slots[0] = route (0, pitch, 1.0f);
    input.slots[1] = route (lfo1, 0, 1.0f);
    input.slots[2] = route (lfo1, 55, 1.0f);  // an unused destination id
    input.slots[3] = route (lfo1, 400, 1.0f); // beyond the table
    for (auto v : evaluate (input, sourcesWith (lfo1, 1.0f)).offsets)
        EXPECT_EQ (v, 0.0f);
}

TEST (ModulationMatrix, EveryOscillatorAndMainFieldHasExactlyOneDestination)
{
    std::set<int> indices;
    // A negative index means the id has no single field of its own here, so it is passed over. The
    // fields counted are 48 to 83 and 374 to 475, that is 36 + 102 = 138.
    for (int id = 0; id < 247; ++id)
        if (const auto index = modulationOutputIndexForDestination (id); index >= 0)
        {
            EXPECT_TRUE (indices.insert (index).second) << "field " << index << " twice";
        }
    EXPECT_EQ (indices.size(), (size_t) (84 - 48 + 476 - 374));
    EXPECT_EQ (*indices.begin(), 48);
    EXPECT_EQ (*indices.rbegin(), 475);
}

TEST (ModulationMatrix, AnEvaluationThatClearsOnlyWhatTheLastOneWroteGivesAFullEvaluation)
{
    // Inputs in turn into one output: routes of every kind (grain, EQ, Diver
    // Uror, FX lane, route depth, main), then fewer and other ones, then
    // none, then some again, with sources that change each time.
    std::vector<ModulationMatrixInput> inputs (5);
    inputs[0].grainEnabledOsc1 = true;
    inputs[0].slots[0] = route (lfo1, route2Depth, 0.5f);
    inputs[0].slots[1] = route (velocity, cutoff1, 0.4f);
    inputs[0].slots[2] = eqRoute (lfo2, 7, 3, 0.9f);
    // Names pitch as well as a grain control, so the grain section takes it and pitch must stay
    // untouched. Slot 5 does the same with a Diver Uror destination.
    inputs[0].slots[3] = route (macro1, pitch, -0.6f);
    inputs[0].slots[3].grainDst = 4;
    inputs[0].slots[4] = route (lfo1, delayRhythm, 0.7f);
    inputs[0].slots[4].lane = 2;
    inputs[0].slots[5] = route (modWheel, pitch, 0.3f);
    inputs[0].slots[5].flDst = 12;
    inputs[0].slots[6] = eqRoute (lfo1, 7, 3, 0.8f); // the same band again: the sum is clamped
    inputs[1].slots[9] = route (lfo2, lfo3Rate, 0.25f);
    // The third input stays empty, so this one follows an evaluation that had to clear everything
    // and write nothing.
    inputs[3] = inputs[0];
    inputs[3].slots[1].depth = -0.2f;
    inputs[4] = inputs[1];

    // Both live across all steps and belong together: the writes tell the next evaluation which
    // fields of this output to clear. A fresh output at each step would hide a field left over
    // from the step before.
    ModulationOutput listed;
    ModulationWrites writes;

    // Twenty steps go through the five inputs four times, so the change from the last input back
    // to the first is covered too.
    for (int step = 0; step < 20; ++step)
    {
        const auto& input = inputs[(size_t) (step % 5)];
        ModulationSourceValues sources;

        for (size_t v = 0; v < sources.values.size(); ++v)
            sources.values[v] = std::sin (0.7f * (float) (step + 1) * (float) (v + 1));

        // The plan is made from the routes alone, before the source values come in, and must be
        // made anew when the input changes.
        ModulationPlan plan;
        planModMatrix (input, plan);
        evaluateModMatrix (input, plan, sources, listed, writes);
        const auto full = evaluate (input, sources);

        // Exact equality, not nearness: the planned evaluation must do the same float arithmetic
        // in the same order as the full one.
        for (size_t k = 0; k < full.offsets.size(); ++k)
            ASSERT_EQ (listed.offsets[k], full.offsets[k]) << "step " << step << ", offset " << k;
    }
}
TEST (ModulationMatrix, PlainAddsGiveTheEvaluationOfTheirPlan)
{
    // Main routes only: two on one field in slot order, one whose unit factor
    // is not 1, and one inside the depth dead zone. After one evaluation of
    // the plan, the adds give every offset a full evaluation gives.
    constexpr int osc1Fine = 5;
    ModulationMatrixInput input;
    input.slots[2] = route (lfo1, cutoff1, 0.37f);
    input.slots[5] = route (lfo2, cutoff1, -0.81f);
    input.slots[7] = route (velocity, osc1Fine, 0.6f);
    input.slots[9] = route (macro1, pitch, 0.0000001f);

    ModulationPlan plan;
    planModMatrix (input, plan);
    ModulationAdds adds;
    listModulationAdds (input, plan, adds);
    // Four routes, three adds: the depth of 0.0000001 snaps to zero, so its route is left out of
    // the list.
    ASSERT_EQ (adds.count, 3);

    ModulationOutput output;
    ModulationWrites writes;

    for (int step = 0; step < 8; ++step)
    {
        ModulationSourceValues sources;

        for (size_t v = 0; v < sources.values.size(); ++v)
            sources.values[v] = std::sin (1.3f * (float) (step + 1) * (float) (v + 1));

        // The adds touch only the fields they list, so one evaluation of the same plan must first
        // set all the others. From then on each call has to give its fields anew; adding on top of
        // the previous step would make them drift from the full evaluation.
        if (step == 0)
            evaluateModMatrix (input, plan, sources, output, writes);
        else
            evaluateModulationAdds (adds, sources, output);

        const auto full = evaluate (input, sources);

        for (size_t k = 0; k < full.offsets.size(); ++k)
            ASSERT_EQ (output.offsets[k], full.offsets[k]) << "step " << step << ", offset " << k;
    }
}

TEST (ModulationMatrix, RoutesThatDoMoreThanOneAddAreNotListedAsAdds)
{
    auto withLane = route (lfo1, delayRhythm, 0.7f);
    // Without a lane, this route would add nothing at all and would not test the FX-lane case.
    withLane.lane = 2;
    auto withGrain = route (lfo1, pitch, 0.5f);
    withGrain.grainDst = 4;

    struct Case
    {
        const char* name;
        ModulationSlot slot;
    };

    const Case cases[] = {
        { "route depth", route (lfo1, route2Depth, 0.5f) },
        { "EQ band", eqRoute (lfo2, 7, 3, 0.9f) },
        { "FX lane", withLane },
        { "grain", withGrain },
    };

    for (const auto& c : cases)
    {
        ModulationMatrixInput input;
        // Turns the engine on so that the grain case is a route with an effect, not one that is
        // silent anyway.
        input.grainEnabledOsc1 = true;
        input.slots[0] = route (lfo2, cutoff1, 0.4f);
        input.slots[1] = c.slot;
        ModulationPlan plan;
        planModMatrix (input, plan);
        ModulationAdds adds;
        listModulationAdds (input, plan, adds);
        // Slot 0 alone would make a list of one. A count of -1 shows that a single route of
        // another kind rules out the list for the whole plan, rather than being skipped while the
        // plain routes are listed.
        EXPECT_EQ (adds.count, -1) << c.name;
    }
}
} // namespace
