// Every control of the real editor writes the parameter its label names, and
// nothing else. The test opens the editor with its own children, shows each
// page in turn (the FX page with one module of every type, the arpeggiator
// with its step pads, the Forge page's Diver Uror view with an engine in both
// slots, the sample editor with a sample in both bays, the Genome page, and
// the Zovodev and KORRIN panes over the Synth page), finds every slider,
// button and combo box that shows, moves it through its own interface (a
// slider's value, a button's click, a combo box's next item, a pad's mouse
// click, a marker's mouse drag), and compares the parameters that changed
// with the row of the table below for that page and label. The table is the
// pages' own layout read off the screen: a control writes the parameter its
// caption or knob label names. A control the table does not list fails,
// naming it and the row to add; so does a row whose control is gone.
#include "processor/forge/RdnaCoordinator.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/UiSettings.h"
#include "support/ControlNames.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "support/WavetableFiles.h"
#include "ui/arp/ArpPanel.h"
#include "ui/arp/RiredaArpComponent.h"
#include "ui/editor/PageRequests.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/sampleeditor/SampleEditorBay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "ui/sampleeditor/SampleWaveformEditor.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/forge/ForgePanel.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/performance/PerformanceMacroLanes.h"
#include "ui/performance/PerformancePageLayout.h"
#include "ui/performance/PerformancePagePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <map>
#include <set>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;
using OMBRIX::Testing::furnitureOf;
using OMBRIX::Testing::labelOf;

/** One control as the table knows it: the page it shows on, its label there (with " #2", " #3" for
    a label the page repeats, in the order the page holds them), the parameters a move writes (the
    one its label names first) and, for a control the walk leaves alone, why. */
struct ControlRow
{
    const char* page;
    const char* label;
    std::vector<const char*> writes;
    const char* notMovedBecause = nullptr;
};

