/*
 * Turns the plan's FX styles, the prompt's words and the descriptor values into parameter writes
 * for delay, reverb, modulation FX, distortion, filter type, FM algorithm and modulation routes.
 * applyGrammarOverlay runs an Overlay once per writer, and the blocks go in a fixed order because
 * the filter choice depends on whether the phaser block ran. Parameters go through the shared
 * PlanGatedWriter, and the members count what landed. Along the way the report collects which
 * capabilities were requested, which were applied and which were replaced by a substitute.
 */
#include "intent/compiler/GrammarOverlay.h"

#include "engine/AudibleBand.h"

#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/ModSlotPlacement.h"

#include <map>

namespace ombrix::intent
{
namespace
{
float unit (float value)
{
    return juce::jlimit (0.0f, 1.0f, value);
}

class Overlay
{
public:
    // Keeps references to the writer, its recipe, intent and report, and to the values, so all of
    // them must outlive the object.
    Overlay (PlanGatedWriter& writerToUse, const DescriptorValues& values)
        : w (writerToUse), d (values), recipe (writerToUse.getRecipe()), intent (writerToUse.getIntent()), report (writerToUse.getReport()),
          prompt (intent.redactedPrompt.toLowerCase()), axis (recipe.variationAxis), k (d.variation),
          odd ((recipe.requestedAxis % 2) != 0)
    {
    }

    void run()
    {
        // A block is left out when its effect is suppressed or the prompt asks for less of it; for
        // the delay "echo" counts too, for the reverb "space".
        const auto& fx = recipe.plan.fxPlan;
        const auto delayOff = d.suppression.delay || promptReducesWord (intent, "delay") || promptReducesWord (intent, "echo");
        const auto reverbOff = d.suppression.reverb || promptReducesWord (intent, "reverb") || promptReducesWord (intent, "space");
        // On the FXDepth axis, a prompt that wants space but names no effect still gets a delay
        // and a reverb. Their style is then "supporting", which matches no named style below and
        // so keeps each block's default row.
        const auto spaceSupport = axis == VariationAxis::FXDepth && ! fx.explicitFxPrompt && d.spaceWanted && d.wetness > 0.35f;
        auto phaserRan = false;

        if (! delayOff && (fx.delayStyle != "none" || spaceSupport))
            delayBlock (fx.delayStyle == "none" ? juce::String ("supporting") : fx.delayStyle);

        if (! reverbOff && (fx.reverbStyle != "none" || spaceSupport))
            reverbBlock (fx.reverbStyle == "none" ? juce::String ("supporting") : fx.reverbStyle);

        // The chorus suppression covers both modulation effects, the phaser as well as the
        // ensemble.
        if (fx.modulationStyle == "phaser" && ! d.suppression.chorus)
        {
            phaserBlock();
            phaserRan = true;
        }

        if (fx.modulationStyle == "ensemble" && ! d.suppression.chorus)
            ensembleBlock();

        // Any one of these is enough: the axis, aggression above 0.58, a keyword or a phrase. A
        // request for less distortion or drive still overrules them all.
        const auto distortionAsked = axis == VariationAxis::ExperimentalEdge || d.aggression > 0.58f
                                     || holdsAny ({ "distorted", "saturated", "bitcrush", "acid" })
                                     || contains ({ "distortion", "distorted", "saturat", "bitcrush", "bit crush", "wavefold", "fuzz" });

        if (distortionAsked && ! promptReducesWord (intent, "distortion") && ! promptReducesWord (intent, "drive"))
            distortionBlock();

        filterType (phaserRan);
        fmAlgorithm();
        routesBlock();

        // The summary line appears only if something landed, so a run that changed and placed
        // nothing leaves no claim of having been applied.
        if (params > 0 || routes > 0)
            report.appliedActions.add ("R3.4 P0 grammar overlay applied: params=" + juce::String (params) + ", routes=" + juce::String (routes)
                                       + ", degradations=" + juce::String (report.degradationCount) + ", axis=" + variationAxisName (axis)
                                       + ".");
    }

private:
    bool holdsAny (std::initializer_list<const char*> words) const
    {
        for (const auto* word : words)
            if (intent.hasKeyword (word))
                return true;

        return false;
    }

