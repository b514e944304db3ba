/*
    What each row of the prompt vocabularies says it does, written out apart
    from the tables themselves, for the tests that read the tables row by row:
    which phrases there are, which tag, genre, effect and performance words
    each descriptor phrase adds, how far some move each descriptor, which sound
    type each sound phrase scores and by how much, what each synonym becomes,
    which genre defaults to which sound type, what each intensity word
    multiplies by, and which mode-cue group each cue phrase belongs to.

    Lists are ", " between items and "; " between groups; tables are one row
    a line with " | " between cells.
*/
#pragma once

namespace OMBRIX::Testing::PromptWordRows
{
// clang-format off
/** Every descriptor phrase, in table order. */
inline constexpr const char* kDescriptorPhrases = R"(sub, 808, psy bass, acid bass, reese, neuro bass, fm bass, hoover bass, growl bass, pluck bass, rubber bass,
industrial bass, supersaw lead, sync lead, acid lead, fm lead, vocal lead, psy lead, hard lead, sine lead,
hoover lead, laser lead, warm pad, juno pad, glass pad, choir pad, string pad, dark pad, ambient wash,
shimmer pad, pwm pad, cyber pad, psy pluck, trance pluck, wooden pluck, metallic pluck, koto pluck,
sitar pluck, rhodes keys, fm keys, organ keys, clav keys, bell keys, lofi keys, psy arp, trance arp,
acid arp, bell arp, dark arp, dark drone, choir drone, machine drone, ambient drone, impact, glitch fx,
noise sweep, vowel fx, riser, psy riser, cinematic riser, shimmer riser, granular cloud, biomechanical,
void texture, crystal texture, rave stab, brass stab, brass stabs, dark stab, dub stab, dark, bright, warm,
cold, metallic, fm, operator, dx, dx7, bell, clang, clangorous, digital, analog, organic, glassy,
crystalline, vowel, formant, nasal, hollow, thick, thin, soft, hard, harsh, smooth, dirty, clean, aggressive,
gentle, wide, narrow, mono, stereo, deep, airy, dry, wet, spacey, cinematic, psychedelic, powerful, intense,
forest, hitech, neuro, acid, evolving, moving, animated, pulsing, wobbling, rhythmic, slow movement,
fast movement, static, stable, chaotic, unstable, long, snappy, punchy, sustained, legato, glide, sliding,
poly, chordal, wide unison, tight unison, delay, echo, reverb, space, distorted, drive, saturation, chorus,
spread, euphoric, uplifting, happy, sad, melancholic, nostalgic, hypnotic, mysterious, tense, anxious, scary,
horror, playful, funny, absurd, alien, spiritual, ritual, luxurious, expensive, insane, crazy, wild,
unhinged, mental, mean, ripping, face melting, sick, tiny, minimal, velvety, woolly, dusty, smoky, rubbery,
elastic, plastic, artificial, chrome, neon, laser, bloomy, smeared, phasey, polished, hi fi, lofi, degraded,
bitcrushed, aliased, 8bit, tape, cassette, vhs, vinyl, 80s, 90s, cyberpunk, retrofuturistic, y2k, gated,
pumping, sidechained, rolling, bouncy, stomping, galloping, triplet, shuffle, syncopated, stutter, ratchet,
granular, shimmering, swirling, dreamy, brutal, savage, nasty, filthy, gnarly, massive, huge, lush, silky,
fuzzy, crunchy, liquid, watery, vintage, retro, modern, futuristic, glitch, sparkling, acoustic piano,
bright piano, electric piano, tonewheel organ, combo organ, brass section, solo trumpet, trombone, fm piano,
distorted guitar, french horn, saxophone, flute, clarinet, oboe, string section, solo violin, solo cello,
pizzicato strings, pizzicato, clean electric guitar, acoustic guitar, guitar, nylon guitar, bass guitar,
harp, marimba, vibraphone, xylophone, glockenspiel, tubular bells, piano, organ, horn, violin, cello,
electric guitar, tubular bell, choir aah, choir, choir ooh, harpsichord, clavinet, accordion, harmonica,
kalimba, koto, sitar, piercing, biting, razor edged, brittle, splintered, frosted, icy sheen, matte, muted,
veiled, muffled, shadowed, rounded, boxy, honky, scooped, forward, recessed, breathy, whispery, raspy,
grainy, intimate, upfront, distant, faraway, cavernous, cathedral, claustrophobic, microscopic, monolithic,
breathing, undulating, rippling, fluttering, trembling, drifting, hovering, spiraling, orbiting, crawling,
lurching, writhing, flickering, scanning, accelerating, decelerating, reverse swell, tension ramp, ceramic,
porcelain, bone, stone, marble, granite, obsidian, carbon fiber, graphite, steel, iron, bronze, copper,
wooden, papery, cardboard, leather, silk, velvet, plasma, magnetic, electric arc, majestic, sacred, divine,
triumphant, heroic, hopeful, serene, peaceful, tender, fragile, lonely, mournful, haunted, ominous, sinister,
paranoid, ecstatic, manic, frantic, nervous, suspenseful, apocalyptic, dystopian, utopian, mystical,
strummed, picked, bowed, blown, scraped, tremolo, vibrato, staccato, accented, swelled, trap, drill, phonk,
hardstyle, gabber, breakbeat, electro, idm, glitch hop, uk garage, jungle, liquid dnb, deep dubstep,
tech house, progressive house, melodic techno, dark ambient, trailer, orchestral hybrid, industrial, ebm,
wave, witch house, hyperpop, future garage, bass house, minimal techno, raw techno, goa trance, full on,
darkpsy)";