// clang-format off
const ControlRow kControls[] = {
    // The header's buttons lead elsewhere or open windows; the walk leaves them alone.
    { "Header", "FORGE", {}, "a page button" },
    { "Header", "SYNTH", {}, "a page button" },
    { "Header", "SAMPLE", {}, "a page button" },
    { "Header", "FILTER", {}, "a page button" },
    { "Header", "MATRIX", {}, "a page button" },
    { "Header", "ARP", {}, "a page button" },
    { "Header", "FX", {}, "a page button" },
    { "Header", "GLOBAL", {}, "a page button" },
    { "Header", "Undo", {}, "steps the undo history" },
    { "Header", "Redo", {}, "steps the undo history" },
    { "Header", "Help Mode", {}, "turns help mode on" },
    { "Header", "Main Menu", {}, "opens the main menu" },
    { "Header", "Open Genome", {}, "opens a panel" },
    { "Header", "Open Zovodev", {}, "opens a panel" },
    { "Header", "Click: Arm Note DNA WRITE | Double-click: Open Full Panel | Right-click: Menu", {}, "arms Note DNA writing" },
    { "Header", "Open KORRIN: generate samples into OSC A and B", {}, "opens a panel" },
    { "Header", "Init", {}, "opens the preset browser" },
    { "Header", "<", {}, "loads another preset" },
    { "Header", ">", {}, "loads another preset" },
    { "Header", "SAVE", {}, "opens the Save Preset dialog" },
    { "Header", "DELETE", {}, "asks to delete the preset" },

    // Master strip
    { "Master strip", "MASTER", { "MASTER_LEVEL" } },
    { "Master strip", "MASTER #2", {} },
    { "Master strip", "Toggle Shield", {} },

    // Synth
    { "Synth", "VA", { "OSC1_ENGINE_TYPE" } },
    { "Synth", "WT", { "OSC1_ENGINE_TYPE" } },
    { "Synth", "FORGE", { "OSC1_ENGINE_TYPE", "osc1_forge_mode" } },
    { "Synth", "SMP", { "OSC1_ENGINE_TYPE" } },
    { "Synth", "OR", {} },
    { "Synth", "Osc1 WT Position", { "OSC1_WT_POSITION" } },
    { "Synth", "Select Wavetable", { "OSC1_WT_TABLE" } },
    { "Synth", "Unison", { "OSC1_UNISON_MODE" } },
    { "Synth", "Voices", { "OSC1_UNISON_VOICES" } },
    { "Synth", "Osc1 Semi", { "OSC1_SEMITONE" } },
    { "Synth", "Osc1 Fine", { "OSC1_FINE" } },
    { "Synth", "Osc1 Level", { "OSC1_LEVEL" } },
    { "Synth", "Osc1 Detune", { "OSC1_UNISON_DETUNE" } },
    { "Synth", "Osc1 Spread", { "OSC1_UNISON_SPREAD" } },
    { "Synth", "Osc1 Blend", { "OSC1_UNISON_BLEND" } },
    { "Synth", "Osc1 Drift", { "OSC1_UNISON_DRIFT" } },
    { "Synth", "Toggle Knob Labels", {} },
    { "Synth", "VA #2", { "OSC2_ENGINE_TYPE" } },
    { "Synth", "WT #2", { "OSC2_ENGINE_TYPE" } },
    { "Synth", "FORGE #2", { "OSC2_ENGINE_TYPE", "osc2_forge_mode" } },
    { "Synth", "SMP #2", { "OSC2_ENGINE_TYPE" } },
    { "Synth", "OR #2", {} },
    { "Synth", "Osc2 WT Position", { "OSC2_WT_POSITION" } },
    { "Synth", "Select Wavetable #2", { "OSC2_WT_TABLE" } },
    { "Synth", "Unison #2", { "OSC2_UNISON_MODE" } },
    { "Synth", "Voices #2", { "OSC2_UNISON_VOICES" } },
    { "Synth", "Osc2 Semi", { "OSC2_SEMITONE" } },
    { "Synth", "Osc2 Fine", { "OSC2_FINE" } },
    { "Synth", "Osc2 Level", { "OSC2_LEVEL" } },
    { "Synth", "Osc2 Detune", { "OSC2_UNISON_DETUNE" } },
    { "Synth", "Osc2 Spread", { "OSC2_UNISON_SPREAD" } },
    { "Synth", "Osc2 Blend", { "OSC2_UNISON_BLEND" } },
    { "Synth", "Osc2 Drift", { "OSC2_UNISON_DRIFT" } },
    { "Synth", "Toggle Knob Labels #2", {} },
    { "Synth", "Delta Ratio", { "DELTA_RATIO" } },
    { "Synth", "Delta Amount", { "DELTA_AMOUNT" } },
    { "Synth", "Delta Feedback", { "DELTA_FEEDBACK" } },
    { "Synth", "Wave", { "DELTA_WAVE" } },
    { "Synth", "FM A->B: Main FM/PM Depth", { "FM_DEPTH_A_B" } },
    { "Synth", "FM B->A: Cross-Feedback Depth", { "FM_DEPTH_B_A" } },
    { "Synth", "Delta->A: Modulator Injection to A", { "FM_DEPTH_D_A" } },
    { "Synth", "Delta->B: Modulator Injection to B", { "FM_DEPTH_D_B" } },
    { "Synth", "Select the sync algorithm", { "OSC_SYNC", "SYNC_MODE" } },
    { "Synth", "Amount", { "SYNC_AMOUNT" } },
    { "Synth", "Delta", { "DELTA_LEVEL" } },
    { "Synth", "Osc Mix", { "MIX" } },
    { "Synth", "Pan", { "PAN" } },
    { "Synth", "Cutoff", { "FILTER1_CUTOFF" } },
    { "Synth", "Resonance", { "FILTER1_RESONANCE" } },
    { "Synth", "Drive", { "FILTER1_DRIVE" } },
    { "Synth", "Env", { "FILTER1_ENV_AMOUNT" } },
    { "Synth", "Key", { "KEYTRACK" } },
    { "Synth", "Char", { "FILTER1_CHARACTER" } },
    { "Synth", "LP24 Ladder", { "FILTER1_TYPE" } },
    { "Synth", "Cutoff #2", { "FILTER2_CUTOFF" } },
    { "Synth", "Resonance #2", { "FILTER2_RESONANCE" } },
    { "Synth", "Drive #2", { "FILTER2_DRIVE" } },
    { "Synth", "Env #2", { "FILTER2_ENV_AMOUNT" } },
    { "Synth", "Key #2", { "KEYTRACK" } },
    { "Synth", "Char #2", { "FILTER2_CHARACTER" } },
    { "Synth", "LP24 Ladder #2", { "FILTER2_TYPE" } },
    { "Synth", "Filter routing: Ser = Serial, Par = Parallel", { "FILTER_ROUTING" } },
    { "Synth", "Filter Balance", { "FILTER_BALANCE" } },
    { "Synth", "LINK", { "FILTER_LINK" } },
    { "Synth", "Show/Hide Filter Labels", {} },
    { "Synth", "🔒", {} },
    { "Synth", "Time", { "AMP_MSEG_TIME" } },
    { "Synth", "Release: the time the drawn shape takes to fall to silence after the key is released", { "AMP_MSEG_RELEASE_TIME" } },
    { "Synth", "Loop: repeat the drawn shape while the key is down", { "AMP_MSEG_LOOP_ENABLE" } },
    { "Synth", "D", { "AMP_MODE_SWITCH" } },
    { "Synth", "M", { "AMP_MODE_SWITCH" } },
    { "Synth", "v", {} },
    { "Synth", "L", {} },
    { "Synth", "🔒 #2", {} },
    { "Synth", "Time #2", { "FILTER_MSEG_TIME" } },
    { "Synth", "Release: the time the drawn shape takes to fall to silence after the key is released #2", { "FILTER_MSEG_RELEASE_TIME" } },
    { "Synth", "Loop: repeat the drawn shape while the key is down #2", { "FILTER_MSEG_LOOP_ENABLE" } },
    { "Synth", "MSEG Mode", { "FILTER_MSEG_PLAY_MODE" } },
    { "Synth", "D #2", { "FILTER_MODE_SWITCH" } },
    { "Synth", "M #2", { "FILTER_MODE_SWITCH" } },
    { "Synth", "v #2", {} },
    { "Synth", "L #2", {} },
    { "Synth", "LFO 1: select the LFO waveform shape", { "LFO1_SHAPE" } },
    { "Synth", "Rate", { "LFO1_RATE" } },
    { "Synth", "SYNC", { "LFO1_SYNC" } },
    { "Synth", "ENV", { "LFO1_ENVELOPE" } },
    { "Synth", "BIP", { "LFO1_BIPOLAR" } },
    { "Synth", "LFO 2: select the LFO waveform shape", { "LFO2_SHAPE" } },
    { "Synth", "Rate #2", { "LFO2_RATE" } },
    { "Synth", "SYNC #2", { "LFO2_SYNC" } },
    { "Synth", "ENV #2", { "LFO2_ENVELOPE" } },
    { "Synth", "BIP #2", { "LFO2_BIPOLAR" } },
    { "Synth", "Warp Amount", { "OSC1_WARP_AMOUNT" } },
    { "Synth", "Warp mode: how the wave is bent", { "OSC1_WARP_MODE" } },
    { "Synth", "Audition", {} },
    { "Synth", "HQ", { "GLOBAL_WT_QUALITY" } },
    { "Synth", "Flip", {} },
    { "Synth", "Warp Amount #2", { "OSC2_WARP_AMOUNT" } },
    { "Synth", "Warp mode: how the wave is bent #2", { "OSC2_WARP_MODE" } },
    { "Synth", "Audition #2", {} },
    { "Synth", "HQ #2", { "GLOBAL_WT_QUALITY" } },
    { "Synth", "Flip #2", {} },
    { "Synth", "Dly", { "MOD1_DELAY" } },
    { "Synth", "Atk", { "MOD1_ATTACK" } },
    { "Synth", "Hld", { "MOD1_HOLD" } },
    { "Synth", "Dec", { "MOD1_DECAY" } },
    { "Synth", "Sus", { "MOD1_SUSTAIN" } },
    { "Synth", "Rel", { "MOD1_RELEASE" } },
    { "Synth", "Crv", { "MOD1_CURVE" } },
    { "Synth", "Dly #2", { "MOD2_DELAY" } },
    { "Synth", "Atk #2", { "MOD2_ATTACK" } },
    { "Synth", "Hld #2", { "MOD2_HOLD" } },
    { "Synth", "Dec #2", { "MOD2_DECAY" } },
    { "Synth", "Sus #2", { "MOD2_SUSTAIN" } },
    { "Synth", "Rel #2", { "MOD2_RELEASE" } },
    { "Synth", "Crv #2", { "MOD2_CURVE" } },
    { "Synth", "Mutation Amount is a generation/rebake control, not a live modulation target", { "OSC1_MUTATE_AMOUNT" } },
    { "Synth", "Mutate mode: how the wave is reshaped when it is generated", { "OSC1_MUTATE_MODE" } },
    { "Synth", "Reforge", {} },
    { "Synth", "AUTO", {} },
    { "Synth", "DNA", { "OSC1_DNAFLUX_ENABLE" } },
    { "Synth", "Mutation Amount is a generation/rebake control, not a live modulation target #2", { "OSC2_MUTATE_AMOUNT" } },
    { "Synth", "Mutate mode: how the wave is reshaped when it is generated #2", { "OSC2_MUTATE_MODE" } },
    { "Synth", "Reforge #2", {} },
    { "Synth", "AUTO #2", {} },
    { "Synth", "DNA #2", { "OSC2_DNAFLUX_ENABLE" } },
    { "Synth", "Time #3", { "MOD1_MSEG_TIME" } },
    { "Synth", "Rel #3", { "MOD1_MSEG_RELEASE_TIME" } },
    { "Synth", "MSEG Mode #2", { "MOD1_MSEG_PLAY_MODE" } },
    { "Synth", "Time #4", { "MOD2_MSEG_TIME" } },
    { "Synth", "Rel #4", { "MOD2_MSEG_RELEASE_TIME" } },
    { "Synth", "Select Base Waveform", { "OSC1_WAVE" } },
    { "Synth", "Osc1 PW", { "OSC1_PW" } },
    { "Synth", "Select Base Waveform #2", { "OSC2_WAVE" } },
    { "Synth", "Osc2 PW", { "OSC2_PW" } },
    { "Synth", "Osc1 Sample Start", { "OSC1_SAMPLE_START" } },
    { "Synth", "Load or manage sample slot", {} },
    { "Synth", "Osc2 Sample Start", { "OSC2_SAMPLE_START" } },
    { "Synth", "Load or manage sample slot #2", {} },
    { "Synth", "Osc1 Grain Position", { "OSC1_GRAIN_POSITION" } },
    { "Synth", "Osc2 Grain Position", { "OSC2_GRAIN_POSITION" } },
    { "Synth", "LFO 1: tempo-synced rate division used when SYNC is enabled", { "LFO1_RATE_SYNC" } },
    { "Synth", "LFO 2: tempo-synced rate division used when SYNC is enabled", { "LFO2_RATE_SYNC" } },
    { "Synth", "Load User Wavetable", {}, "opens a file chooser" },
    { "Synth", "Load User Wavetable #2", {}, "opens a file chooser" },
    { "Sample editor", "SAMPLER", {}, "closes the sampler page" },
    { "Sample editor", "X", {}, "closes the sampler page" },

    // Sample editor
    { "Sample editor", "OSC A", {} },
    { "Sample editor", "OSC B", {} },
    { "Sample editor", "SNAP ZERO", {} },
    { "Sample editor", "FIT", {} },
    { "Sample editor", "LOAD", {}, "opens a file chooser" },
    { "Sample editor", "REPLACE", {}, "opens a file chooser" },
    { "Sample editor", "LOAD #2", {}, "opens a file chooser" },
    { "Sample editor", "REPLACE #2", {}, "opens a file chooser" },
    { "Sample editor", "Close advanced dock", {}, "folds the dock to its narrow face" },
    // The KORRIN dock's make switch chooses what the generator makes: the session's, not a parameter.
    { "Sample editor", "Sound effect", {} },
    { "Sample editor", "Instrument", {} },
    { "Sample editor", "Music", {} },
    // The engine switch writes Forge mode, the engine and ZEROZIZODA; those already as asked stay unwritten.
    { "Sample editor", "CLASSIC", { "OSC1_ENGINE_TYPE" } },
    { "Sample editor", "GRAIN", { "OSC1_ENGINE_TYPE", "OSC1_ZEROZIZODA_ENABLE" } },
    { "Sample editor", "CLASSIC #2", { "OSC2_ENGINE_TYPE" } },
    { "Sample editor", "GRAIN #2", { "OSC2_ENGINE_TYPE", "OSC2_ZEROZIZODA_ENABLE" } },
    // The markers of each bay's waveform, each dragged onto the marker it keeps its gap from.
    { "Sample editor", "OSC A Start marker", { "OSC1_SAMPLE_START" } },
    { "Sample editor", "OSC A End marker", { "OSC1_SAMPLE_END" } },
    { "Sample editor", "OSC A Loop Start marker", { "OSC1_SAMPLE_LOOP_START" } },
    { "Sample editor", "OSC A Loop End marker", { "OSC1_SAMPLE_LOOP_END" } },
    { "Sample editor", "OSC B Start marker", { "OSC2_SAMPLE_START" } },
    { "Sample editor", "OSC B End marker", { "OSC2_SAMPLE_END" } },
    { "Sample editor", "OSC B Loop Start marker", { "OSC2_SAMPLE_LOOP_START" } },
    { "Sample editor", "OSC B Loop End marker", { "OSC2_SAMPLE_LOOP_END" } },

    // Keyboard
    { "Keyboard", "Glide", { "GLIDE_TIME" } },

    // Filter
    { "Filter", "Show/Hide Filter Labels", {} },
    { "Filter", "Filter A Cutoff", { "FILTER1_CUTOFF" } },
    { "Filter", "Filter A Resonance", { "FILTER1_RESONANCE" } },
    { "Filter", "Filter A Drive", { "FILTER1_DRIVE" } },
    { "Filter", "Filter B Cutoff", { "FILTER2_CUTOFF" } },
    { "Filter", "Filter B Resonance", { "FILTER2_RESONANCE" } },
    { "Filter", "Filter B Drive", { "FILTER2_DRIVE" } },
    { "Filter", "Filter Routing Balance", { "FILTER_BALANCE" } },
    { "Filter", "unlabelled slider", { "FILTER1_ENV_AMOUNT" } },
    { "Filter", "unlabelled slider #2", { "FILTER2_ENV_AMOUNT" } },
    { "Filter", "unlabelled slider #3", { "KEYTRACK" } },
    { "Filter", "SERIAL", {} },
    { "Filter", "PARALLEL", { "FILTER_ROUTING" } },
    { "Filter", "Close", {} },

    // Matrix
    { "Matrix", "+ ROUTE", {} },
    { "Matrix", "Off", { "MOD1_SRC" } },
    { "Matrix", "Off #2", { "MOD1_DST" } },
    { "Matrix", "Opt", {} },

    // Arpeggiator
    { "Arpeggiator", "ARP ON", { "ARP_ON" } },
    { "Arpeggiator", "Mode", { "ARP_MODE" } },
    { "Arpeggiator", "Octaves", { "ARP_OCTAVES" } },
    { "Arpeggiator", "Rate", { "ARP_RATE_SYNC" } },
    { "Arpeggiator", "Gate", { "ARP_GATE" } },
    { "Arpeggiator", "Swing", { "ARP_SWING" } },
    { "Arpeggiator", "Colors", {} },
    { "Arpeggiator", "Visualizer", {} },
    { "Arpeggiator", "RND", { "ARP_STEP_*", "ARP_VEL_*", "ARP_GATE_*" } }, // a random pattern: some of the steps' on, velocity and gate
    { "Arpeggiator", "HUM", { "arpStepHTiming_*", "arpStepHVel_*" } },
    { "Arpeggiator", "CLR", { "ARP_STEP_*", "ARP_VEL_*" } },
    { "Arpeggiator", "Step 1 pad", { "ARP_STEP_1" } },
    { "Arpeggiator", "Step 2 pad", { "ARP_STEP_2" } },
    { "Arpeggiator", "Step 3 pad", { "ARP_STEP_3" } },
    { "Arpeggiator", "Step 4 pad", { "ARP_STEP_4" } },
    { "Arpeggiator", "Step 5 pad", { "ARP_STEP_5" } },
    { "Arpeggiator", "Step 6 pad", { "ARP_STEP_6" } },
    { "Arpeggiator", "Step 7 pad", { "ARP_STEP_7" } },
    { "Arpeggiator", "Step 8 pad", { "ARP_STEP_8" } },
    { "Arpeggiator", "Step 9 pad", { "ARP_STEP_9" } },
    { "Arpeggiator", "Step 10 pad", { "ARP_STEP_10" } },
    { "Arpeggiator", "Step 11 pad", { "ARP_STEP_11" } },
    { "Arpeggiator", "Step 12 pad", { "ARP_STEP_12" } },
    { "Arpeggiator", "Step 13 pad", { "ARP_STEP_13" } },
    { "Arpeggiator", "Step 14 pad", { "ARP_STEP_14" } },
    { "Arpeggiator", "Step 15 pad", { "ARP_STEP_15" } },
    { "Arpeggiator", "Step 16 pad", { "ARP_STEP_16" } },

    // FX
    { "FX", "B", {} },
    { "FX", "Distortion type", { "vavavovuz_0_dist_algo" } },
    { "FX", "Distortion 1 · Drive", { "vavavovuz_0_dist_drive" } },
    { "FX", "Distortion 1 · Tone", { "vavavovuz_0_dist_tone" } },
    { "FX", "Distortion 1 · Mix", { "vavavovuz_0_dist_mix" } },
    { "FX", "B #2", {} },
    { "FX", "EQ 1 · Low Gain", { "vavavovuz_1_eq_low_gain" } },
    { "FX", "EQ 1 · Mid Gain", { "vavavovuz_1_eq_mid_gain" } },
    { "FX", "EQ 1 · High Gain", { "vavavovuz_1_eq_high_gain" } },
    { "FX", "B #3", {} },
    { "FX", "Delay 1 · Time", { "vavavovuz_2_delay_time" } },
    { "FX", "Delay 1 · Feedback", { "vavavovuz_2_delay_feedback" } },
    { "FX", "Delay 1 · Mix", { "vavavovuz_2_delay_mix" } },
    { "FX", "B #4", {} },
    { "FX", "Reverb 1 · Size", { "vavavovuz_3_reverb_size" } },
    { "FX", "Reverb 1 · Tone", { "vavavovuz_3_reverb_tone" } },
    { "FX", "Reverb 1 · Mix", { "vavavovuz_3_reverb_mix" } },
    { "FX", "B #5", {} },
    { "FX", "Mode", {} },
    { "FX", "Chorus 1 · Rate", { "vavavovuz_4_chorus_rate" } },
    { "FX", "Chorus 1 · Depth", { "vavavovuz_4_chorus_depth" } },
    { "FX", "Chorus 1 · Mix", { "vavavovuz_4_chorus_mix" } },
    { "FX", "B #6", {} },
    { "FX", "Mode #2", {} },
    { "FX", "Phaser 1 · Rate", { "vavavovuz_5_phaser_rate" } },
    { "FX", "Phaser 1 · Depth", { "vavavovuz_5_phaser_depth" } },
    { "FX", "Phaser 1 · Mix", { "vavavovuz_5_phaser_mix" } },
    { "FX", "B #7", {} },
    { "FX", "Parallax 1 · WIDTH", { "vavavovuz_6_parallax_width" } },
    { "FX", "Parallax 1 · DEPTH", { "vavavovuz_6_parallax_depth" } },
    { "FX", "Parallax 1 · MIX", { "vavavovuz_6_parallax_mix" } },
    { "FX", "B #8", {} },
    { "FX", "Fracture 1 · Rate", { "vavavovuz_7_fracture_rate" } },
    { "FX", "Fracture 1 · Slice", { "vavavovuz_7_fracture_slice" } },
    { "FX", "Fracture 1 · Mix", { "vavavovuz_7_fracture_mix" } },
    // ...and what each shows when focused
    { "FX", "EQ 1 · Mid Freq", { "vavavovuz_1_eq_mid_freq" } },
    { "FX", "EQ 1 · Mid Q", { "vavavovuz_1_eq_mid_q" } },
    { "FX", "Delay 1 · Tone", { "vavavovuz_2_delay_tone" } },
    { "FX", "Delay 1 · Rhythm", { "vavavovuz_2_delay_rhythm" } },
    { "FX", "Delay 1 · Spread", { "vavavovuz_2_delay_spread" } },
    { "FX", "Delay 1 · Character", { "vavavovuz_2_delay_character" } },
    { "FX", "MOD RT", { "vavavovuz_2_delay_mod_rate" } },
    { "FX", "MOD DP", { "vavavovuz_2_delay_mod_depth" } },
    { "FX", "Sync", { "vavavovuz_2_delay_sync" } },
    { "FX", "Ping-Pong", { "vavavovuz_2_delay_ping_pong" } },
    { "FX", "Reverb 1 · Pre Delay", { "vavavovuz_3_reverb_pre_delay" } },
    { "FX", "Reverb 1 · Width", { "vavavovuz_3_reverb_width" } },
    { "FX", "Reverb 1 · Low Decay", { "vavavovuz_3_reverb_low_decay" } },
    { "FX", "Reverb 1 · Character", { "vavavovuz_3_reverb_character" } },
    { "FX", "Legacy", { "vavavovuz_3_reverb_algorithm" } },
    { "FX", "∞", { "vavavovuz_3_reverb_freeze" } },
    { "FX", "Chorus 1 · Feedback", { "vavavovuz_4_chorus_feedback" } },
    { "FX", "Chorus 1 · Delay", { "vavavovuz_4_chorus_centre_delay" } },
    { "FX", "Phaser 1 · Feedback", { "vavavovuz_5_phaser_feedback" } },
    { "FX", "Phaser 1 · Centre", { "vavavovuz_5_phaser_centre_freq" } },
    { "FX", "Parallax 1 · BLOOM", { "vavavovuz_6_parallax_bloom" } },
    { "FX", "Parallax 1 · AIR", { "vavavovuz_6_parallax_air" } },
    { "FX", "Parallax 1 · SKEW", { "vavavovuz_6_parallax_skew" } },
    { "FX", "Parallax 1 · CENTER LOCK", { "vavavovuz_6_parallax_center_lock" } },
    { "FX", "Parallax 1 · PRECEDENCE", { "vavavovuz_6_parallax_precedence" } },
    { "FX", "Parallax 1 · ANCHOR", { "vavavovuz_6_parallax_anchor" } },
    { "FX", "Fracture 1 · Gate", { "vavavovuz_7_fracture_gate" } },
    { "FX", "Fracture 1 · Chance", { "vavavovuz_7_fracture_chance" } },
    { "FX", "Fracture 1 · Swing", { "vavavovuz_7_fracture_swing" } },
    { "FX", "Fracture 1 · Jitter", { "vavavovuz_7_fracture_jitter" } },
    { "FX", "Fracture 1 · Reverse", { "vavavovuz_7_fracture_reverse" } },
    { "FX", "Fracture 1 · Spread", { "vavavovuz_7_fracture_spread" } },
    { "FX", "SYNC", { "vavavovuz_7_fracture_sync" } },
    { "FX", "REPEAT", { "vavavovuz_7_fracture_repeat" } },
    { "FX", "TT", {} },
    { "FX", "TT #2", {} },
    { "FX", "Prism 1 · Focus", { "vavavovuz_0_prism_focus" } },
    { "FX", "Prism 1 · Warp", { "vavavovuz_0_prism_warp" } },
    { "FX", "Prism 1 · Mix", { "vavavovuz_0_prism_mix" } },
    { "FX", "B #9", {} },
    { "FX", "Dynamics 1 / THRESH", { "vavavovuz_1_dyn_threshold" } },
    { "FX", "Dynamics 1 / AMOUNT", { "vavavovuz_1_dyn_amount" } },
    { "FX", "Dynamics 1 / MIX", { "vavavovuz_1_dyn_mix" } },
    // ...and what they show when focused
    { "FX", "Prism 1 · Span", { "vavavovuz_0_prism_span" } },
    { "FX", "Prism 1 · Diffuse", { "vavavovuz_0_prism_diffuse" } },
    { "FX", "Prism 1 · Memory", { "vavavovuz_0_prism_memory" } },
    { "FX", "Prism 1 · Tilt", { "vavavovuz_0_prism_tilt" } },
    { "FX", "Prism 1 · Split", { "vavavovuz_0_prism_split" } },
    { "FX", "AUTO MAKEUP", { "vavavovuz_1_dyn_auto_makeup" } },
    { "FX", "Dynamics 1 / DRIVE", { "vavavovuz_1_dyn_drive" } },
    { "FX", "Dynamics 1 / RATIO", { "vavavovuz_1_dyn_ratio" } },
    { "FX", "Dynamics 1 / ATTACK", { "vavavovuz_1_dyn_attack" } },
    { "FX", "Dynamics 1 / RELEASE", { "vavavovuz_1_dyn_release" } },
    { "FX", "Dynamics 1 / OUTPUT", { "vavavovuz_1_dyn_output" } },
    { "FX", "Dynamics 1 / KNEE", { "vavavovuz_1_dyn_knee" } },
    { "FX", "Dynamics 1 / SC HPF", { "vavavovuz_1_dyn_sc_hpf" } },
    { "FX", "Dynamics 1 / CEILING", { "vavavovuz_1_dyn_ceiling" } },
    { "FX", "Dynamics 1 / MAKEUP", { "vavavovuz_1_dyn_makeup" } },
    { "FX", "B #10", {} },
    { "FX", "B1", {} },
    { "FX", "Low Shelf", { "vavavovuz_2_oeq_b1_type" } },
    { "FX", "OMBRIX EQ / B1 / FREQ", { "vavavovuz_2_oeq_b1_freq" } },
    { "FX", "OMBRIX EQ / B1 / Q", { "vavavovuz_2_oeq_b1_q" } },
    { "FX", "OMBRIX EQ / B1 / GAIN", { "vavavovuz_2_oeq_b1_gain" } },
    { "FX", "ON", { "vavavovuz_2_oeq_b1_on" } },
    { "FX", "B2", {} },
    { "FX", "B3", {} },
    { "FX", "B4", {} },
    { "FX", "B5", {} },
    { "FX", "B6", {} },
    { "FX", "<", {} },
    { "FX", ">", {} },
    { "FX", "ON #2", {} },
    { "FX", "OFF", {} },
    { "FX", "Notch", { "vavavovuz_2_oeq_b6_type" } },
    { "FX", "OMBRIX EQ / B6 / FREQ", { "vavavovuz_2_oeq_b6_freq" } },
    { "FX", "OMBRIX EQ / B6 / Q", { "vavavovuz_2_oeq_b6_q" } },
    { "FX", "B #11", {} },
    { "FX", "ON #3", { "vavavovuz_2_oeq_b6_on" } },
    { "FX", "STEREO", {} },
    { "FX", "MID", { "vavavovuz_2_oeq_mode" } },
    { "FX", "SIDE", { "vavavovuz_2_oeq_mode" } },
    { "FX", "OMBRIX EQ / OUTPUT", { "vavavovuz_2_oeq_output" } },
    { "FX", "ON #4", {} },
    { "FX", "OPEN MATRIX", {}, "a page button" },
    { "FX", "F", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X", {}, "removes its module" },
    { "FX", "F #2", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X #2", {}, "removes its module" },
    { "FX", "F #3", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X #3", {}, "removes its module" },
    { "FX", "F #4", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X #4", {}, "removes its module" },
    { "FX", "F #5", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X #5", {}, "removes its module" },
    { "FX", "F #6", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X #6", {}, "removes its module" },
    { "FX", "F #7", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X #7", {}, "removes its module" },
    { "FX", "F #8", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X #8", {}, "removes its module" },
    { "FX", "F #9", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X #9", {}, "removes its module" },
    { "FX", "F #10", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X #10", {}, "removes its module" },
    { "FX", "F #11", {}, "focuses its slot; the walk focuses every slot itself" },
    { "FX", "X #11", {}, "removes its module" },

    // Global
    { "Global", "Oversampling: the voices run at 1x (Off), 2x (High) or 4x (Ultra) the host's sample rate", { "OVERSAMPLING" } },
    { "Global", "LFO 1: select the LFO waveform shape", { "LFO1_SHAPE" } },
    { "Global", "Rate", { "LFO1_RATE" } },
    { "Global", "SYNC", { "LFO1_SYNC" } },
    { "Global", "Env", { "LFO1_ENVELOPE" } },
    { "Global", "Bipolar", { "LFO1_BIPOLAR" } },
    { "Global", "LFO 2: select the LFO waveform shape", { "LFO2_SHAPE" } },
    { "Global", "Rate #2", { "LFO2_RATE" } },
    { "Global", "SYNC #2", { "LFO2_SYNC" } },
    { "Global", "Env #2", { "LFO2_ENVELOPE" } },
    { "Global", "Bipolar #2", { "LFO2_BIPOLAR" } },
    { "Global", "LFO 3: select the LFO waveform shape", { "LFO3_SHAPE" } },
    { "Global", "Rate #3", { "LFO3_RATE" } },
    { "Global", "SYNC #3", { "LFO3_SYNC" } },
    { "Global", "Env #3", { "LFO3_ENVELOPE" } },
    { "Global", "Bipolar #3", { "LFO3_BIPOLAR" } },
    { "Global", "LFO 4: select the LFO waveform shape", { "LFO4_SHAPE" } },
    { "Global", "Rate #4", { "LFO4_RATE" } },
    { "Global", "SYNC #4", { "LFO4_SYNC" } },
    { "Global", "Env #4", { "LFO4_ENVELOPE" } },
    { "Global", "Bipolar #4", { "LFO4_BIPOLAR" } },
    { "Global", "LFO 1: tempo-synced rate division used when SYNC is enabled", { "LFO1_RATE_SYNC" } },
    { "Global", "LFO 2: tempo-synced rate division used when SYNC is enabled", { "LFO2_RATE_SYNC" } },
    { "Global", "LFO 3: tempo-synced rate division used when SYNC is enabled", { "LFO3_RATE_SYNC" } },
    { "Global", "LFO 4: tempo-synced rate division used when SYNC is enabled", { "LFO4_RATE_SYNC" } },
    { "Forge", "Choose the base algorithm for this Parent from the Recipe Book", {} },
    { "Forge", "Choose the base algorithm for this Parent from the Recipe Book #2", {} },
    { "Forge", "Choose the base algorithm for this Parent from the Recipe Book #3", {} },
    { "Forge", "Choose the base algorithm for this Parent from the Recipe Book #4", {} },
    { "Forge", "MUTATE ALL", {} },
    { "Forge", "Controls the intensity of the MUTATE function, from subtle to extreme", {} },
    { "Forge", "SAVE", {} },
    { "Forge", "LOAD", {} },
    { "Forge", "EXPORT", {} },
    { "Forge", "SAVE TO LIBRARY", {} },
    // The visualiser slot's view toggle, the file chooser SAVE opens over the page, and the DNA inspector's rows (the
    // first parent's recipe, the Harmonic Manifold Engine): the recipe's own values, no host parameter.
    { "Forge", "Forge ATLAS visualizer toggle", {} },
    { "Forge", "path", {} },
    { "Forge", "Cancel", {} },
    { "Forge", "HME Fundamental", {} },
    { "Forge", "HME Density", {} },
    { "Forge", "HME Base Curvature", {} },
    { "Forge", "HME Curvature Motion", {} },
    { "Forge", "HME Spread Base", {} },
    { "Forge", "HME Spread Motion", {} },
    { "Forge", "HME Spread Curve", {} },
    { "Forge", "HME Cluster Base", {} },
    { "Forge", "HME Cluster Motion", {} },
    { "Forge", "HME Body", {} },
    { "Forge", "HME Brightness", {} },
    { "Forge", "HME Odd/Even", {} },
    { "Forge", "HME Envelope Shape", {} },
    { "Forge", "HME Norm Mode", {} },
    { "Forge", "Forge Finish: controls the final refinement applied to the blended Forge result", {} },
    { "Forge", "OSC 1", {} },
    { "Forge", "OSC 2", {} },
    { "Forge", "LAST PUCK", {} },
    { "Forge", "LAST EDIT", {} },
    { "Forge", "SEND TO LIVE OSCILLATOR", {} },
    { "Forge", "RESET", {} },

    // The Forge page's Diver Uror view, the Harmonic Manifold engine in both slots. Slot A's controls come
    // first; slot B's read the same labels, each the second of its name.
    { "Forge LIVE", "LIVE", {}, "takes the oscillator off its engine, whose controls the walk moves" },
    { "Forge LIVE", "Harmonic Manifold", {}, "chooses another engine, whose controls would replace the ones walked" },
    { "Forge LIVE", "WAVE", {} },
    { "Forge LIVE", "TERRAIN", {} },
    { "Forge LIVE", "ATLAS", {} },
    { "Forge LIVE", "LIVE #2", {}, "takes the oscillator off its engine, whose controls the walk moves" },
    { "Forge LIVE", "Harmonic Manifold #2", {}, "chooses another engine, whose controls would replace the ones walked" },
    { "Forge LIVE", "WAVE #2", {} },
    { "Forge LIVE", "TERRAIN #2", {} },
    { "Forge LIVE", "ATLAS #2", {} },
    { "Forge LIVE", "OPEN MATRIX", {}, "a page button" },
    { "Forge LIVE", "GEOMETRY", {}, "shows its group of the deep bank; the walk shows each in turn" },
    { "Forge LIVE", "TIMBRE", {}, "shows its group of the deep bank; the walk shows each in turn" },
    { "Forge LIVE", "STRUCTURE", {}, "shows its group of the deep bank; the walk shows each in turn" },
    { "Forge LIVE", "GEOMETRY #2", {}, "shows its group of the deep bank; the walk shows each in turn" },
    { "Forge LIVE", "TIMBRE #2", {}, "shows its group of the deep bank; the walk shows each in turn" },
    { "Forge LIVE", "STRUCTURE #2", {}, "shows its group of the deep bank; the walk shows each in turn" },
    { "Forge LIVE", "DIVER UROR A / Position", { "FL_A_P14" } },
    { "Forge LIVE", "DIVER UROR A / Density", { "FL_A_P01" } },
    { "Forge LIVE", "DIVER UROR A / Base Curvature", { "FL_A_P02" } },
    { "Forge LIVE", "DIVER UROR A / Spread Base", { "FL_A_P04" } },
    { "Forge LIVE", "DIVER UROR A / Brightness", { "FL_A_P10" } },
    { "Forge LIVE", "DIVER UROR B / Position", { "FL_B_P14" } },
    { "Forge LIVE", "DIVER UROR B / Density", { "FL_B_P01" } },
    { "Forge LIVE", "DIVER UROR B / Base Curvature", { "FL_B_P02" } },
    { "Forge LIVE", "DIVER UROR B / Spread Base", { "FL_B_P04" } },
    { "Forge LIVE", "DIVER UROR B / Brightness", { "FL_B_P10" } },
    // The deep bank, group by group: its sliders, and the choice of normalisation as two buttons.
    { "Forge LIVE", "Curvature Motion", { "FL_A_P03" } },
    { "Forge LIVE", "Spread Motion", { "FL_A_P05" } },
    { "Forge LIVE", "Spread Curve", { "FL_A_P06" } },
    { "Forge LIVE", "Cluster Base", { "FL_A_P07" } },
    { "Forge LIVE", "Cluster Motion", { "FL_A_P08" } },
    { "Forge LIVE", "Curvature Motion #2", { "FL_B_P03" } },
    { "Forge LIVE", "Spread Motion #2", { "FL_B_P05" } },
    { "Forge LIVE", "Spread Curve #2", { "FL_B_P06" } },
    { "Forge LIVE", "Cluster Base #2", { "FL_B_P07" } },
    { "Forge LIVE", "Cluster Motion #2", { "FL_B_P08" } },
    { "Forge LIVE", "Body", { "FL_A_P09" } },
    { "Forge LIVE", "Odd/Even", { "FL_A_P11" } },
    { "Forge LIVE", "Envelope Shape", { "FL_A_P12" } },
    { "Forge LIVE", "Body #2", { "FL_B_P09" } },
    { "Forge LIVE", "Odd/Even #2", { "FL_B_P11" } },
    { "Forge LIVE", "Envelope Shape #2", { "FL_B_P12" } },
    { "Forge LIVE", "Flat", {} }, // the choice already made
    { "Forge LIVE", "Preserve Decay", { "FL_A_P13" } },
    { "Forge LIVE", "Seed / Variation - reshapes the engine; the previous sound continues until the update is ready", { "FL_A_P15" } },
    { "Forge LIVE", "Flat #2", {} },
    { "Forge LIVE", "Preserve Decay #2", { "FL_B_P13" } },
    { "Forge LIVE", "Seed / Variation - reshapes the engine; the previous sound continues until the update is ready #2", { "FL_B_P15" } },

    // The Genome page's eight macro rings, each dragged up.
    { "Genome", "EVOLUTION ring", { "MACRO1" } },
    { "Genome", "MORPH ring", { "MACRO2" } },
    { "Genome", "ENERGY ring", { "MACRO3" } },
    { "Genome", "TEXTURE ring", { "MACRO4" } },
    { "Genome", "SPACE ring", { "MACRO5" } },
    { "Genome", "PULSE ring", { "MACRO6" } },
    { "Genome", "CHAOS ring", { "MACRO7" } },
    { "Genome", "OUTPUT ring", { "MACRO8" } },

    // The Zovodev pane (its prompt and cards are drawn, not controls) and the KORRIN pane: what they set is
    // the session's, not a parameter.
    { "Zovodev", "MINI", {} },
    { "Zovodev", "MED", {} },
    { "Zovodev", "x", {}, "closes the pane" },
    { "Zovodev", "Start Creating", {} },
    { "Zovodev", "Share my sessions", {}, "gives consent to share the sessions; a test gives none" },
    { "Zovodev", "Create", {} },
    { "Zovodev", "Transform", {} },
    { "Zovodev", "Library Seed", {} },
    { "Zovodev", "Generate Candidates", {}, "starts a generation" },
    { "Zovodev", "Idea", {} },
    { "Zovodev", "Technical Details", {} },
    { "KORRIN", "Root note", {} },
    { "KORRIN", "Retry", {} },
    { "KORRIN", "Folder", {}, "opens the results folder in the file manager" },
    { "KORRIN", "x", {}, "closes the pane" },

    // Envelope test
    { "Envelope test", "🔒", {} },
    { "Envelope test", "Time", { "AMP_MSEG_TIME" } },
    { "Envelope test", "Release", { "AMP_MSEG_RELEASE_TIME" } },
    { "Envelope test", "Loop", { "AMP_MSEG_LOOP_ENABLE" } },
    { "Envelope test", "DAHDSR", { "AMP_MODE_SWITCH" } },
    { "Envelope test", "MSEG", { "AMP_MODE_SWITCH" } },
    { "Envelope test", "🔒 #2", {} },
    { "Envelope test", "Time #2", { "FILTER_MSEG_TIME" } },
    { "Envelope test", "Release #2", { "FILTER_MSEG_RELEASE_TIME" } },
    { "Envelope test", "Loop #2", { "FILTER_MSEG_LOOP_ENABLE" } },
    { "Envelope test", "MSEG Mode", { "FILTER_MSEG_PLAY_MODE" } },
    { "Envelope test", "DAHDSR #2", { "FILTER_MODE_SWITCH" } },
    { "Envelope test", "MSEG #2", { "FILTER_MODE_SWITCH" } },
    { "Envelope test", "🔒 #3", {} },
    { "Envelope test", "Delay", { "MOD1_DELAY" } },
    { "Envelope test", "Attack", { "MOD1_ATTACK" } },
    { "Envelope test", "Hold", { "MOD1_HOLD" } },
    { "Envelope test", "Decay", { "MOD1_DECAY" } },
    { "Envelope test", "Sustain", { "MOD1_SUSTAIN" } },
    { "Envelope test", "Release #3", { "MOD1_RELEASE" } },
    { "Envelope test", "Curve", { "MOD1_CURVE" } },
    { "Envelope test", "DAHDSR #3", { "MOD1_MODE_SWITCH" } },
    { "Envelope test", "MSEG #3", { "MOD1_MODE_SWITCH" } },
    { "Envelope test", "🔒 #4", {} },
    { "Envelope test", "Delay #2", { "MOD2_DELAY" } },
    { "Envelope test", "Attack #2", { "MOD2_ATTACK" } },
    { "Envelope test", "Hold #2", { "MOD2_HOLD" } },
    { "Envelope test", "Decay #2", { "MOD2_DECAY" } },
    { "Envelope test", "Sustain #2", { "MOD2_SUSTAIN" } },
    { "Envelope test", "Release #4", { "MOD2_RELEASE" } },
    { "Envelope test", "Curve #2", { "MOD2_CURVE" } },
    { "Envelope test", "DAHDSR #4", { "MOD2_MODE_SWITCH" } },
    { "Envelope test", "MSEG #4", { "MOD2_MODE_SWITCH" } },
    { "Envelope test", "Delay #3", { "AMP_DELAY" } },
    { "Envelope test", "Attack #3", { "ATTACK" } },
    { "Envelope test", "Hold #3", { "AMP_HOLD" } },
    { "Envelope test", "Decay #3", { "DECAY" } },
    { "Envelope test", "Sustain #3", { "SUSTAIN" } },
    { "Envelope test", "Release #5", { "RELEASE" } },
    { "Envelope test", "Curve #3", { "AMP_CURVE" } },
    { "Envelope test", "Delay #4", { "FILTER_DELAY" } },
    { "Envelope test", "Attack #4", { "FILTER_ATTACK" } },
    { "Envelope test", "Hold #4", { "FILTER_HOLD" } },
    { "Envelope test", "Decay #4", { "FILTER_DECAY" } },
    { "Envelope test", "Sustain #4", { "FILTER_SUSTAIN" } },
    { "Envelope test", "Release #6", { "FILTER_RELEASE" } },
    { "Envelope test", "Curve #4", { "FILTER_CURVE" } },
    { "Envelope test", "Time #3", { "MOD1_MSEG_TIME" } },
    { "Envelope test", "Release #7", { "MOD1_MSEG_RELEASE_TIME" } },
    { "Envelope test", "Loop #3", { "MOD1_MSEG_LOOP_ENABLE" } },
    { "Envelope test", "MSEG Mode #2", { "MOD1_MSEG_PLAY_MODE" } },
    { "Envelope test", "Time #4", { "MOD2_MSEG_TIME" } },
    { "Envelope test", "Release #8", { "MOD2_MSEG_RELEASE_TIME" } },
    { "Envelope test", "Loop #4", { "MOD2_MSEG_LOOP_ENABLE" } },
    { "Envelope test", "MSEG Mode #3", { "MOD2_MSEG_PLAY_MODE" } },

    // The R&D page: each lane's mode box reads the caption of the knob row below it ("WAVE"); its view
    // buttons, MUTATE and AUTO write no parameter (AUTO is a state property, MUTATE queues a table).
    { "R&D", "WAVE", { "OSC1_MUTATE_MODE" } },
    { "R&D", "ORRERY", {} },
    { "R&D", "ATLAS", {} },
    { "R&D", "MUTATE", {} },
    { "R&D", "DNA", { "OSC1_DNAFLUX_ENABLE" } },
    { "R&D", "AUTO", {} },
    { "R&D", "AMOUNT", { "OSC1_MUTATE_AMOUNT" } },
    { "R&D", "WAVE #2", { "OSC1_WT_POSITION" } },
    { "R&D", "SEMI", { "OSC1_SEMITONE" } },
    { "R&D", "FINE", { "OSC1_FINE" } },
    { "R&D", "WAVE #3", { "OSC2_MUTATE_MODE" } },
    { "R&D", "ORRERY #2", {} },
    { "R&D", "ATLAS #2", {} },
    { "R&D", "MUTATE #2", {} },
    { "R&D", "DNA #2", { "OSC2_DNAFLUX_ENABLE" } },
    { "R&D", "AUTO #2", {} },
    { "R&D", "AMOUNT #2", { "OSC2_MUTATE_AMOUNT" } },
    { "R&D", "WAVE #4", { "OSC2_WT_POSITION" } },
    { "R&D", "SEMI #2", { "OSC2_SEMITONE" } },
    { "R&D", "FINE #2", { "OSC2_FINE" } },
};
// clang-format on

bool isControl (juce::Component& c)
{
    return dynamic_cast<juce::Slider*> (&c) != nullptr || dynamic_cast<juce::Button*> (&c) != nullptr
           || dynamic_cast<juce::ComboBox*> (&c) != nullptr;
}

void collectShowing (juce::Component& root, std::vector<juce::Component::SafePointer<juce::Component>>& found)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isShowing())
            continue;
        if (isControl (*child))
            found.emplace_back (child);
        collectShowing (*child, found);
    }
}

/** The ids written are exactly the expected ones; an expected id ending in "*" stands for every id
    it begins (the arpeggiator's RND writes a random choice of its steps), of which one at least. */
bool writesMatch (const juce::StringArray& written, const juce::StringArray& expected)
{
    const auto matches = [] (const juce::String& id, const juce::String& pattern)
    { return pattern.endsWith ("*") ? id.startsWith (pattern.dropLastCharacters (1)) : id == pattern; };

    for (const auto& id : written)
        if (! std::any_of (expected.begin(), expected.end(), [&] (const juce::String& pattern)
                           { return matches (id, pattern); }))
            return false;
    for (const auto& pattern : expected)
        if (! pattern.endsWith ("*") && ! written.contains (pattern))
            return false;
    return written.isEmpty() == expected.isEmpty();
}

class EditorControlBindings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        getUiSettingsFile().clear();
        getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
        processor = std::make_unique<TarnwickAudioProcessor>();
        editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
        gui.show (*editor);
        for (const auto& row : kControls)
            rows[juce::String (row.page) + " | " + row.label] = &row;
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        GuiHarness::dismissAlerts();
        editor.reset();
        processor.reset();
        getUiSettingsFile().clear();
    }

    std::vector<float> parameterValues() const
    {
        std::vector<float> values;
        for (auto* parameter : processor->getParameters())
            values.push_back (parameter->getValue());
        return values;
    }

    /** The ids whose values differ from before; puts each back as it was. */
    juce::StringArray changedSince (const std::vector<float>& before)
    {
        juce::StringArray changed;
        const auto& parameters = processor->getParameters();
        for (int i = 0; i < parameters.size(); ++i)
            if (parameters[i]->getValue() != before[(size_t) i])
            {
                changed.add (dynamic_cast<juce::RangedAudioParameter*> (parameters[i])->paramID);
                parameters[i]->setValueNotifyingHost (before[(size_t) i]);
            }
        return changed;
    }

    /** Moves the control through its own interface; false when it offers no other value. */
    bool move (juce::Component& control)
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        {
            const auto proportion = slider->valueToProportionOfLength (slider->getValue());
            slider->setValue (slider->proportionOfLengthToValue (proportion < 0.5 ? 0.71 : 0.23), juce::sendNotificationSync);
            return true;
        }
        if (auto* combo = dynamic_cast<juce::ComboBox*> (&control))
        {
            if (combo->getNumItems() < 2)
                return false;
            const auto index = combo->getSelectedItemIndex();
            combo->setSelectedItemIndex (index + 1 < combo->getNumItems() ? index + 1 : 0, juce::sendNotificationSync);
            return true;
        }
        if (auto* button = dynamic_cast<juce::Button*> (&control))
        {
            button->triggerClick();
            GuiHarness::pump (1);
            return true;
        }
        return false;
    }

    /** A button of a group that sets one choice (a radio group, or buttons of one class of our own
        side by side, as the envelopes' DAHDSR and MSEG) writes nothing when its choice is set
        already: another of its group is clicked first, whatever the buttons show, and what that
        writes is put back once the button is judged. */
    void clickAnotherOfItsGroup (juce::Component& control)
    {
        auto* button = dynamic_cast<juce::Button*> (&control);
        if (button == nullptr || button->getParentComponent() == nullptr)
            return;
        const auto ownClass = juce::String (typeid (*button).name()).contains ("OMBRIX");
        const auto sameGroup = [button, ownClass] (juce::Button& other)
        {
            if (button->getRadioGroupId() != 0)
                return other.getRadioGroupId() == button->getRadioGroupId();
            return ownClass && typeid (other) == typeid (*button);
        };
        for (auto* sibling : button->getParentComponent()->getChildren())
            if (auto* other = dynamic_cast<juce::Button*> (sibling);
                other != nullptr && other != button && other->isShowing() && other->isEnabled() && sameGroup (*other))
            {
                other->triggerClick();
                GuiHarness::pump (1);
                return;
            }
    }

    /** Walks what shows now until a round finds nothing new. */
    void walk (const juce::String& page)
    {
        for (int round = 0; round < 8; ++round)
        {
            // The views follow the last round's edits at their next frames, and a panel with a slower
            // timer of its own later still: the walk waits until the controls showing stand still over
            // six frames. On a busy machine a panel switched to another mode could otherwise show its
            // controls a round later than the one beside it, and they would take each other's numbers.
            // The clock is woken as a player's hand would: it may not have seen the last edit yet.
            auto& clock = editor->getActivityClock();
            std::vector<juce::Component::SafePointer<juce::Component>> showing;
            for (int settle = 0; settle < 10; ++settle)
            {
                clock.noteActivity();
                const auto framesBefore = clock.getFramesRun();
                GuiHarness::pumpUntil ([&clock, framesBefore]
                                       { return clock.getFramesRun() >= framesBefore + 6; },
                                       2000);
                std::vector<juce::Component::SafePointer<juce::Component>> now;
                collectShowing (editor->getContentComponent(), now);
                const auto same = now.size() == showing.size()
                                  && std::equal (now.begin(), now.end(), showing.begin(), [] (const auto& a, const auto& b)
                                                 { return a.getComponent() == b.getComponent(); });
                showing = std::move (now);
                if (same)
                    break;
            }
            auto fresh = 0;
            for (auto& pointer : showing)
            {
                auto* control = pointer.getComponent();
                // A control the player cannot move now (disabled, as the Amp envelope's play mode is) is no binding.
                if (control == nullptr || ! control->isShowing() || ! control->isEnabled())
                    continue;
                // A control met before is passed by: the same component while it lives (a module removed
                // leaves its addresses to the next), or one in the same place with the same label and kind
                // (a card rebuilt after an edit puts a new component where the old one was). A knob that
                // a panel binds to another parameter (an envelope panel showing another envelope) is new.
                const auto furniture = furnitureOf (*control);
                auto* knob = dynamic_cast<ModulatableKnob*> (control);
                const auto identity = (furniture.isNotEmpty() ? furniture : page) + " " + juce::String (typeid (*control).name()) + " "
                                      + labelOf (*control) + " "
                                      + editor->getLocalArea (control->getParentComponent(), control->getBounds()).toString() + " "
                                      + (knob != nullptr ? knob->getParameterId() : juce::String());
                const auto boundTo = knob != nullptr ? knob->getParameterId() : juce::String();
                const auto known = visited.find (control);
                if ((known != visited.end() && known->second.component != nullptr && known->second.boundTo == boundTo)
                    || seenIdentities.count (identity) != 0)
                    continue;
                visited[control] = { control, boundTo };
                seenIdentities.insert (identity);
                ++fresh;
                check (page, *control);
                juce::PopupMenu::dismissAllActiveMenus();
                GuiHarness::dismissAlerts();
                // A Synth control that opens the sampler page hides the Synth page under it: the walk
                // closes it again, and meets its controls on its own visit.
                if (page == "Synth" && editor->getSampleEditor() != nullptr && editor->getSampleEditor()->isVisible())
                    editor->getSampleEditor()->onClose();
            }
            if (fresh == 0)
                return;
        }
    }

    void check (const juce::String& page, juce::Component& control)
    {
        const auto furniture = furnitureOf (control);
        const auto where = furniture.isNotEmpty() ? furniture : page;
        auto label = labelOf (control);
        const auto repeats = ++labelsSeen[where + " | " + label];
        if (repeats > 1)
            label << " #" << repeats;
        const auto key = where + " | " + label;
        const auto found = rows.find (key);
        const auto* row = found != rows.end() ? found->second : nullptr;
        if (row != nullptr)
            used.insert (row);
        walked[where].add (label);

        if (row != nullptr && row->notMovedBecause != nullptr)
            return;

        const juce::String knobId = dynamic_cast<ModulatableKnob*> (&control) != nullptr ? dynamic_cast<ModulatableKnob*> (&control)->getParameterId()
                                                                                         : juce::String();
        const juce::Component::SafePointer<juce::Component> alive (&control);
        const auto start = parameterValues();
        clickAnotherOfItsGroup (control);
        const auto before = parameterValues();
        const auto moved = alive != nullptr && move (control);
        auto written = changedSince (before);
        const auto restored = changedSince (start).size() + written.size(); // the group's first click, put back too
        if (restored > 0)
            GuiHarness::pump (35); // the controls that show those parameters follow them back on their timers

        if (row == nullptr)
        {
            juce::StringArray quoted;
            for (const auto& id : written)
                quoted.add ("\"" + id + "\"");
            ADD_FAILURE() << "a control the table does not list: " << where << ", \"" << label << "\" writes "
                          << (written.isEmpty() ? juce::String ("nothing") : written.joinIntoString (", ")) << "\n    Add: { \"" << where
                          << "\", \"" << label << "\", { " << quoted.joinIntoString (", ") << " } },";
            return;
        }

        juce::StringArray expected;
        for (const auto* id : row->writes)
            expected.add (id);
        EXPECT_TRUE (writesMatch (written, expected))
            << where << ", \"" << label << "\" should write " << (expected.isEmpty() ? juce::String ("nothing") : expected.joinIntoString (", "))
            << " but wrote " << (written.isEmpty() ? juce::String ("nothing") : written.joinIntoString (", "))
            << (moved ? juce::String() : juce::String (" (it offers no other value)"));

        // A knob names its own parameter, which its readout, routes and Note DNA locks use: its moves write it.
        if (knobId.isNotEmpty())
        {
            EXPECT_TRUE (written.contains (knobId)) << where << ", \"" << label << "\" is the knob of " << knobId << " but wrote "
                                                    << written.joinIntoString (", ");
        }
    }

    /** The arpeggiator's step pads: a click on pad k turns step k, and only step k. */
    void walkStepPads (ArpPanel& arp)
    {
        auto& grid = arp.getStepGrid();
        for (int step = 1; step <= 16; ++step)
        {
            const auto label = "Step " + juce::String (step) + " pad";
            const auto key = "Arpeggiator | " + label;
            const auto found = rows.find (key);
            walked["Arpeggiator"].add (label);
            const auto before = parameterValues();
            // The pads' columns: 62 px apart from x = 16, the on/off row at the top.
            gui.click (grid, { 16.0f + 62.0f * (float) (step - 1) + 31.0f, 60.0f });
            GuiHarness::pump (1);
            const auto written = changedSince (before);
            if (found == rows.end())
            {
                ADD_FAILURE() << "a pad the table does not list: " << label << " writes " << written.joinIntoString (", ");
                continue;
            }
            used.insert (found->second);
            juce::StringArray expected;
            for (const auto* id : found->second->writes)
                expected.add (id);
            EXPECT_TRUE (writesMatch (written, expected)) << "Arpeggiator, " << label << " should write " << expected.joinIntoString (", ") << " but wrote "
                                                          << written.joinIntoString (", ");
        }
    }

    /** The sample editor's markers: each bay's four, dragged with the mouse onto the marker they keep their
        gap from, write their own parameter of their own oscillator, and stop that gap short of it. A
        sample is loaded into both oscillators first, as a marker shows only over a sample. */
    void walkSampleMarkers()
    {
        using Marker = SampleWaveformEditor::Marker;
        auto* panel = editor->getSampleEditor();
        ASSERT_NE (panel, nullptr);
        OMBRIX::Testing::ScopedTestFolder folder;
        const auto wav = folder / "Markers.wav";
        ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (wav, 16, 2));
        for (int oscillator = 1; oscillator <= 2; ++oscillator)
            processor->getOscillatorSamples().loadOscillatorSample (oscillator, wav.getFullPathName());
        // A marker is hit only over a sample.
        const auto shows = [panel] (int bay)
        {
            auto& waveform = panel->getBay (bay).getWaveformEditor();
            const auto x = waveform.positionToX (waveform.getMarkerValue (SampleWaveformEditor::Marker::start));
            return waveform.hitTestMarker ({ x, (float) waveform.getHeight() * 0.5f }) != SampleWaveformEditor::Marker::none;
        };
        ASSERT_TRUE (GuiHarness::pumpUntil ([&shows]
                                            { return shows (0) && shows (1); },
                                            10000))
            << "the sample never showed in both bays";

        const struct
        {
            Marker marker, onto;
            const char* name;
            float gap; // where it stops, from the other marker: below it (negative) or above it
        } drags[] = {
            { Marker::start, Marker::end, "Start", -0.001f },
            { Marker::end, Marker::start, "End", 0.001f },
            { Marker::loopStart, Marker::loopEnd, "Loop Start", -0.0006f },
            { Marker::loopEnd, Marker::loopStart, "Loop End", 0.0006f },
        };
        for (int bay = 0; bay < 2; ++bay)
        {
            auto& waveform = panel->getBay (bay).getWaveformEditor();
            const juce::String prefix = bay == 0 ? "OSC1_" : "OSC2_";
            for (const auto& d : drags)
            {
                // Markers apart, so that each is hit alone.
                for (const auto& [suffix, v] : { std::pair { "SAMPLE_START", 0.1f }, { "SAMPLE_END", 0.9f }, { "SAMPLE_LOOP_START", 0.3f }, { "SAMPLE_LOOP_END", 0.6f } })
                {
                    auto* parameter = processor->parameters.getParameter (prefix + suffix);
                    parameter->setValueNotifyingHost (parameter->convertTo0to1 (v));
                }
                GuiHarness::pump (5);
                const auto label = juce::String (bay == 0 ? "OSC A " : "OSC B ") + d.name + " marker";
                walked["Sample editor"].add (label);
                const auto before = parameterValues();
                // Dragged with Alt, which does not snap to a crossing, onto the other marker and a little past it.
                const auto y = (float) waveform.getHeight() * 0.5f;
                const auto from = waveform.getMarkerValue (d.marker), target = waveform.getMarkerValue (d.onto);
                const auto past = target + (target - from) * 0.1f;
                const juce::ModifierKeys alt (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
                gui.mouseDown (waveform, { waveform.positionToX (from), y });
                for (int step = 1; step <= 8; ++step)
                    gui.mouseDrag (waveform, { waveform.positionToX (from + (past - from) * (float) step / 8.0f), y }, alt);
                const auto landed = waveform.getMarkerValue (d.marker);
                gui.mouseUp (waveform, { waveform.positionToX (past), y });
                const auto written = changedSince (before);
                const auto found = rows.find ("Sample editor | " + label);
                if (found == rows.end())
                {
                    ADD_FAILURE() << "a marker the table does not list: " << label << " writes " << written.joinIntoString (", ");
                    continue;
                }
                used.insert (found->second);
                juce::StringArray expected;
                for (const auto* id : found->second->writes)
                    expected.add (id);
                EXPECT_TRUE (writesMatch (written, expected))
                    << "Sample editor, " << label << " should write " << expected.joinIntoString (", ") << " but wrote " << written.joinIntoString (", ");
                // It stops its gap short of the marker it was dragged onto, on its own side.
                EXPECT_NEAR (landed, target + d.gap, 1.0e-5f) << label << " dragged onto the marker at " << target;
            }
        }
        for (int oscillator = 1; oscillator <= 2; ++oscillator)
            processor->getOscillatorSamples().clearOscillatorSample (oscillator);
        GuiHarness::pump (30);
    }

    /** The Genome page's macro rings: a drag up on ring k writes MACRO k and nothing else. */
    void walkGenomeRings()
    {
        auto* page = editor->getPerformancePage();
        ASSERT_NE (page, nullptr);
        ASSERT_TRUE (page->isShowing());
        for (int lane = 0; lane < OMBRIX::UI::Performance::PerformanceMacroLanes::kLanes; ++lane)
        {
            const auto label = OMBRIX::UI::Performance::PerformanceMacroLanes::defaultName (lane) + " ring";
            walked["Genome"].add (label);
            const auto before = parameterValues();
            const auto ring = OMBRIX::UI::Performance::macroRingCentre (lane, (float) page->getWidth(), (float) page->getHeight());
            gui.drag (*page, ring, ring.translated (0, -120), 8);
            GuiHarness::pump (2);
            const auto written = changedSince (before);
            const auto found = rows.find ("Genome | " + label);
            if (found == rows.end())
            {
                ADD_FAILURE() << "a ring the table does not list: " << label << " writes " << written.joinIntoString (", ");
                continue;
            }
            used.insert (found->second);
            juce::StringArray expected;
            for (const auto* id : found->second->writes)
                expected.add (id);
            EXPECT_TRUE (writesMatch (written, expected))
                << "Genome, " << label << " should write " << expected.joinIntoString (", ") << " but wrote " << written.joinIntoString (", ");
        }
    }

    Vavavovuz::VavavovuzPanel& fxPage()
    {
        for (auto* page : editor->getPages())
            if (auto* host = dynamic_cast<RD_Panel2*> (page))
                return *host->getFxPage();
        throw std::logic_error ("no FX page");
    }

    /** The FX page with the module types given, one each, in a chain emptied first; every slot's
        panel is walked in the overview and then focused. */
    void walkFxModules (std::initializer_list<int> types)
    {
        auto& page = fxPage();
        while (! page.getSlots().isEmpty())
            page.removeModule (page.getSlots().getLast());
        for (const auto type : types)
            ASSERT_NE (page.addModule (type, 8), nullptr) << "module type " << type;
        page.layoutModules (true);
        GuiHarness::pump (150);
        walk ("FX");
        for (int i = 0; i < page.getSlots().size(); ++i)
        {
            page.toggleFocus (page.getSlots()[i]);
            page.finishFocusTransition();
            // The slot grows to its focused size as a picture of itself, hidden meanwhile: its
            // expanded controls show once it lands.
            auto* focused = page.getSlots()[i];
            EXPECT_TRUE (GuiHarness::pumpUntil ([focused]
                                                { return focused->isShowing(); },
                                                3000))
                << "slot " << i << " never showed focused";
            GuiHarness::pump (60);
            walk ("FX");
            page.returnToOverview();
            page.finishFocusTransition();
            GuiHarness::pump (60);
        }
    }

    GuiHarness gui;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
    std::map<juce::String, const ControlRow*> rows;
    std::set<const ControlRow*> used;
    struct Met
    {
        juce::Component::SafePointer<juce::Component> component;
        juce::String boundTo;
    };
    std::map<juce::Component*, Met> visited;
    std::set<juce::String> seenIdentities;
    std::map<juce::String, int> labelsSeen;
    std::map<juce::String, juce::StringArray> walked;
};
} // namespace

TEST_F (EditorControlBindings, EveryControlOnEveryPageWritesTheParameterItsLabelNamesAndNothingElse)
{
    auto& e = *editor;
    /** One visit: the page the table names, how the editor shows it, and the plain values the sound
        takes for it (so the controls of every engine and envelope kind show), set back afterwards. */
    struct Visit
    {
        juce::String page;
        std::function<void()> show;
        std::vector<std::pair<const char*, float>> sound;
        std::function<void()> leave = [] {};
        bool dragMarkers = false; // the sample editor's markers, after its controls
    };
    const auto synth = [&e]
    { e.showPage (0); };
    const auto forgeLive = [this, &e] (int group) -> std::function<void()>
    {
        return [this, &e, group]
        {
            e.showPage (5);
            e.showForgeLiveOscillator (0);
            auto& coordinator = processor->getDiverUrorCoordinator();
            auto& live = *e.getForgePanel()->getForgeLivePanel();
            for (int slot = 0; slot < 2; ++slot)
                coordinator.selectEngine (processor->parameters.state, slot, "hme");
            live.refreshFromState();
            for (int slot = 0; slot < 2; ++slot)
                live.getShapingSection (slot).showDeepGroup (group);
        };
    };
    const auto testPage = [&e]
    { e.showPage (kTestPageRequest); };
    const std::vector<std::pair<const char*, float>> otherEnvelopeKinds = {
        { "AMP_MODE_SWITCH", 0.0f }, { "FILTER_MODE_SWITCH", 0.0f }, { "MOD1_MODE_SWITCH", 1.0f }, { "MOD2_MODE_SWITCH", 1.0f }
    };
    const std::vector<Visit> visits = {
        { "Synth", synth, {} },
        { "Synth", synth, otherEnvelopeKinds },
        { "Synth", synth, { { "OSC1_ENGINE_TYPE", 0.0f }, { "OSC2_ENGINE_TYPE", 0.0f } } },
        { "Synth", synth, { { "OSC1_ENGINE_TYPE", 2.0f }, { "OSC2_ENGINE_TYPE", 2.0f } } },
        { "Synth", synth, { { "OSC1_ENGINE_TYPE", 2.0f }, { "OSC2_ENGINE_TYPE", 2.0f }, { "OSC1_ZEROZIZODA_ENABLE", 1.0f }, { "OSC2_ZEROZIZODA_ENABLE", 1.0f } } },
        { "Synth", synth, { { "LFO1_SYNC", 1.0f }, { "LFO2_SYNC", 1.0f } } },
        { "Filter", [&e]
          { e.showFilterPage(); },
          {} },
        { "Matrix", [&e]
          { e.showPage (1); },
          {} },
        { "Arpeggiator", [&e]
          { e.showPage (2); },
          {} },
        { "FX", [&e]
          { e.showPage (3); },
          {} },
        { "Global", [&e]
          { e.showPage (4); },
          {} },
        { "Global", [&e]
          { e.showPage (4); },
          { { "LFO1_SYNC", 1.0f }, { "LFO2_SYNC", 1.0f }, { "LFO3_SYNC", 1.0f }, { "LFO4_SYNC", 1.0f } } },
        { "Forge", [&e]
          { e.showPage (5); },
          {} },
        { "Note DNA", [&e]
          { e.showPage (6); },
          {} },
        { "R&D", [&e]
          { e.showPage (kRdPageRequest); },
          {} },
        { "Envelope test", testPage, {} },
        { "Envelope test", testPage, otherEnvelopeKinds },
        { "Sample editor", [&e]
          { e.showSampleEditor (1); },
          {},
          [] {},
          true },
        { "Sample editor", [&e]
          { e.showSampleEditor (2); },
          {} },
        // The Forge page's Diver Uror view with the same engine in both slots, once for each group of its
        // deep bank: slot B's controls carry the labels of slot A's, each the second of its name.
        { "Forge LIVE", forgeLive (0), {} },
        { "Forge LIVE", forgeLive (1), {} },
        { "Forge LIVE", forgeLive (2), {}, [&e]
          { e.getForgePanel()->setForgeLiveView (false); } },
        { "Genome", [&e]
          { e.showPerformancePage(); },
          {},
          [&e]
          { e.exitPerformanceMode(); } },
        { "Zovodev", [&e]
          { e.showPage (0); e.openGenesisPanel(); },
          {},
          [&e]
          { e.closeGenesisPanel(); } },
        { "KORRIN", [&e]
          { e.showPage (0); e.openKorrinOverlay(); },
          {},
          [&e]
          { e.closeKorrinOverlay(); } },
    };

    for (const auto& visit : visits)
    {
        for (const auto& [id, value] : visit.sound)
        {
            auto* parameter = processor->parameters.getParameter (id);
            ASSERT_NE (parameter, nullptr) << id;
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }
        visit.show();
        // A page fills its controls from the parameters on its first frames, and switches its views
        // for another engine or envelope kind on its timers.
        GuiHarness::pump (visit.sound.empty() ? 120 : 400);
        if (visit.page == "FX")
        {
            walkFxModules ({ 0, 1, 2, 3, 4, 5, 6, 7 });
            walkFxModules ({ 8, 9, Vavavovuz::kOmbrixEqModuleType });
        }
        else
        {
            walk (visit.page);
        }
        if (visit.page == "Arpeggiator")
            walkStepPads (*dynamic_cast<ArpPanel*> (e.getPages()[2]));
        if (visit.dragMarkers)
            walkSampleMarkers();
        if (visit.page == "Genome")
            walkGenomeRings();
        visit.leave();
        for (const auto& [id, value] : visit.sound)
        {
            auto* parameter = processor->parameters.getParameter (id);
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
        }
    }

    // Every control that writes a parameter must be met (one the walk leaves alone may be disabled in
    // the sound it starts from, as Redo and DELETE are, and a view's own toggles may show or not).
    for (const auto& row : kControls)
        if (row.notMovedBecause == nullptr && ! row.writes.empty())
        {
            EXPECT_EQ (used.count (&row), 1u) << "a control of the table was not found: " << row.page << ", \"" << row.label << "\"";
        }

    // What the walk reached, page by page, for the reader of a failure.
    for (const auto& [page, labels] : walked)
        RecordProperty (("controls." + page).toStdString(), labels.joinIntoString ("; ").toStdString());
}
