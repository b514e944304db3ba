/*
    What an instance costs a host, measured from a fresh process: the time
    (wall clock and the CPU time of every thread of the process) and the
    memory to load the plug-in and create, prepare and play one block with
    the first instance, then with each further one.

    ombrix_instance_probe --describe FILE
        scans the VST3 bundle as a host does and writes its description.
    ombrix_instance_probe --description FILE [--instances N] [--block B]
        loads the bundle through JUCE's VST3 host and creates N instances.
    ombrix_instance_probe --direct [--instances N] [--block B]
        creates the processor linked into this program (no bundle), for
        profilers such as callgrind that follow one binary.
    --idle-seconds S (with any of them)
        then plays S seconds of silent blocks through the first instance and
        prints "idle block <B> core_fraction <f>": the share of one core's
        real time its process calls take, host side included.
    ombrix_instance_probe --lean [--block B] [--idle-seconds S] [--note N]
        loads the bundle's module itself and drives its component through the
        VST3 interfaces alone, as a DAW's audio engine does (LeanVst3Host),
        so the idle figure holds the bundle's cost without JUCE's hosting
        layer; with --note, it first plays a few silent blocks and then note
        N for a quarter of a second, prints
        "lean note <N> silent_peak <p> note_peak <p>" and fails (exit code 3)
        unless the silent blocks are silent and the note sounds.
    --bundle PATH (with --describe or --lean)
        takes another build's bundle, so that two builds compare in one run.

    Each instance prints one line:
        instance <k> wall_ms <ms> create_ms <ms> cpu_ms <ms> rss_kib <KiB> peak_kib <KiB> heap_kib <KiB> threads <n>
    where the times are those of the instance alone (create: until the
    instance exists, before it is prepared) and the memory is the
    process's resident size after it (peak: the high-water mark so far;
    heap: the bytes malloc has handed out, so what is resident beside the
    heap shows apart; threads: the process's threads); a line
    "host rss_kib ..." before them gives the process before any instance.
    The first line also counts the module's loading and its static set-up.
    The benchmark InstanceCost runs this program and reports the smallest of
    repeated runs.
*/
#include "LeanVst3Host.h"
#include "processor/TarnwickAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
constexpr double kSampleRate = 48000.0;

double processCpuMilliseconds()
{
    timespec now {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
}

double threadCpuMilliseconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
}

double wallMilliseconds()
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The value in KiB of one "Vm..." line of /proc/self/status.
long readStatusKib (const char* key)
{
    const auto status = juce::File ("/proc/self/status").loadFileAsString();

    for (const auto& line : juce::StringArray::fromLines (status))
        if (line.startsWith (key))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();

    return -1;
}

long heapKib()
{
    return (long) (mallinfo2().uordblks / 1024);
}

struct Options
{
    juce::String describeFile, descriptionFile;
    juce::String bundle = OMBRIX_VST3_BUNDLE;
    bool direct = false, lean = false;
    int note = -1;
    int instances = 1;
    int blockSize = 512;
    double idleSeconds = 0.0;
};

bool parseOptions (int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const auto hasValue = i + 1 < argc;

        if (arg == "--describe" && hasValue)
            options.describeFile = argv[++i];
        else if (arg == "--description" && hasValue)
            options.descriptionFile = argv[++i];
        else if (arg == "--direct")
            options.direct = true;
        else if (arg == "--lean")
            options.lean = true;
        else if (arg == "--bundle" && hasValue)
            options.bundle = argv[++i];
        else if (arg == "--note" && hasValue)
            options.note = juce::jlimit (0, 127, juce::String (argv[++i]).getIntValue());
        else if (arg == "--instances" && hasValue)
            options.instances = juce::jmax (1, juce::String (argv[++i]).getIntValue());
        else if (arg == "--block" && hasValue)
            options.blockSize = juce::jmax (1, juce::String (argv[++i]).getIntValue());
        else if (arg == "--idle-seconds" && hasValue)
            options.idleSeconds = juce::jmax (0.0, juce::String (argv[++i]).getDoubleValue());
        else
            return false;
    }

    return options.direct || options.lean || options.describeFile.isNotEmpty() || options.descriptionFile.isNotEmpty();
}

int describe (const juce::String& file, const juce::String& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle);

    if (found.isEmpty())
    {
        std::fprintf (stderr, "no plug-in found in %s\n", bundle.toRawUTF8());
        return 1;
    }

    return found.getFirst()->createXml()->writeTo (juce::File (file)) ? 0 : 1;
}

std::unique_ptr<juce::AudioProcessor> createInstance (const Options& options, const juce::PluginDescription& description,
                                                      juce::AudioPluginFormat* format)
{
    if (options.direct)
        return std::make_unique<TarnwickAudioProcessor>();

    juce::String error;
    auto instance = format->createInstanceFromDescription (description, kSampleRate, options.blockSize, error);

    if (instance == nullptr)
        std::fprintf (stderr, "cannot create the instance: %s\n", error.toRawUTF8());

    return instance;
}