/** The descriptor phrases whose tag is not the phrase with underscores for spaces, as phrase -> tag. */
inline constexpr const char* kDescriptorTagExceptions = R"(sub -> clean_sub; 808 -> 808_bass; psy bass -> psy_offbeat_bass; acid bass -> acid_303_bass;
reese -> reese_bass; sync lead -> soft_sync_lead; vocal lead -> vocal_formant_lead;
psy lead -> psy_squelch_lead; hard lead -> distorted_lead; warm pad -> warm_analog_pad;
dark pad -> dark_drone_pad; pwm pad -> pwm_poly_pad; impact -> impact_fx; noise sweep -> noise_sweep_fx;
vowel fx -> formant_fx; riser -> noise_riser; biomechanical -> biomechanical_texture;
brass stabs -> brass_stab; operator -> fm; dx -> fm; dx7 -> fm; clangorous -> clang;
slow movement -> slow movement; fast movement -> fast movement; wide unison -> wide unison;
tight unison -> tight unison; face melting -> face melting; hi fi -> hi fi; trombone -> solo_trombone;
fm piano -> fm_electric_piano; pizzicato -> pizzicato_strings; guitar -> acoustic_guitar;
piano -> acoustic_piano; organ -> tonewheel_organ; horn -> french_horn; violin -> solo_violin;
cello -> solo_cello; electric guitar -> clean_electric_guitar; tubular bell -> tubular_bells;
choir -> choir_aah)";

/** Each genre tag and the descriptor phrases that add it; every other phrase adds none. */
inline constexpr const char* kGenreTagColumn = R"(psychedelic: psychedelic; forest: forest, ritual; hitech: hitech; neuro: neuro; acid: acid; trance: euphoric,
uplifting, ecstatic; retro: nostalgic, tape, vhs, vintage, retro; cinematic: mysterious, smoky, cavernous,
monolithic, majestic, triumphant, heroic, mournful, ominous, suspenseful; horror: scary, horror,
claustrophobic, haunted, sinister; sci-fi: alien, chrome, futuristic, orbiting, scanning, plasma, magnetic,
electric arc, dystopian, utopian; ambient: spiritual, drifting, hovering, sacred, divine, serene, peaceful,
lonely, mystical; minimal: minimal; lofi: dusty, lofi, degraded, cassette, vinyl; cyberpunk: neon, cyberpunk;
chiptune: 8bit; 80s: 80s; 90s: 90s; retrofuture: retrofuturistic; y2k: y2k; granular: granular;
modern: modern, carbon fiber; glitch: glitch; dark: shadowed, crawling, writhing, obsidian;
sacred: cathedral; trailer: tension ramp, apocalyptic, trailer; trap: trap; drill: drill; phonk: phonk;
hardstyle: hardstyle; gabber: gabber; breakbeat: breakbeat; electro: electro; idm: idm;
glitch_hop: glitch hop; uk_garage: uk garage; jungle: jungle; liquid_dnb: liquid dnb;
deep_dubstep: deep dubstep; tech_house: tech house; progressive_house: progressive house;
melodic_techno: melodic techno; dark_ambient: dark ambient; orchestral_hybrid: orchestral hybrid;
industrial: industrial; ebm: ebm; wave: wave; witch_house: witch house; hyperpop: hyperpop;
future_garage: future garage; bass_house: bass house; minimal_techno: minimal techno; raw_techno: raw techno;
goa_trance: goa trance; full_on: full on; darkpsy: darkpsy)";

