/*
 * Holds the target values of the named recipes as two compile-time constant arrays and hands them
 * out by reference. The recipe pass walks an array from the top and takes the first row whose
 * keyword the intent holds, so row order is a priority order. The numbers are stored before unit
 * conversion: cutoff, envelope amount, glide and FM are scaled only when the pass writes them. In
 * the float columns kNotSet leaves a parameter alone while 0.0f is written as a real zero. Nothing
 * here changes at run time, so concurrent reads need no lock.
 */
#include "intent/compiler/NamedRecipeTables.h"

namespace ombrix::intent
{
namespace
{
// clang-format off
// keyword, slots 1 and 2, attack, decay, sustain, release, cutoff, resonance, drive, envelope amount, sub, glide,
// FM, unison voices, detune, spread, chorus, delay, reverb, noise, warp amount with mode 6, distortion, arp,
// warp mode, warp amount, sound type
constexpr std::array<ArchetypeRecipe, 70> kArchetypes { {
    { "clean_sub", 1, 6, 0.001f, 0.18f, 0.78f, 0.12f, 0.28f, 0.06f, 0.0f, 0.05f, 0.7f, 0.02f, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 0 },
    { "808_bass", 6, 1, 0.001f, 0.72f, 0.35f, 0.5f, 0.3f, 0.08f, 0.08f, 0.08f, 0.65f, 0.08f, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 0 },
    { "psy_offbeat_bass", 6, 7, 0.001f, 0.14f, 0.18f, 0.06f, 0.42f, 0.14f, 0.12f, 0.35f, 0.32f, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 0 },
    { "acid_303_bass", 7, 6, 0.001f, 0.2f, 0.16f, 0.08f, 0.54f, 0.58f, 0.16f, 0.48f, kNotSet, 0.1f, kNotSet, -1, kNotSet, kNotSet, kNotSet, 0.08f, kNotSet, kNotSet, kNotSet, kNotSet, 0, 7, 0.18f, 0 },
    { "reese_bass", 3, 6, 0.006f, 0.36f, 0.74f, 0.22f, 0.4f, 0.12f, 0.18f, 0.08f, kNotSet, kNotSet, kNotSet, 4, 0.34f, 0.45f, 0.22f, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 0 },
    { "neuro_bass", 10, 14, 0.002f, 0.28f, 0.58f, 0.14f, 0.5f, 0.34f, 0.24f, 0.18f, kNotSet, kNotSet, 0.32f, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.28f, kNotSet, 0, 6, 0.28f, 0 },
    { "fm_bass", 14, 6, 0.002f, 0.24f, 0.5f, 0.12f, 0.48f, 0.12f, 0.16f, 0.15f, kNotSet, kNotSet, 0.45f, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 0 },
    { "hoover_bass", 3, 23, 0.01f, 0.3f, 0.7f, 0.24f, 0.56f, 0.2f, 0.18f, 0.08f, kNotSet, 0.04f, kNotSet, 5, 0.42f, 0.55f, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 0 },
    { "growl_bass", 10, 25, 0.002f, 0.28f, 0.56f, 0.16f, 0.46f, 0.4f, 0.22f, 0.2f, kNotSet, kNotSet, 0.28f, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.28f, kNotSet, 0, 6, 0.28f, 0 },
    { "pluck_bass", 6, 7, 0.001f, 0.16f, 0.08f, 0.08f, 0.5f, 0.18f, 0.1f, 0.42f, 0.25f, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 0 },
    { "rubber_bass", 6, 10, 0.002f, 0.24f, 0.35f, 0.14f, 0.46f, 0.32f, 0.1f, 0.34f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.12f, kNotSet, 0, -1, kNotSet, 0 },
    { "industrial_bass", 12, 20, 0.002f, 0.24f, 0.48f, 0.14f, 0.44f, 0.2f, 0.34f, 0.12f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.1f, kNotSet, kNotSet, 0, -1, kNotSet, 0 },
    { "supersaw_lead", 23, 2, 0.006f, 0.24f, 0.68f, 0.24f, 0.72f, 0.12f, 0.06f, 0.12f, kNotSet, kNotSet, kNotSet, 7, 0.34f, 0.78f, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 1 },
    { "soft_sync_lead", 9, 2, 0.004f, 0.22f, 0.62f, 0.2f, 0.7f, 0.18f, 0.08f, 0.16f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, 7, 0.2f, 1 },
    { "acid_lead", 7, 9, 0.002f, 0.18f, 0.36f, 0.12f, 0.64f, 0.58f, 0.16f, 0.5f, kNotSet, 0.12f, kNotSet, -1, kNotSet, kNotSet, kNotSet, 0.1f, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 1 },
    { "fm_lead", 14, 15, 0.002f, 0.32f, 0.48f, 0.18f, 0.74f, 0.1f, 0.06f, 0.12f, kNotSet, kNotSet, 0.35f, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 1 },
    { "vocal_formant_lead", 25, 16, 0.02f, 0.28f, 0.62f, 0.26f, 0.6f, 0.34f, 0.08f, 0.12f, kNotSet, 0.07f, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.28f, kNotSet, 0, 6, 0.28f, 1 },
    { "psy_squelch_lead", 7, 10, 0.002f, 0.16f, 0.4f, 0.1f, 0.66f, 0.46f, 0.14f, 0.42f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, 0.12f, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 1 },
    { "distorted_lead", 12, 20, 0.004f, 0.18f, 0.58f, 0.16f, 0.68f, 0.16f, 0.38f, 0.12f, kNotSet, kNotSet, kNotSet, 3, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.45f, 0, -1, kNotSet, 1 },
    { "sine_lead", 1, 2, 0.01f, 0.2f, 0.68f, 0.22f, 0.5f, 0.08f, 0.0f, 0.04f, kNotSet, 0.04f, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.12f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 1 },
    { "hoover_lead", 23, 3, 0.004f, 0.28f, 0.74f, 0.24f, 0.64f, 0.18f, 0.12f, 0.1f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 1 },
    { "laser_lead", 3, 13, 0.001f, 0.08f, 0.2f, 0.06f, 0.82f, 0.34f, 0.16f, 0.28f, kNotSet, kNotSet, 0.18f, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 1 },
    { "warm_analog_pad", 5, 2, 0.22f, 0.7f, 0.84f, 0.74f, 0.44f, 0.08f, 0.03f, 0.04f, kNotSet, kNotSet, kNotSet, 5, kNotSet, 0.7f, 0.28f, kNotSet, 0.26f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 2 },
    { "juno_pad", 5, 2, 0.18f, 0.64f, 0.82f, 0.68f, 0.5f, 0.1f, 0.04f, 0.05f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, 0.38f, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 2 },
    { "glass_pad", 11, 17, 0.16f, 0.7f, 0.78f, 0.82f, 0.78f, 0.12f, 0.01f, 0.04f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.34f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 2 },
    { "choir_pad", 16, 22, 0.18f, 0.68f, 0.86f, 0.8f, 0.54f, 0.12f, 0.01f, 0.03f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.34f, kNotSet, 0.28f, kNotSet, 0, -1, kNotSet, 2 },
    { "string_pad", 4, 5, 0.24f, 0.72f, 0.82f, 0.78f, 0.46f, 0.08f, 0.01f, 0.03f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.3f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 2 },
    { "dark_drone_pad", 34, 27, 0.3f, 0.85f, 0.9f, 0.9f, 0.28f, 0.18f, 0.08f, 0.02f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.36f, 0.1f, kNotSet, kNotSet, 0, -1, kNotSet, 2 },
    { "ambient_wash", 11, 5, 0.32f, 0.9f, 0.86f, 0.95f, 0.58f, 0.08f, 0.0f, 0.02f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, 0.18f, 0.42f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 2 },
    { "shimmer_pad", 17, 11, 0.22f, 0.72f, 0.8f, 0.88f, 0.82f, 0.1f, 0.0f, 0.04f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.4f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 2 },
    { "pwm_poly_pad", 2, 5, 0.12f, 0.54f, 0.74f, 0.5f, 0.55f, 0.12f, 0.04f, 0.08f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 2 },
    { "cyber_pad", 19, 29, 0.18f, 0.62f, 0.8f, 0.72f, 0.68f, 0.16f, 0.05f, 0.06f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 2 },
    { "psy_pluck", 7, 11, 0.001f, 0.18f, 0.08f, 0.12f, 0.7f, 0.34f, 0.1f, 0.48f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, 0.16f, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 3 },
    { "trance_pluck", 23, 11, 0.001f, 0.3f, 0.1f, 0.24f, 0.78f, 0.18f, 0.04f, 0.34f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, 0.24f, 0.18f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 3 },
    { "wooden_pluck", 4, 1, 0.002f, 0.24f, 0.02f, 0.14f, 0.48f, 0.08f, 0.02f, 0.28f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 3 },
    { "metallic_pluck", 15, 17, 0.001f, 0.58f, 0.06f, 0.52f, 0.8f, 0.12f, 0.02f, 0.22f, kNotSet, kNotSet, 0.16f, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.22f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 3 },
    { "koto_pluck", 4, 17, 0.002f, 0.42f, 0.12f, 0.36f, 0.72f, 0.16f, 0.02f, 0.26f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 3 },
    { "sitar_pluck", 4, 18, 0.002f, 0.48f, 0.22f, 0.38f, 0.76f, 0.32f, 0.04f, 0.24f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.08f, kNotSet, 0, -1, kNotSet, 3 },
    { "rhodes_keys", 2, 4, 0.006f, 0.6f, 0.35f, 0.46f, 0.56f, 0.16f, 0.05f, 0.18f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, 0.22f, kNotSet, 0.16f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 4 },
    { "fm_keys", 15, 14, 0.002f, 0.54f, 0.25f, 0.42f, 0.74f, 0.1f, 0.02f, 0.16f, kNotSet, kNotSet, 0.3f, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 4 },
    { "organ_keys", 2, 5, 0.0f, 0.04f, 0.9f, 0.16f, 0.62f, 0.1f, 0.08f, 0.02f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, 0.28f, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 4 },
    { "clav_keys", 4, 7, 0.001f, 0.24f, 0.18f, 0.14f, 0.72f, 0.26f, 0.13f, 0.36f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 4 },
    { "bell_keys", 15, 17, 0.001f, 0.78f, 0.08f, 0.8f, 0.84f, 0.08f, 0.0f, 0.18f, kNotSet, kNotSet, 0.18f, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.24f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 4 },
    { "lofi_keys", 2, 1, 0.01f, 0.5f, 0.34f, 0.4f, 0.4f, 0.08f, 0.05f, 0.1f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, 0.16f, kNotSet, kNotSet, 0.06f, kNotSet, kNotSet, 0, -1, kNotSet, 4 },
    { "psy_arp", 7, 11, 0.001f, 0.14f, 0.1f, 0.06f, 0.7f, 0.34f, 0.12f, 0.42f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 1, -1, kNotSet, 5 },
    { "trance_arp", 23, 2, 0.002f, 0.24f, 0.2f, 0.14f, 0.76f, 0.16f, 0.04f, 0.24f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, 0.22f, 0.16f, kNotSet, kNotSet, kNotSet, 1, -1, kNotSet, 5 },
    { "acid_arp", 7, 6, 0.001f, 0.16f, 0.12f, 0.08f, 0.62f, 0.56f, 0.16f, 0.48f, kNotSet, 0.1f, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 1, -1, kNotSet, 5 },
    { "bell_arp", 15, 17, 0.001f, 0.48f, 0.06f, 0.38f, 0.82f, 0.08f, 0.0f, 0.18f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.24f, kNotSet, kNotSet, kNotSet, 1, -1, kNotSet, 5 },
    { "dark_arp", 34, 6, 0.002f, 0.18f, 0.16f, 0.1f, 0.34f, 0.2f, 0.1f, 0.22f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 1, -1, kNotSet, 5 },
    { "dark_drone", 34, 27, 0.42f, 0.95f, 0.92f, 0.95f, 0.24f, 0.18f, 0.1f, 0.01f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.4f, 0.12f, kNotSet, kNotSet, 0, -1, kNotSet, 6 },
    { "choir_drone", 16, 22, 0.36f, 0.9f, 0.92f, 0.95f, 0.48f, 0.1f, 0.01f, 0.02f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.24f, kNotSet, 0, -1, kNotSet, 6 },
    { "machine_drone", 20, 31, 0.3f, 0.84f, 0.9f, 0.88f, 0.42f, 0.24f, 0.22f, 0.02f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.18f, kNotSet, kNotSet, 0, -1, kNotSet, 6 },
    { "ambient_drone", 11, 5, 0.4f, 0.95f, 0.9f, 0.98f, 0.54f, 0.08f, 0.0f, 0.01f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.44f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 6 },
    { "laser", 3, 13, 0.001f, 0.08f, 0.02f, 0.06f, 0.86f, 0.42f, 0.12f, 0.3f, kNotSet, kNotSet, 0.15f, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 7 },
    { "impact_fx", 6, 34, 0.001f, 0.42f, 0.0f, 0.34f, 0.38f, 0.1f, 0.2f, 0.08f, 0.42f, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.3f, 0.2f, kNotSet, kNotSet, 0, -1, kNotSet, 7 },
    { "glitch_fx", 13, 29, 0.001f, 0.1f, 0.04f, 0.08f, 0.72f, 0.18f, 0.14f, 0.18f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 7 },
    { "noise_sweep_fx", 34, 13, 0.04f, 0.5f, 0.5f, 0.7f, 0.64f, 0.18f, 0.06f, 0.22f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.35f, kNotSet, kNotSet, 0, -1, kNotSet, 7 },
    { "formant_fx", 25, 16, 0.01f, 0.3f, 0.4f, 0.28f, 0.58f, 0.4f, 0.06f, 0.12f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.28f, kNotSet, 0, 6, 0.28f, 7 },
    { "noise_riser", 34, 13, 0.12f, 0.65f, 0.8f, 0.7f, 0.72f, 0.24f, 0.06f, 0.2f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.35f, kNotSet, kNotSet, 0, -1, kNotSet, 8 },
    { "psy_riser", 7, 13, 0.03f, 0.42f, 0.7f, 0.42f, 0.8f, 0.38f, 0.16f, 0.28f, kNotSet, kNotSet, 0.18f, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 8 },
    { "cinematic_riser", 34, 21, 0.18f, 0.78f, 0.82f, 0.9f, 0.58f, 0.2f, 0.12f, 0.16f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.42f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 8 },
    { "shimmer_riser", 17, 11, 0.12f, 0.74f, 0.78f, 0.86f, 0.86f, 0.12f, 0.0f, 0.12f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.44f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 8 },
    { "granular_cloud", 13, 34, 0.2f, 0.8f, 0.7f, 0.84f, 0.62f, 0.14f, 0.04f, 0.04f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.2f, kNotSet, kNotSet, 0, -1, kNotSet, 9 },
    { "biomechanical_texture", 25, 31, 0.08f, 0.5f, 0.66f, 0.52f, 0.54f, 0.32f, 0.18f, 0.08f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.22f, kNotSet, 0, -1, kNotSet, 9 },
    { "void_texture", 34, 27, 0.3f, 0.9f, 0.84f, 0.95f, 0.22f, 0.16f, 0.08f, 0.02f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0.18f, kNotSet, kNotSet, 0, -1, kNotSet, 9 },
    { "crystal_texture", 11, 17, 0.14f, 0.74f, 0.7f, 0.86f, 0.84f, 0.1f, 0.0f, 0.04f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.36f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 9 },
    { "rave_stab", 23, 3, 0.001f, 0.22f, 0.18f, 0.14f, 0.72f, 0.2f, 0.18f, 0.3f, kNotSet, kNotSet, kNotSet, 5, kNotSet, kNotSet, kNotSet, 0.12f, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 10 },
    { "brass_stab", 8, 2, 0.01f, 0.28f, 0.22f, 0.2f, 0.66f, 0.2f, 0.12f, 0.32f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, 0.2f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 10 },
    { "dark_stab", 34, 6, 0.002f, 0.18f, 0.16f, 0.12f, 0.34f, 0.22f, 0.16f, 0.24f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 10 },
    { "dub_stab", 2, 5, 0.002f, 0.34f, 0.22f, 0.38f, 0.42f, 0.18f, 0.08f, 0.22f, kNotSet, kNotSet, kNotSet, -1, kNotSet, kNotSet, kNotSet, 0.28f, 0.22f, kNotSet, kNotSet, kNotSet, 0, -1, kNotSet, 10 },
} };

// keyword, slots 1 and 2, attack, decay, sustain, release, cutoff, resonance, drive, envelope amount, chorus,
// reverb, delay, FM, sound type
constexpr std::array<InstrumentRecipe, 37> kInstruments { {
    { "electric_piano", 2, 4, 0.006f, 0.6f, 0.35f, 0.46f, 0.56f, 0.16f, 0.05f, 0.18f, 0.22f, 0.16f, kNotSet, kNotSet, 4 },
    { "fm_electric_piano", 15, 14, 0.002f, 0.58f, 0.28f, 0.42f, 0.7f, 0.1f, 0.02f, 0.16f, kNotSet, kNotSet, kNotSet, 0.18f, 4 },
    { "acoustic_piano", 4, 1, 0.003f, 0.42f, 0.18f, 0.35f, 0.62f, 0.12f, 0.03f, 0.25f, kNotSet, kNotSet, kNotSet, kNotSet, 4 },
    { "combo_organ", 2, 3, 0.0f, 0.04f, 0.88f, 0.14f, 0.74f, 0.18f, 0.08f, 0.02f, kNotSet, kNotSet, kNotSet, kNotSet, 4 },
    { "tonewheel_organ", 2, 5, 0.0f, 0.06f, 0.92f, 0.18f, 0.66f, 0.08f, 0.08f, 0.02f, 0.28f, kNotSet, kNotSet, kNotSet, 4 },
    { "brass_section", 8, 2, 0.045f, 0.32f, 0.62f, 0.28f, 0.64f, 0.2f, 0.1f, 0.34f, kNotSet, 0.18f, kNotSet, kNotSet, 10 },
    { "solo_trumpet", 8, 9, 0.018f, 0.2f, 0.72f, 0.24f, 0.78f, 0.24f, 0.07f, 0.3f, kNotSet, kNotSet, kNotSet, kNotSet, 1 },
    { "solo_trombone", 8, 6, 0.03f, 0.26f, 0.76f, 0.28f, 0.58f, 0.2f, 0.08f, 0.22f, kNotSet, kNotSet, kNotSet, kNotSet, 1 },
    { "french_horn", 8, 2, 0.08f, 0.4f, 0.7f, 0.45f, 0.54f, 0.14f, 0.04f, 0.18f, kNotSet, 0.22f, kNotSet, kNotSet, 2 },
    { "saxophone", 25, 4, 0.02f, 0.34f, 0.6f, 0.3f, 0.6f, 0.28f, 0.1f, 0.18f, kNotSet, kNotSet, kNotSet, kNotSet, 1 },
    { "flute", 4, 16, 0.035f, 0.22f, 0.7f, 0.34f, 0.74f, 0.1f, 0.01f, 0.08f, kNotSet, 0.2f, kNotSet, kNotSet, 1 },
    { "clarinet", 4, 2, 0.025f, 0.24f, 0.76f, 0.28f, 0.52f, 0.16f, 0.02f, 0.08f, kNotSet, kNotSet, kNotSet, kNotSet, 1 },
    { "oboe", 4, 25, 0.018f, 0.2f, 0.74f, 0.24f, 0.66f, 0.22f, 0.03f, 0.1f, kNotSet, kNotSet, kNotSet, kNotSet, 1 },
    { "pizzicato_strings", 4, 1, 0.002f, 0.26f, 0.08f, 0.2f, 0.58f, 0.14f, 0.02f, 0.34f, kNotSet, 0.14f, kNotSet, kNotSet, 3 },
    { "string_section", 4, 5, 0.18f, 0.62f, 0.78f, 0.7f, 0.5f, 0.1f, 0.02f, 0.08f, 0.18f, 0.3f, kNotSet, kNotSet, 2 },
    { "solo_violin", 4, 21, 0.07f, 0.28f, 0.72f, 0.38f, 0.68f, 0.16f, 0.04f, 0.08f, kNotSet, kNotSet, kNotSet, kNotSet, 1 },
    { "solo_cello", 4, 6, 0.09f, 0.32f, 0.76f, 0.45f, 0.44f, 0.12f, 0.04f, 0.07f, kNotSet, 0.2f, kNotSet, kNotSet, 1 },
    { "clean_electric_guitar", 4, 2, 0.003f, 0.44f, 0.28f, 0.34f, 0.62f, 0.16f, 0.07f, 0.22f, 0.12f, kNotSet, 0.1f, kNotSet, 3 },
    { "distorted_guitar", 12, 20, 0.004f, 0.22f, 0.58f, 0.22f, 0.64f, 0.1f, 0.45f, 0.12f, kNotSet, kNotSet, kNotSet, kNotSet, 1 },
    { "nylon_guitar", 4, 2, 0.003f, 0.5f, 0.2f, 0.34f, 0.52f, 0.1f, 0.01f, 0.2f, kNotSet, kNotSet, kNotSet, kNotSet, 3 },
    { "bass_guitar", 6, 4, 0.004f, 0.38f, 0.54f, 0.22f, 0.38f, 0.12f, 0.1f, 0.22f, kNotSet, kNotSet, kNotSet, kNotSet, 0 },
    { "acoustic_guitar", 4, 1, 0.002f, 0.48f, 0.18f, 0.36f, 0.68f, 0.1f, 0.02f, 0.24f, kNotSet, 0.12f, kNotSet, kNotSet, 3 },
    { "harp", 4, 17, 0.002f, 0.7f, 0.18f, 0.8f, 0.72f, 0.08f, 0.01f, 0.22f, kNotSet, 0.24f, kNotSet, kNotSet, 3 },
    { "marimba", 4, 1, 0.002f, 0.34f, 0.02f, 0.2f, 0.42f, 0.08f, 0.02f, 0.24f, kNotSet, kNotSet, kNotSet, kNotSet, 4 },
    { "vibraphone", 15, 11, 0.003f, 0.72f, 0.2f, 0.72f, 0.66f, 0.12f, 0.01f, 0.14f, kNotSet, 0.24f, kNotSet, kNotSet, 4 },
    { "xylophone", 4, 15, 0.001f, 0.22f, 0.0f, 0.1f, 0.74f, 0.08f, 0.01f, 0.3f, kNotSet, kNotSet, kNotSet, kNotSet, 4 },
    { "glockenspiel", 15, 17, 0.001f, 0.8f, 0.08f, 0.9f, 0.86f, 0.08f, 0.0f, 0.18f, kNotSet, 0.26f, kNotSet, kNotSet, 4 },
    { "tubular_bells", 15, 21, 0.002f, 0.9f, 0.1f, 0.95f, 0.76f, 0.12f, 0.02f, 0.12f, kNotSet, 0.34f, kNotSet, 0.18f, 4 },
    { "choir_ooh", 16, 22, 0.18f, 0.6f, 0.82f, 0.78f, 0.48f, 0.1f, 0.01f, 0.03f, kNotSet, kNotSet, kNotSet, kNotSet, 2 },
    { "choir_aah", 16, 22, 0.14f, 0.58f, 0.82f, 0.72f, 0.56f, 0.12f, 0.01f, 0.04f, kNotSet, 0.32f, kNotSet, kNotSet, 2 },
    { "harpsichord", 4, 15, 0.001f, 0.32f, 0.06f, 0.18f, 0.7f, 0.12f, 0.02f, 0.3f, kNotSet, kNotSet, kNotSet, kNotSet, 4 },
    { "clavinet", 4, 7, 0.001f, 0.26f, 0.18f, 0.16f, 0.72f, 0.24f, 0.13f, 0.36f, kNotSet, kNotSet, kNotSet, kNotSet, 4 },
    { "accordion", 16, 2, 0.035f, 0.22f, 0.78f, 0.3f, 0.54f, 0.18f, 0.03f, 0.04f, kNotSet, kNotSet, kNotSet, kNotSet, 4 },
    { "harmonica", 25, 16, 0.01f, 0.18f, 0.7f, 0.2f, 0.62f, 0.24f, 0.04f, 0.08f, kNotSet, kNotSet, kNotSet, kNotSet, 1 },
    { "kalimba", 15, 4, 0.001f, 0.54f, 0.1f, 0.46f, 0.66f, 0.1f, 0.01f, 0.22f, kNotSet, kNotSet, kNotSet, kNotSet, 3 },
    { "koto", 4, 17, 0.002f, 0.5f, 0.16f, 0.44f, 0.7f, 0.12f, 0.02f, 0.26f, kNotSet, 0.18f, kNotSet, kNotSet, 3 },
    { "sitar", 4, 18, 0.003f, 0.54f, 0.3f, 0.42f, 0.76f, 0.28f, 0.04f, 0.22f, kNotSet, kNotSet, kNotSet, kNotSet, 1 },
} };
// clang-format on
} // namespace

// Rows are filled by position, so the values must follow the member order of ArchetypeRecipe; two
// neighbouring floats swapped by mistake still compile. Here delay comes before reverb, the
// reverse of the instrument table, which matters when a row is copied across. The size is part of
// the type and must match the row count: an extra row fails to compile, while a missing one leaves
// a default row at the end that the lookup would also test. A second row with the same keyword
// would never be reached, because the first match ends the search.
const std::array<ArchetypeRecipe, 70>& archetypeRecipes() noexcept
{
    // The reference is to static storage, so a row pointer taken from it stays valid for the whole
    // run; returning the array by value would leave the pass holding a pointer into a destroyed
    // temporary. As an example of a row in use, acid_303_bass has slots 7 and 6, both plain, so
    // they are the same on each attempt. Its cutoff 0.54 becomes 180 + 2592 = 2772 Hz, its
    // envelope amount 0.48 becomes 3072 and its glide 0.1 becomes 18. Both oscillators get warp
    // mode 7 at 0.18, the delay mix is 0.08, and its unset chorus, reverb and unison columns cause
    // no writes.
    return kArchetypes;
}

const std::array<InstrumentRecipe, 37>& instrumentRecipes() noexcept
{
    // As with the archetypes, callers keep pointers into this array, so it must remain static.
    // Tracing tubular_bells: slots 15 and 21 are both outside the plain tables, so attempt 0
    // writes 1 and 1 and later attempts write 15 and 21. Cutoff 0.76 becomes 520 + 4712 = 5232 Hz
    // and envelope amount 0.12 becomes 768. The FM amount 0.18 becomes a depth of 1 + 0.468 =
    // 1.468 and also returns the fine tuning of oscillator 2 to 0. The reverb mix is 0.34, while
    // chorus and delay are unset and keep their earlier values.
    return kInstruments;
}
} // namespace ombrix::intent