int runLean (const Options& options)
{
    LeanVst3Host host;
    std::string error;

    if (! host.open (options.bundle.toStdString(), kSampleRate, options.blockSize, error))
    {
        std::fprintf (stderr, "lean host: %s\n", error.c_str());
        return 1;
    }

    if (options.note >= 0)
    {
        auto silentPeak = 0.0f, notePeak = 0.0f;

        for (int b = 0; b < 8; ++b)
        {
            host.processBlock();
            silentPeak = juce::jmax (silentPeak, host.lastBlockPeak());
        }

        const auto noteBlocks = juce::jmax (1, (int) (0.25 * kSampleRate / options.blockSize));

        for (int b = 0; b < noteBlocks; ++b)
        {
            host.processBlock (b == 0 ? options.note : -1);
            notePeak = juce::jmax (notePeak, host.lastBlockPeak());
        }

        std::printf ("lean note %d silent_peak %.5f note_peak %.5f\n", options.note, silentPeak, notePeak);

        // Sound before the note, or none after it, means the blocks do not reach the plug-in as a DAW's do.
        if (silentPeak != 0.0f || ! (notePeak > 1.0e-3f))
            return 3;
    }

    if (options.idleSeconds > 0.0)
    {
        const auto blocks = (int) (options.idleSeconds * kSampleRate / options.blockSize);
        const auto started = threadCpuMilliseconds();

        for (int b = 0; b < blocks; ++b)
            host.processBlock();

        const auto audioMs = 1000.0 * blocks * options.blockSize / kSampleRate;
        std::printf ("idle block %d core_fraction %.5f\n", options.blockSize, (threadCpuMilliseconds() - started) / audioMs);
    }

    host.close();
    return 0;
}

int run (const Options& options)
{
    juce::PluginDescription description;
    juce::VST3PluginFormat format;

    if (! options.direct)
    {
        const auto xml = juce::parseXML (juce::File (options.descriptionFile));

        if (xml == nullptr || ! description.loadFromXml (*xml))
        {
            std::fprintf (stderr, "cannot read the description %s\n", options.descriptionFile.toRawUTF8());
            return 1;
        }
    }

    std::vector<std::unique_ptr<juce::AudioProcessor>> instances;
    juce::AudioBuffer<float> buffer (2, options.blockSize);
    juce::MidiBuffer midi;

    std::printf ("host rss_kib %ld peak_kib %ld heap_kib %ld threads %ld\n", readStatusKib ("VmRSS"), readStatusKib ("VmHWM"),
                 heapKib(), readStatusKib ("Threads"));

    for (int k = 0; k < options.instances; ++k)
    {
        const auto wallStart = wallMilliseconds();
        const auto cpuStart = processCpuMilliseconds();

        auto instance = createInstance (options, description, &format);
        const auto created = wallMilliseconds() - wallStart;

        if (instance == nullptr)
            return 1;

        instance->setPlayConfigDetails (0, 2, kSampleRate, options.blockSize);
        instance->prepareToPlay (kSampleRate, options.blockSize);
        buffer.clear();
        instance->processBlock (buffer, midi);

        const auto wall = wallMilliseconds() - wallStart;
        const auto cpu = processCpuMilliseconds() - cpuStart;
        instances.push_back (std::move (instance));

        std::printf ("instance %d wall_ms %.3f create_ms %.3f cpu_ms %.3f rss_kib %ld peak_kib %ld heap_kib %ld threads %ld\n",
                     k + 1, wall, created, cpu, readStatusKib ("VmRSS"), readStatusKib ("VmHWM"), heapKib(), readStatusKib ("Threads"));
        std::fflush (stdout);
    }

    if (options.idleSeconds > 0.0 && ! instances.empty())
    {
        const auto blocks = (int) (options.idleSeconds * kSampleRate / options.blockSize);
        const auto started = threadCpuMilliseconds();

        for (int b = 0; b < blocks; ++b)
        {
            buffer.clear();
            instances.front()->processBlock (buffer, midi);
        }

        const auto audioMs = 1000.0 * blocks * options.blockSize / kSampleRate;
        std::printf ("idle block %d core_fraction %.5f\n", options.blockSize, (threadCpuMilliseconds() - started) / audioMs);
    }

    for (auto& instance : instances)
        instance->releaseResources();

    instances.clear();
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;

    if (! parseOptions (argc, argv, options))
    {
        std::fprintf (stderr, "usage: %s --describe FILE | --description FILE | --direct [--instances N] [--block B] | --lean [--block B] [--note N]\n",
                      argv[0]);
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    if (options.lean)
        return runLean (options);

    return options.describeFile.isNotEmpty() ? describe (options.describeFile, options.bundle) : run (options);
}