/** Each effect tag and the descriptor phrases that add it; every other phrase adds none. */
inline constexpr const char* kFxTagColumn = R"(dry: dry, intimate, upfront; wet: wet, liquid; delay: delay, echo, rippling, spiraling, ecstatic;
reverb: reverb, space, bloomy, smeared, shimmering, dreamy, watery, veiled, recessed, whispery, distant,
faraway, cavernous, cathedral, drifting, hovering, reverse swell, marble, majestic, sacred, divine, hopeful,
serene, peaceful, lonely, mournful, haunted, utopian, mystical, swelled; distortion: distorted, bitcrushed,
razor edged, apocalyptic; drive: drive, saturation, nasty, filthy, gnarly, fuzzy, crunchy, biting, raspy;
chorus: chorus, phasey, swirling, lush, orbiting; spread: spread; laser: laser; glitch: splintered)";

/** Each performance tag and the descriptor phrases that add it; every other phrase adds none. */
inline constexpr const char* kPerformanceTagColumn = R"(soft: soft, matte, muted, veiled, muffled, whispery, serene, peaceful, tender; mono: mono; strong: powerful,
intense; pulsing: pulsing; rhythmic: rhythmic, hypnotic, rolling, stomping, lurching;
slow movement: slow movement; fast movement: fast movement; long: long; snappy: snappy; punchy: punchy,
accented; sustained: sustained, hovering, bowed, swelled; legato: legato; glide: glide; sliding: sliding;
poly: poly; chordal: chordal; wide unison: wide unison; tight unison: tight unison; happy: happy; sad: sad,
lonely, mournful; melancholic: melancholic; tense: tense, anxious, claustrophobic, trembling, haunted,
ominous, sinister, paranoid, nervous, suspenseful; playful: playful, funny; quirky: absurd;
polished: luxurious, expensive, marble; extreme: insane, crazy, unhinged, mental, face melting, manic;
wild: wild; hard: mean, ripping, brutal, savage, biting, razor edged, granite; modern: sick; small: tiny,
microscopic; smooth: velvety, silky, rounded, silk, velvet; warm: woolly, copper, leather; bouncy: rubbery,
elastic, bouncy; artificial: plastic; digital: artificial, aliased; clean: polished, hi fi; gated: gated;
pumping: pumping; sidechain: sidechained; galloping: galloping; triplet: triplet; shuffle: shuffle;
syncopated: syncopated; stutter: stutter; ratchet: ratchet; thick: massive, huge; bright: sparkling,
piercing, divine, utopian; thin: brittle, papery; broken: splintered; cold: frosted, icy sheen;
mid_forward: boxy, honky; wide: scooped; upfront: forward; distant: recessed, distant, faraway;
airy: breathy; rough: raspy, scraped; textured: grainy; close: intimate, upfront; large: cavernous,
cathedral, monolithic, majestic, apocalyptic; slow_movement: breathing, drifting, crawling;
movement: undulating, rippling, spiraling, orbiting, writhing, scanning, magnetic, mystical, tremolo,
vibrato; fast_movement: fluttering, flickering, frantic; ramp: accelerating, decelerating;
riser: reverse swell, tension ramp; material: ceramic, porcelain; organic: bone, wooden; solid: stone;
glossy: obsidian; tight: carbon fiber; matte: graphite; metallic: steel, iron, bronze; boxy: cardboard;
energy: plasma, electric arc; vocal: sacred; heroic: triumphant, heroic; positive: hopeful, ecstatic;
delicate: fragile; dark: dystopian; guitar: strummed; pluck: picked; wind: blown; short: staccato)";