    bool contains (std::initializer_list<const char*> phrases) const { return textContainsAny (prompt, phrases); }

    // Counts a parameter that already held the value as well as one that was written; skipped and
    // refused writes do not count.
    bool write (const juce::String& id, float value)
    {
        const auto ok = landed (w.write (id, value));
        params += ok ? 1 : 0;
        return ok;
    }

    // Raises a value but never lowers it: with 0.5 in the state, a request for 0.3 writes 0.5
    // again. A missing parameter reads as 0.
    void writeAtLeastCurrent (const char* id, float value)
    {
        write (id, std::max (value, w.getWrites().getState().read (id).value_or (0.0f)));
    }

    void request (const juce::String& capability) { report.requestedCapabilities.addIfNotAlreadyThere (capability); }
    void deliver (const juce::String& capability) { report.appliedCapabilities.addIfNotAlreadyThere (capability); }

    void delayBlock (const juce::String& style)
    {
        request ("delay_style:" + style);
        const auto wet = d.wetness, wd = d.width, mv = d.motion;
        const auto dub = style == "dub";

        struct Row
        {
            float sync, pingPong, time, rate, feedback, mix, spread, tone, modRate, modDepth, rhythm, character;
        };

        // This row stays for "supporting" and for any style the chain below does not name. Both
        // the time and the synced rate are written later whichever mode the row picks, so each row
        // has to fill in both.
        Row row { 1, 0, 260, 9, 0.28f, 0.14f, 0.3f, 0.52f, 0.34f, 0.06f, 0.28f, 0.28f };

        // The odd flag switches between two synced rates in several styles, so neighbouring
        // requested axes differ: dub takes 10 or 7. For "clocked" the prompt goes first: triplet
        // gives 11, then dotted 10, and only then does the flag choose 9 or 12.
        if (style == "slapback")
            row = { 0, 0, 78.0f + 14.0f * (float) k, 9, 0.12f, 0.12f, 0.12f, 0.44f, 0.34f, 0.03f, 0.08f, 0.24f };
        else if (dub)
            row = { 1, wd > 0.48f || axis == VariationAxis::FXDepth ? 1.0f : 0.0f, 260, odd ? 10.0f : 7.0f, 0.48f + 0.14f * wet,
                    0.18f + 0.08f * wet, 0.48f + 0.22f * wd, 0.28f + 0.1f * d.warmth, 0.22f, 0.11f, 0.54f, 0.72f };
        else if (style == "ping_pong")
            row = { 1, 1, 260, odd ? 6.0f : 9.0f, 0.34f + 0.14f * wet, 0.16f + 0.06f * wet, 0.82f + 0.16f * wd, 0.46f, 0.34f, 0.05f, 0.42f, 0.36f };
        else if (style == "clocked")
            row = { 1, 0, 260, contains ({ "triplet" }) ? 11.0f : contains ({ "dotted" }) ? 10.0f
                                                              : odd                       ? 9.0f
                                                                                          : 12.0f,
                    0.26f + 0.12f * wet,
                    0.14f + 0.06f * wet, 0.28f + 0.36f * wd, 0.52f, 0.34f, 0.04f, 0.68f, 0.3f };
        else if (style == "tape")
            row = { contains ({ "milliseconds", "unsynced" }) ? 0.0f : 1.0f, 0, 220.0f + 85.0f * (float) k, odd ? 7.0f : 9.0f, 0.34f + 0.12f * wet,
                    0.16f + 0.06f * wet, 0.32f + 0.22f * wd, 0.3f, 0.18f + 0.16f * mv, 0.1f + 0.06f * mv, 0.24f, 0.82f };

        // The variation index k picks one entry here and in the mix tables, so it must lie in
        // 0..3.
        constexpr float kFeedbackByK[] { -0.02f, 0.01f, 0.03f, 0.05f };
        constexpr float kMixByK[] { -0.02f, 0.0f, 0.03f, 0.01f };
        const auto feedback = row.feedback + kFeedbackByK[k];
        const auto mix = row.mix + kMixByK[k];

        write ("DELAY_SYNC", row.sync);
        write ("DELAY_TIME", row.time);
        write ("DELAY_RATE_SYNC", row.rate);
        write ("DELAY_PING_PONG", row.pingPong);
        write ("DELAY_TONE", row.tone);
        write ("DELAY_MOD_RATE", row.modRate);
        write ("DELAY_MOD_DEPTH", row.modDepth);
        write ("DELAY_RHYTHM", row.rhythm);
        write ("DELAY_CHARACTER", row.character);
        write ("DELAY_SPREAD", unit (row.spread));
        // Dub gets higher ceilings than the other styles. At wetness 1 and k 2 its mix is 0.18 +
        // 0.08 + 0.03 = 0.29 and is held at 0.28, while its feedback of 0.48 + 0.14 + 0.03 = 0.65
        // passes under 0.78.
        write ("DELAY_FEEDBACK", juce::jlimit (0.0f, dub ? 0.78f : 0.62f, feedback));
        write ("DELAY_MIX", juce::jlimit (0.04f, dub ? 0.28f : 0.26f, mix));
        deliver ("delay_style:" + style);
    }