/** Descriptor phrases with every one of their fourteen moves: phrase | brightness | movement | bass energy | noisiness | aggression | warmth | width | wetness | pluckiness | sustain | analog | digital | metallic | formant. */
inline constexpr const char* kTellingDeltas = R"(sub | -0.11 | 0 | 0.25 | 0.15 | 0 | 0 | 0 | 0 | 0 | 0.08 | 0 | 0 | 0 | 0
acid bass | 0.02 | 0.18 | 0.25 | 0 | 0 | 0 | 0 | 0 | 0 | -0.1 | 0 | 0 | 0 | 0
warm pad | -0.03 | 0 | 0 | 0 | 0 | 0.1 | 0.22 | 0 | 0 | 0.1 | 0.1 | 0 | 0 | 0
psy pluck | 0.1 | 0.18 | 0 | 0 | 0 | 0 | 0 | 0 | 0.2 | -0.13 | 0 | 0 | 0 | 0
dark | -0.3 | 0 | 0.06 | 0 | 0.03 | -0.02 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0
bright | 0.32 | 0 | 0 | 0 | 0 | -0.03 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0
warm | -0.05 | 0 | 0 | 0 | 0 | 0.28 | 0 | 0 | 0 | 0.02 | 0.16 | 0 | 0 | 0
cold | 0.06 | 0 | 0 | 0 | 0.04 | -0.24 | 0 | 0 | 0 | 0 | 0 | 0.16 | 0 | 0
metallic | 0.1 | 0.1 | 0 | 0.06 | 0.12 | -0.08 | 0 | 0 | 0 | 0 | 0 | 0.18 | 0.42 | 0
analog | -0.04 | 0 | 0 | 0 | -0.03 | 0.18 | 0 | 0 | 0 | 0 | 0.38 | 0 | 0 | 0
formant | -0.02 | 0.08 | 0 | 0.02 | 0.12 | 0 | 0 | 0 | 0 | 0 | 0 | 0.1 | 0 | 0.45
soft | -0.05 | 0 | 0 | 0 | -0.18 | 0.06 | 0 | 0.02 | 0 | 0.05 | 0.08 | 0 | 0 | 0
aggressive | 0.04 | 0.06 | 0.06 | 0.04 | 0.34 | -0.04 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0
wide | 0 | 0 | 0 | 0 | 0 | 0 | 0.32 | 0.04 | 0 | 0 | 0 | 0 | 0 | 0
mono | 0 | 0 | 0.02 | 0 | 0 | 0 | -0.35 | 0 | 0 | 0 | 0 | 0 | 0 | 0
dry | 0 | 0 | 0 | 0 | 0 | 0 | -0.02 | -0.22 | 0 | 0 | 0 | 0 | 0 | 0
wet | 0 | 0 | 0 | 0 | 0 | 0 | 0.05 | 0.3 | 0 | 0.02 | 0 | 0 | 0 | 0
evolving | 0 | 0.38 | 0 | 0.02 | 0 | 0 | 0.06 | 0.04 | 0 | 0.16 | 0 | 0.08 | 0 | 0
static | 0 | -0.28 | 0 | -0.02 | -0.04 | 0 | 0 | -0.02 | 0 | 0 | 0 | 0 | 0 | 0
snappy | 0.06 | 0 | 0.02 | 0 | 0.08 | 0 | 0 | -0.02 | 0.24 | -0.18 | 0 | 0 | 0 | 0
sustained | 0 | 0 | 0 | 0 | -0.02 | 0 | 0 | 0.02 | 0 | 0.3 | 0 | 0 | 0 | 0
reverb | 0 | 0.02 | 0 | 0 | -0.02 | 0 | 0.08 | 0.2 | 0 | 0.04 | 0 | 0 | 0 | 0
distorted | 0.02 | 0.03 | 0.04 | 0.06 | 0.24 | -0.02 | 0 | 0 | 0 | -0.03 | 0 | 0.1 | 0 | 0.05
chorus | 0 | 0.04 | 0 | 0 | -0.02 | 0 | 0.18 | 0.07 | 0 | 0.06 | 0 | 0 | 0 | 0
piano | 0.05 | 0.02 | 0 | 0.02 | 0 | 0.03 | 0.02 | 0.03 | 0.24 | -0.1 | 0 | 0.04 | 0.03 | 0
choir | -0.02 | 0.08 | 0 | 0.01 | -0.08 | 0.08 | 0.14 | 0.18 | -0.06 | 0.28 | 0.02 | 0.06 | 0 | 0.26
trap | 0.04 | 0.08 | 0.14 | 0.04 | 0.12 | -0.02 | 0.04 | 0.04 | 0.08 | -0.06 | 0 | 0.1 | 0.02 | 0.04)";

/** Each sound type | its phrases with their weights, in table order. */
inline constexpr const char* kSoundTypePhrases = R"(bass | bass 1, base 0.8, sub 0.85, lowend 0.9, low end 0.9, neurobass 1.2, neuro bass 1.2, growl bass 1.15, bass guitar 1.2, 808 1.15, psy bass 1.15, acid bass 1.15, reese 1.15, fm bass 1.15, hoover bass 1.15, pluck bass 1.15, rubber bass 1.15, industrial bass 1.15
lead | lead 1, solo 0.8, melody 0.75, main lead 1.15, trumpet 1.2, trombone 1.2, sax 1.2, flute 1.2, clarinet 1.2, oboe 1.2, violin 1.2, cello 1.2, saxophone 1.2, distorted guitar 1.2, harmonica 1.2, sitar 1.2, supersaw lead 1.15, sync lead 1.15, acid lead 1.15, fm lead 1.15, vocal lead 1.15, psy lead 1.15, hard lead 1.15, sine lead 1.15, hoover lead 1.15, laser lead 1.15
pad | pad 1, pads 1, atmosphere 0.85, atmos 0.85, ambient bed 1.05, drone pad 1.05, horn 1.2, strings 1.2, string section 1.2, choir ooh 1.2, french horn 1.2, choir 1.2, ooh choir 1.2, warm pad 1.15, juno pad 1.15, glass pad 1.15, choir pad 1.15, string pad 1.15, dark pad 1.15, ambient wash 1.15, shimmer pad 1.15, pwm pad 1.15, cyber pad 1.15
pluck | pluck 1, plucky 1, pizz 0.8, short 0.35, mallet 0.85, pizzicato 1.35, pizzicato strings 2.6, pizz strings 2.6, plucked strings 2.6, short strings 2.2, electric guitar 1.2, acoustic guitar 1.2, nylon guitar 1.2, guitar 0.9, harp 1.2, kalimba 1.2, koto 1.2, psy pluck 1.15, trance pluck 1.15, wooden pluck 1.15, metallic pluck 1.15, koto pluck 1.15, sitar pluck 1.15
keys | piano 1.2, electric piano 1.2, fm piano 1.2, organ 1.2, combo organ 1.2, tubular bell 1.2, marimba 1.2, vibraphone 1.2, xylophone 1.2, glockenspiel 1.2, tubular bells 1.2, harpsichord 1.2, clavinet 1.2, accordion 1.2, rhodes keys 1.15, fm keys 1.15, organ keys 1.15, clav keys 1.15, bell keys 1.15, lofi keys 1.15
arp | arp 1, arpeggio 1, arpeggiated 1, sequence 0.85, sequenced 0.85, psy arp 1.15, trance arp 1.15, acid arp 1.15, bell arp 1.15, dark arp 1.15
drone | drone 1, sustained 0.75, long tone 0.95, dark drone 1.15, choir drone 1.15, machine drone 1.15, ambient drone 1.15
fx | fx 1, effect 0.85, laser 1.05, zap 1.05, sweep 0.8, impact 0.8, glitch fx 1.15, noise sweep 1.15, vowel fx 1.15
riser | riser 1, rise 0.75, buildup 0.95, build up 0.95, uplifter 1, psy riser 1.15, cinematic riser 1.15, shimmer riser 1.15
texture | texture 1, textured 1, noise bed 0.95, evolving texture 1.1, granular cloud 1.15, biomechanical 1.15, void texture 1.15, crystal texture 1.15
stab | brass 1.2, rave stab 1.15, brass stab 1.15, dark stab 1.15, dub stab 1.15)";

/** phrase | sound type | weight, in table order. */
inline constexpr const char* kExtraSoundTypePhrases = R"(stab | stab | 1.0
hit | stab | 0.8
chord stab | stab | 1.1
keys | keys | 1.0
keyboard | keys | 0.9
soft keys | keys | 1.1
analog keys | keys | 1.15
chord | keys | 0.65
piercing | lead | 0.4
biting | lead | 0.4
velvet | pad | 0.4
ceramic | keys | 0.4
rubber | bass | 0.4
molten | lead | 0.4
sacred | pad | 0.4
heroic | lead | 0.4
mournful | pad | 0.4
cathedral | pad | 0.4
clockwork | arp | 0.4
breathing | pad | 0.4
spiraling | riser | 0.4
shattering | fx | 0.4
liquid | lead | 0.4
dusty | keys | 0.4
luxury | pad | 0.4)";