    void reverbBlock (const juce::String& style)
    {
        request ("reverb_style:" + style);
        const auto shimmer = intent.hasKeyword ("shimmer") || contains ({ "shimmer", "octave shimmer" });
        const auto eventHorizon = contains ({ "event horizon" });
        const auto prism = contains ({ "prism" });
        const auto singularity = contains ({ "singularity" });
        const auto blackHole = contains ({ "blackhole", "black hole" });
        const auto endless = contains ({ "infinite reverb", "endless reverb", "endless tail" });
        // The infinite and endless phrases appear here as well as in the endless flag, so "endless
        // tail" both picks algorithm 3 and freezes the reverb. "black hole" alone picks the
        // algorithm without the freeze.
        const auto freeze = contains ({ "reverb freeze", "freeze reverb", "freeze tail", "tail freeze", "hold reverb", "reverb hold", "hold tail",
                                        "infinite reverb", "endless reverb", "endless tail", "blackhole freeze", "black hole freeze" });
        const auto cosmic = contains ({ "cosmic wash", "ambient cloud", "space drone" });
        const auto huge = (contains ({ "huge" }) && contains ({ "cinematic", "tail", "space" }))
                          || contains ({ "huge cinematic", "massive shimmer", "massive space" });
        const auto experimental = contains ({ "experimental reverb" }) || (contains ({ "experimental" }) && contains ({ "reverb", "space" }));
        // A long tail changes the result only together with an extreme flag or a non-zero
        // algorithm. A plain cathedral keeps its row and the caps of algorithm 0.
        const auto longTail = blackHole || endless || cosmic || huge || experimental || style == "cathedral" || style == "ambient"
                              || contains ({ "massive reverb", "huge reverb", "giant reverb", "very long tail" });
        const auto extreme = eventHorizon || prism || singularity || blackHole || endless || shimmer || cosmic || huge || experimental;

        // The highest algorithm is tested first, so a prompt with both "prism" and "singularity"
        // gets 3. The number also indexes the engine names reported below, so the two must keep
        // the same order.
        const auto algorithm = singularity || blackHole || endless || experimental ? 3 : prism || shimmer             ? 2
                                                                                     : eventHorizon || cosmic || huge ? 1
                                                                                                                      : 0;

        struct Row
        {
            float mix, size, lowDecay, character, tone, preDelay, ducking, width;
        };

        Row row { 0.14f, 0.54f, 0.44f, 0.24f, 0.5f, 18, 0.08f, 0.78f };

        if (style == "room")
            row = { 0.09f, 0.3f, 0.34f, 0.14f, 0.52f, 8, 0.08f, 0.58f };
        else if (style == "hall")
            row = { 0.18f, 0.66f, 0.48f, 0.24f, 0.48f, 30, 0.08f, 0.9f };
        else if (style == "plate")
            row = { 0.17f, 0.52f, 0.34f, 0.3f, 0.68f, 18, 0.08f, 0.84f };
        else if (style == "cathedral")
            row = { 0.24f, 0.82f, 0.54f, 0.28f, 0.42f, 58, 0.14f, 0.98f };
        else if (style == "ambient")
            row = { 0.3f, 0.86f, 0.52f, 0.36f, d.brightness > d.warmth ? 0.62f : 0.4f, 72, 0.16f, 1.0f };

        // Adjusts the row before the caps apply, so a raised value may still be cut. Shimmer on
        // the default row lifts the size from 0.54 to 0.68, and the cap for algorithm 2 then
        // brings it to 0.58.
        if (extreme)
        {
            row.size = std::max (row.size, longTail ? 0.82f : 0.68f);
            row.lowDecay += huge || cosmic ? 0.12f : 0.04f;

            // Shimmer is tested before the algorithm, so a shimmering black hole runs algorithm 3
            // with shimmer's character and tone.
            if (shimmer)
            {
                row.character = 0.58f;
                row.tone = 0.68f;
            }
            else if (algorithm == 3)
            {
                row.character = 0.56f;
            }
            else if (eventHorizon || cosmic || huge)
            {
                row.character = 0.46f;
            }
        }

        // These three sound types get at least 0.18 of ducking; a row with more would keep its
        // own.
        if (d.type == SoundType::Lead || d.type == SoundType::Pluck || d.type == SoundType::Arp)
            row.ducking = std::max (row.ducking, 0.18f);

        constexpr float kMixByK[] { -0.02f, 0.0f, 0.03f, 0.01f };
        auto mix = row.mix + 0.06f * d.wetness + kMixByK[k];
        // Ambient starts from the largest mix and has the lower ceiling: at wetness 1 and k 2 it
        // reaches 0.3 + 0.06 + 0.03 = 0.39 and is held at 0.35.
        mix = mix < 0.04f ? 0.04f : std::min (mix, style == "ambient" ? 0.35f : 0.45f);

        struct Caps
        {
            float lowDecay, character, size;
        };

        // Upper limits for the chosen algorithm; they only ever lower a row's values. These first
        // ones serve algorithm 0, where a cathedral's size of 0.82 becomes 0.8 and an ambient
        // character of 0.36 becomes 0.3.
        Caps caps { 0.55f, 0.3f, 0.8f };

        if (algorithm == 1)
            caps = longTail ? Caps { 0.66f, 0.68f, 0.88f } : Caps { 0.62f, 0.55f, 0.72f };
        else if (algorithm == 2)
            caps = longTail ? Caps { 0.6f, 0.8f, 0.78f } : Caps { 0.55f, shimmer ? 0.8f : 0.3f, 0.58f };
        else if (algorithm == 3)
            caps = longTail ? Caps { 0.58f, 0.75f, 0.92f } : Caps { 0.55f, 0.3f, 0.45f };

        // Written even though it is zero: a bypass left on in the state would keep the reverb
        // silent whatever its mix. The freeze below is likewise written as 0 to clear an earlier
        // one.
        write ("REVERB_BYPASS", 0.0f);
        write ("REVERB_ALGORITHM", (float) algorithm);
        write ("REVERB_FREEZE", freeze ? 1.0f : 0.0f);
        write ("REVERB_TONE", unit (row.tone));
        write ("REVERB_LOW_DECAY", std::min (unit (row.lowDecay), caps.lowDecay));
        write ("REVERB_CHARACTER", std::min (unit (row.character), caps.character));
        write ("REVERB_DUCKING", unit (row.ducking));
        write ("REVERB_PRE_DELAY", juce::jlimit (0.0f, 250.0f, row.preDelay));
        write ("REVERB_WIDTH", unit (row.width));
        write ("REVERB_SIZE", std::min (unit (row.size), caps.size));
        write ("REVERB_MIX", mix);

        deliver ("reverb_style:" + style);
        constexpr const char* kEngines[] { "reverb_engine:legacy", "reverb_engine:event_horizon", "reverb_engine:prism", "reverb_engine:singularity" };
        deliver (kEngines[algorithm]);

        if (freeze)
        {
            request ("reverb_freeze");
            deliver ("reverb_freeze");
        }

        // Substitutions are reported only for algorithm 0. A plate prompt that also asks for
        // shimmer runs algorithm 2 and records no degradation here.
        if (algorithm == 0)
        {
            if (style == "plate")
                recordCapabilityDegradation (report, "dedicated_plate_algorithm", "reverb_style:plate_approximation",
                                             "dedicated_plate_algorithm_unavailable",
                                             "Legacy bright plate approximation with size, width, tone and pre-delay");

            if (contains ({ "advanced reverb" }))
                recordCapabilityDegradation (report, "reverb_engine:advanced", "reverb_engine:legacy", "advanced_reverb_safety_override",
                                             "Legacy style approximation inside the R2.1 safe operating region");
        }
    }

    void phaserBlock()
    {
        request ("modulation_fx:phaser");
        write ("PHASER_RATE", juce::jlimit (0.01f, 20.0f, 0.2f + 2.2f * d.motion));
        write ("PHASER_DEPTH", unit (0.42f + 0.3f * d.motion));
        write ("PHASER_FEEDBACK", juce::jlimit (0.0f, 0.95f, 0.12f + 0.22f * d.aggression));
        write ("PHASER_CENTRE_FREQ", juce::jlimit (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, 650.0f + 2600.0f * d.brightness));
        // The mix is a floor, so a phaser already mixed louder is not turned down, while the other
        // values replace what was there. At motion 0.5 the floor is 0.24 + 0.09 = 0.33.
        writeAtLeastCurrent ("PHASER_MIX", 0.24f + 0.18f * d.motion);
        deliver ("modulation_fx:phaser");
    }

    void ensembleBlock()
    {
        request ("modulation_fx:ensemble");
        write ("CHORUS_RATE", juce::jlimit (0.25f, 1.8f, 0.34f + 0.72f * d.motion));
        write ("CHORUS_DEPTH", juce::jlimit (0.2f, 0.7f, 0.32f + 0.28f * d.width));
        // Written outright, unlike the phaser's mix, so it can also lower a louder chorus. Width
        // 0.5 gives 0.16 + 0.08 = 0.24.
        write ("CHORUS_MIX", juce::jlimit (0.12f, 0.35f, 0.16f + 0.16f * d.width));
        deliver ("modulation_fx:ensemble");
    }