/** Every synonym pair, phrase -> canonical phrase, in stored order. */
inline constexpr const char* kPhraseSynonyms = R"(turn off delay -> remove delay; disable delay -> remove delay; delete delay -> remove delay;
take out delay -> remove delay; kill delay -> remove delay; cut delay -> remove delay;
strip delay -> remove delay; turn off reverb -> remove reverb; disable reverb -> remove reverb;
delete reverb -> remove reverb; take out reverb -> remove reverb; kill reverb -> remove reverb;
cut reverb -> remove reverb; strip reverb -> remove reverb; turn off chorus -> remove chorus;
disable chorus -> remove chorus; delete chorus -> remove chorus; take out chorus -> remove chorus;
kill chorus -> remove chorus; cut chorus -> remove chorus; strip chorus -> remove chorus;
turn off ensemble -> remove ensemble; disable ensemble -> remove ensemble;
delete ensemble -> remove ensemble; take out ensemble -> remove ensemble; kill ensemble -> remove ensemble;
cut ensemble -> remove ensemble; strip ensemble -> remove ensemble; turn off phaser -> remove phaser;
disable phaser -> remove phaser; delete phaser -> remove phaser; take out phaser -> remove phaser;
kill phaser -> remove phaser; cut phaser -> remove phaser; strip phaser -> remove phaser;
turn off arp -> remove arp; disable arp -> remove arp; delete arp -> remove arp; take out arp -> remove arp;
kill arp -> remove arp; cut arp -> remove arp; strip arp -> remove arp; turn off effects -> remove effects;
disable effects -> remove effects; turn off fx -> remove fx; disable fx -> remove fx;
frequency modulation -> fm; fm synthesis -> fm; phase modulation -> fm; bells -> bell; clanging -> clang;
metallic fm -> fm; fat -> thick; big -> thick; spacious -> wide; rich -> warm; cozy -> warm; mellow -> warm;
round -> warm; gritty -> dirty; grungy -> dirty; creamy -> smooth; icy -> cold; frozen -> cold;
frosty -> cold; glacial -> cold; woody -> organic; wooden -> organic; earthy -> organic; oldschool -> analog;
classic -> analog; scifi -> digital; cyber -> digital; glitchy -> chaotic; ethereal -> airy;
heavenly -> airy; angelic -> airy; breathy -> airy; vast -> spacey; cavernous -> spacey; thumpy -> punchy;
thumping -> punchy; brilliant -> bright; shiny -> bright; sparkly -> bright; crisp -> bright; murky -> dark;
gloomy -> dark; ominous -> dark; sinister -> dark; evil -> dark; fierce -> aggressive; violent -> aggressive;
angry -> aggressive; delicate -> gentle; calm -> gentle; peaceful -> gentle; serene -> gentle;
morphing -> evolving; shifting -> evolving; wobbly -> wobbling; clangy -> metallic; overdriven -> distorted;
fuzz -> distorted; squelchy -> acid; squelch -> acid; epic -> cinematic; filmic -> cinematic;
trailer -> cinematic; trippy -> psychedelic; dmt -> psychedelic; strong -> powerful; bigger -> massive;
larger -> massive; subby -> deep; piercing -> harsh; screechy -> harsh; tinny -> thin; brighter -> bright;
darker -> dark; warmer -> warm; colder -> cold; softer -> soft; harder -> hard; harsher -> harsh;
smoother -> smooth; cleaner -> clean; dirtier -> dirty; wider -> wide; narrower -> narrow; deeper -> deep;
thicker -> thick; thinner -> thin; drier -> dry; wetter -> wet; longer -> long; shorter -> short;
punchier -> punchy; snappier -> snappy; gentler -> gentle; airier -> airy; grittier -> dirty;
fatter -> thick; lusher -> wide; crisper -> bright; moodier -> dark; nastier -> dirty;
grand piano -> acoustic piano; upright piano -> acoustic piano; real piano -> acoustic piano;
concert piano -> acoustic piano; rhodes -> electric piano; wurli -> electric piano; wurly -> electric piano;
epiano -> electric piano; e piano -> electric piano; suitcase piano -> electric piano;
stage piano -> electric piano; hammond -> tonewheel organ; drawbar organ -> tonewheel organ;
b3 organ -> tonewheel organ; b 3 organ -> tonewheel organ; farfisa -> combo organ; vox organ -> combo organ;
transistor organ -> combo organ; brass -> brass section; horn section -> brass section;
synth brass -> brass section; trumpet -> solo trumpet; muted trumpet -> solo trumpet;
solo horn trumpet -> solo trumpet; sax -> saxophone; alto sax -> saxophone; tenor sax -> saxophone;
saxy -> saxophone; strings -> string section; orchestra strings -> string section;
symphonic strings -> string section; string ensemble -> string section; pizz strings -> pizzicato strings;
short strings -> pizzicato strings; clean guitar -> clean electric guitar;
electric guitar clean -> clean electric guitar; chorus guitar -> clean electric guitar;
power guitar -> distorted guitar; guitar lead distorted -> distorted guitar;
power chord guitar -> distorted guitar; metal guitar -> distorted guitar; electric bass -> bass guitar;
finger bass -> bass guitar; picked bass guitar -> bass guitar; aah choir -> choir aah;
vocal pad -> choir aah; angel choir -> choir aah; ooh choir -> choir ooh; soft choir -> choir ooh;
oohs -> choir ooh; clav -> clavinet; funk clav -> clavinet; clavi -> clavinet; mouth organ -> harmonica;
blues harp -> harmonica; thumb piano -> kalimba; mbira -> kalimba; japanese koto -> koto;
zither koto -> koto; sitar lead -> sitar; indian sitar -> sitar; pure sub -> sub; sine sub -> sub;
clean low sub -> sub; trap 808 -> 808; long 808 -> 808; tuned 808 -> 808; offbeat bass -> psy bass;
fullon bass -> psy bass; rolling psy bass -> psy bass; 303 bass -> acid bass; tb303 bass -> acid bass;
acid line -> acid bass; squelch bass -> acid bass; reece bass -> reese; dnb reese -> reese;
detuned bass -> reese; neuro -> neuro bass; neurofunk bass -> neuro bass; talking bass -> neuro bass;
formant bass -> neuro bass; growl -> growl bass; monster bass -> growl bass; roar bass -> growl bass;
metallic bass -> fm bass; operator bass -> fm bass; supersaw -> supersaw lead; super saw -> supersaw lead;
trance lead -> supersaw lead; anthem lead -> supersaw lead; 303 lead -> acid lead; squelch lead -> acid lead;
vowel lead -> vocal lead; talking lead -> vocal lead; glassy pad -> glass pad; icy pad -> glass pad;
aah pad -> choir pad; dark drone pad -> dark pad; doom pad -> dark pad; abyss pad -> dark pad;
wash -> ambient wash; reverb wash -> ambient wash; lazer -> laser; zap -> laser; zapper -> laser;
hit -> impact; boom hit -> impact; cinematic hit -> impact; gearwork -> clockwork;
mechanical clock -> clockwork; clockwork motion -> clockwork; watery -> liquid; fluid -> liquid;
flowing -> liquid; anxious -> paranoid; uneasy -> paranoid; nervous -> paranoid; luxurious -> luxury;
premium -> luxury; expensive -> luxury; dx piano -> fm piano; dx7 piano -> fm piano;
tonewheel -> tonewheel organ; horns -> brass section; solo trombone -> trombone; airy flute -> flute;
plucked strings -> pizzicato strings; electric power chord -> distorted guitar;
steel guitar -> acoustic guitar; classical guitar -> nylon guitar; vibes -> vibraphone;
celesta -> glockenspiel; church bells -> tubular bells; church bell -> tubular bells; aah -> choir aah;
clean sub -> sub; reece -> reese; detuned dnb bass -> reese; rave bass -> hoover bass;
short bass -> pluck bass; bouncy bass -> rubber bass; machine bass -> industrial bass;
big saw lead -> supersaw lead; soft sync lead -> sync lead; glass fm lead -> fm lead;
formant lead -> vocal lead; distorted lead -> hard lead; soft lead -> sine lead; rave lead -> hoover lead;
hitech laser -> laser lead; analog pad -> warm pad; chorus pad -> juno pad; crystalline pad -> glass pad;
cinematic strings -> string pad; wash pad -> ambient wash; sparkling pad -> shimmer pad;
classic poly pad -> pwm pad; futuristic pad -> cyber pad; psychedelic pluck -> psy pluck;
euphoric pluck -> trance pluck; marimba pluck -> wooden pluck; bell pluck -> metallic pluck;
zither pluck -> koto pluck; resonant sitar -> sitar pluck; electric piano keys -> rhodes keys;
dx keys -> fm keys; hammond keys -> organ keys; funky clav -> clav keys; crystal keys -> bell keys;
dusty keys -> lofi keys; psychedelic arp -> psy arp; uplifting arp -> trance arp; 303 arp -> acid arp;
crystal arp -> bell arp; minimal arp -> dark arp; horror drone -> dark drone; vocal drone -> choir drone;
industrial drone -> machine drone; meditative drone -> ambient drone; boom -> impact;
stutter fx -> glitch fx; sweep fx -> noise sweep; formant fx -> vowel fx; noise riser -> riser;
hitech riser -> psy riser; trailer riser -> cinematic riser; crystal riser -> shimmer riser;
particle texture -> granular cloud; alien machine -> biomechanical; abyss texture -> void texture;
glass texture -> crystal texture; hoover stab -> rave stab; orchestral stab -> brass stab;
techno stab -> dark stab; chord stab -> dub stab; sharp -> piercing; cutting -> piercing; shrill -> piercing;
edgy -> biting; snappy bite -> biting; velvety -> velvet; soft velvet -> velvet; porcelain -> ceramic;
china -> ceramic; rubbery -> rubber; elastic -> rubber; boingy -> rubber; melted -> molten;
liquid fire -> molten; spiritual -> sacred; ritualistic -> sacred; temple -> sacred; triumphant -> heroic;
brave -> heroic; sad -> mournful; lamenting -> mournful; grieving -> mournful; closed in -> claustrophobic;
tight -> claustrophobic; trapped -> claustrophobic; church -> cathedral; large hall -> cathedral;
holy hall -> cathedral; mechanical -> clockwork; inhale -> breathing; exhale -> breathing;
respiring -> breathing; creeping -> crawling; slithering -> crawling; spiral -> spiraling;
helix -> spiraling; rotating upward -> spiraling; breaking glass -> shattering; fracturing -> shattering;
aged -> dusty; old record -> dusty; dust -> dusty)";