    void distortionBlock()
    {
        const auto bitcrush = intent.hasKeyword ("bitcrush") || contains ({ "bitcrush", "bit crush" });
        const auto fold = contains ({ "wavefold", "fold" });
        const auto warm = intent.hasKeyword ("warm") || contains ({ "tube" }) || d.warmth > 0.58f;
        const auto edge = axis == VariationAxis::ExperimentalEdge;

        // The most specific request wins: an acid sound that is also warm gets 2, not 1, and the
        // edge axis decides only when nothing above it matched. With no match at all the algorithm
        // is 0.
        auto algorithm = 0.0f;
        if (bitcrush)
            algorithm = 4.0f;
        else if (contains ({ "rate" }) && contains ({ "reduce" }))
            algorithm = 5.0f;
        else if (fold)
            algorithm = 6.0f;
        else if (d.acid)
            algorithm = 2.0f;
        else if (warm)
            algorithm = 1.0f;
        else if (edge)
            algorithm = 3.0f;

        write ("DIST_ALGO", algorithm);
        write ("DIST_TONE", warm ? 0.42f : unit (0.5f + 0.25f * d.brightness - 0.12f * d.warmth));
        // Without a bitcrush request these three writes put the crushing values back to 16, 0 and
        // 0, so settings from the earlier state do not colour the new sound.
        write ("DIST_BITDEPTH", bitcrush ? 7.0f : 16.0f);
        write ("DIST_RATEREDUCE", bitcrush ? unit (0.26f + 0.34f * d.digital) : 0.0f);
        write ("DIST_DOWNSAMPLE", bitcrush ? unit (0.18f + 0.24f * d.aggression) : 0.0f);
        // Drive and mix are floors, so stronger settings in the state survive. At aggression 0.5
        // on the edge axis the drive floor is 4 + 8 + 4 = 16 and the mix floor 0.12 + 0.15 + 0.08
        // = 0.35.
        writeAtLeastCurrent ("DIST_DRIVE", juce::jlimit (0.0f, 36.0f, 4.0f + 16.0f * d.aggression + (edge ? 4.0f : 0.0f)));
        writeAtLeastCurrent ("DIST_MIX", unit (0.12f + 0.3f * d.aggression + (edge ? 0.08f : 0.0f)));
    }

    void filterType (bool phaserRan)
    {
        // Without one of these reasons the filter type stays as it is. A phaser or the word
        // "phase" is not a reason by itself; it only steers the choice once another condition has
        // let it through.
        if (! (axis == VariationAxis::HarmonicBody || axis == VariationAxis::ExperimentalEdge || d.acid || d.formant > 0.36f || d.metallic > 0.42f
               || contains ({ "comb", "vowel" })))
            return;

        auto type = 1.0f; // lp12
        // Words in the prompt outrank the descriptors: "comb" with an acid sound gives 7, not 0.
        // On the HarmonicBody axis warmth must exceed 0.48 to give 11; otherwise the default
        // stays.
        if (contains ({ "comb" }))
            type = 7.0f;
        else if (contains ({ "vowel" }) || intent.hasKeyword ("formant"))
            type = 6.0f;
        else if (phaserRan || contains ({ "phase" }))
            type = 10.0f;
        else if (d.acid)
            type = 0.0f;
        else if (axis == VariationAxis::HarmonicBody && d.warmth > 0.48f)
            type = 11.0f;

        write ("FILTER1_TYPE", type);
    }

    void fmAlgorithm()
    {
        // Tested first, so a prompt that asks for less FM is left alone even on the
        // ExperimentalEdge axis.
        if (promptReducesWord (intent, "fm"))
            return;

        if (! (intent.hasKeyword ("fm") || contains ({ " fm", "operator" }) || d.metallic > 0.48f || axis == VariationAxis::ExperimentalEdge))
            return;

        // Metallic passes the test above from 0.48 but picks algorithm 2 only above 0.52, so 0.5
        // by itself gives 1. The word "feedback" outranks both.
        write ("FM_ALGO", contains ({ "feedback" }) ? 6.0f : contains ({ "double carrier" }) ? 5.0f
                                                         : d.metallic > 0.52f                ? 2.0f
                                                                                             : 1.0f);
    }

    // Sets up the LFO behind a route. Routes from any source other than LFO3 and LFO4 return here
    // without a write.
    void configureRouteLfo (const ModRoutePlan& route)
    {
        if (route.source != "LFO3" && route.source != "LFO4")
            return;

        const auto lfo = route.source.toStdString();
        // Joins the source name and the part, so LFO3 and "SHAPE" give "LFO3_SHAPE".
        const auto id = [&lfo] (const char* part)
        { return juce::String (lfo) + "_" + part; };
        // The LFO runs free only when the route has a negative division and its clocking is not
        // "sync". Just the rate that belongs to the chosen mode is written; the other keeps its
        // old value.
        const auto synced = ! (route.syncDivision < 0 && route.clocking != "sync");

        write (id ("SHAPE"), (float) route.shape);
        write (id ("SYNC"), synced ? 1.0f : 0.0f);

        if (synced)
            write (id ("RATE_SYNC"), (float) route.syncDivision);
        else
            write (id ("RATE"), juce::jlimit (0.01f, 30.0f, route.rateHz));

        write (id ("BIPOLAR"), route.polarity == "bipolar" ? 1.0f : 0.0f);
        write (id ("ENVELOPE"), 0.0f);
    }