/** genre tag | the sound type a prompt of that genre alone defaults to, in the order consulted. */
inline constexpr const char* kGenreSoundTypeBias = R"(trap | bass
drill | bass
phonk | bass
breakbeat | bass
electro | bass
glitch_hop | bass
jungle | bass
liquid_dnb | bass
deep_dubstep | bass
tech_house | bass
ebm | bass
wave | bass
bass_house | bass
minimal_techno | bass
raw_techno | bass
goa_trance | bass
full_on | bass
darkpsy | bass
progressive_house | pad
dark_ambient | pad
trailer | pad
orchestral_hybrid | pad
witch_house | pad
hardstyle | texture
gabber | texture
idm | texture
uk_garage | texture
melodic_techno | texture
industrial | texture
hyperpop | texture
future_garage | texture)";

/** multiplier | the modifiers that scale the phrase after them by it. */
inline constexpr const char* kIntensityModifiers = R"(0.0 | no, without, not
1.6 | very, extremely, super, really, ultra, hyper, insanely, so
1.3 | more, quite, pretty, fairly, too
0.4 | less, not too, slightly, subtle, a bit, a touch, mild, barely, hint of, somewhat, kinda
1.0 | none of these)";

/** The instrument words. */
inline constexpr const char* kInstrumentWords = R"(piano, epiano, rhodes, wurli, organ, brass, trumpet, trombone, horn, sax, saxophone, clarinet, flute, oboe,
strings, violin, cello, viola, guitar, harp, marimba, vibraphone, xylophone, glockenspiel, bell, choir,
vocal, vox, clav, clavinet, harpsichord, accordion, kalimba, sitar, koto)";