    void routesBlock()
    {
        const auto& plan = recipe.plan.modPlan;

        if (plan.routes.isEmpty())
            return;

        // Translates the plan's endpoint names into the numbers written to a modulation slot. A
        // name missing from either map makes its route be omitted and reported, so a new endpoint
        // in the plan needs an entry here.
        static const std::map<juce::String, int> kSources { { "LFO3", 3 }, { "LFO4", 4 }, { "Velocity", 13 }, { "ModEnv1", 7 } };
        static const std::map<juce::String, int> kDestinations { { "Cutoff1", 8 }, { "WT1Position", 33 }, { "Osc1Fine", 5 }, { "Warp1Amount", 37 }, { "DelayFeedback", 49 }, { "ReverbWidth", 131 }, { "NoiseLevel", 20 }, { "DelayTime", 48 }, { "Filter1Drive", 10 }, { "FMAmount", 7 } };
        const auto familyId = "mod_route_family:" + plan.routeFamily;
        request (familyId);
        auto anyWritten = false;

        for (const auto& route : plan.routes)
        {
            const auto routeId = familyId + ":" + route.role;
            request (routeId);
            const auto source = kSources.find (route.source);
            const auto destination = kDestinations.find (route.destination);

            // One unknown endpoint drops only its own route; the loop goes on with the rest of the
            // family.
            if (source == kSources.end() || destination == kDestinations.end())
            {
                recordCapabilityDegradation (report, routeId, "mod_route:omitted", "unsupported_mod_route_endpoint",
                                             "omit route and retain the other complete family routes");
                continue;
            }

            configureRouteLfo (route);
            // Scaling comes before the limit, so the edge axis cannot push a depth past it: 0.68 *
            // 1.08 = 0.734 becomes 0.7. Negative depths keep their sign.
            const auto depth = juce::jlimit (-0.7f, 0.7f, route.depth * (axis == VariationAxis::ExperimentalEdge ? 1.08f : 1.0f));

            if (placeGenesisModRoute (w, { route.preferredSlot, 1, 8, (float) source->second, (float) destination->second, depth, route.role,
                                           "R3.2 P0 MOD1-8" }))
            {
                ++routes;
                anyWritten = true;
                deliver (routeId);
            }
            else
            {
                // Also a route the gate refused in part: it is not claimed.
                recordCapabilityDegradation (report, routeId, "mod_route:preserved_current_state", "no_empty_genesis_mod_slot",
                                             "preserve existing VariationOfCurrent routes without overwrite");
            }
        }

        // The family counts as applied once at least one of its routes was placed, even if others
        // were omitted.
        if (anyWritten)
            deliver (familyId);
    }

    // The initialisers run in this declaration order. The prompt is built from intent and the axis
    // from recipe, so those references must stay above them.
    PlanGatedWriter& w;
    const DescriptorValues& d;
    const CandidateRecipe& recipe;
    const PromptIntent& intent;
    CompileReport& report;
    // Lowered once here, which is why the phrases searched for in it are written in lower case.
    const juce::String prompt;
    const VariationAxis axis;
    const int k;
    const bool odd;
    int params = 0, routes = 0;
};
} // namespace

// The two capability lists drop duplicates and skip empty names, but reasons and substitutes are
// added on each call. Their entries therefore stay paired by position, and the count, taken from
// the list's size, includes repeated degradations.
void recordCapabilityDegradation (CompileReport& report, const juce::String& requested, const juce::String& applied,
                                  const juce::String& reason, const juce::String& substitute)
{
    if (requested.isNotEmpty())
        report.requestedCapabilities.addIfNotAlreadyThere (requested);

    if (applied.isNotEmpty())
        report.appliedCapabilities.addIfNotAlreadyThere (applied);

    report.degradationReasons.add (reason);
    report.substitutePlans.add (requested + " -> " + substitute);
    report.degradationCount = report.degradationReasons.size();
    report.skippedActions.add ("Capability degradation: " + requested + "; reason=" + reason + "; substitute=" + substitute + ".");
}

void applyGrammarOverlay (PlanGatedWriter& writer, const DescriptorValues& values)
{
    // One run per writer: a second call returns without touching the tree, so the counts and
    // report lines are not doubled.
    if (writer.grammarOverlayRan)
        return;

    writer.grammarOverlayRan = true;
    // The caller's setting is saved and put back, so the bypass covers only the overlay's own
    // writes and a caller that already had it on keeps it.
    const auto previousBypass = writer.planGateBypass;
    writer.planGateBypass = true;
    Overlay (writer, values).run();
    writer.planGateBypass = previousBypass;
}
} // namespace ombrix::intent