/** The negating prefixes, each with its trailing space. */
inline constexpr const char* kNegationPrefixes = R"("no ", "without ", "less ", "not ", "not too ", "remove ", "turn off ", "disable ", "delete ", "take out ",
"kill ", "cut ", "strip ")";

/** The effect words the fuzzy vocabulary always holds. */
inline constexpr const char* kEffectWords = R"(delay, reverb, echo, chorus, filter, cutoff, resonance, attack, decay, sustain, release, detune, glide,
distortion, phaser, space, movement, noise)";

/** Each mode-cue group | its phrases, in the order tested. */
inline constexpr const char* kModeCueGroups = R"(library | similar to, sounds like, kinda like, based on, in the style of, from the library, from library, something like, reminds me, a la
create | create, make a, make an, make some, new, generate, build a, build an, design a, design an, i want a, i want an, i need a, give me a, give me an, from scratch, fresh
transform | make it, make this, make them, turn it, turn up, turn down, give it, current, this sound, keep, remove delay, turn off delay, disable delay, delete delay, take out delay, remove reverb, turn off reverb, disable reverb, delete reverb, take out reverb, remove chorus, turn off chorus, disable chorus, delete chorus, take out chorus, remove ensemble, turn off ensemble, disable ensemble, remove phaser, turn off phaser, disable phaser, remove arp, turn off arp, disable arp, no arp, without arp, remove effects, remove fx, dry, no space, change it, change the, change this, turn it into, turn this into, turn it to, turn this to, morph, convert, into a, into an, brighter, darker, warmer, colder, wider, narrower, softer, harder, harsher, smoother, cleaner, dirtier, deeper, thinner, thicker, drier, wetter, longer, shorter, louder, quieter, faster, slower, punchier
weak transform | add, more, less, increase, decrease, reduce, boost, lower, raise, cut, remove, tweak, adjust, too, a bit, a little, slightly, without, no, reverb, delay, echo, chorus, resonance, cutoff, sustain, release, attack, decay, detune, glide, distortion, phaser, arp)";
// clang-format on
} // namespace OMBRIX::Testing::PromptWordRows
