// What an instance costs a host, each run in a fresh process (the instance
// probe, bench/probe): loading the VST3 bundle and creating, preparing and
// playing one block with the first instance, then with each further one.
//
//   time             the first instance's wall-clock time (manual time)
//   first_cpu_ms     CPU time of every thread of the process for it
//   further_ms       wall-clock time of each further instance (their mean)
//   further_cpu_ms   CPU time of each further instance
//   further_mib      resident memory each further instance adds
//   further_heap_mib what of it malloc handed out (the rest: stacks, mappings)
//   further_threads  threads each further instance starts
//   peak_mib         the process's peak resident memory with one instance
//
// Argument 0 goes through JUCE's VST3 host as a host would (so the figures
// include what the host and JUCE's VST3 wrapper spend per instance); 1
// creates the processor directly. The machine may be shared: read the "min"
// rows, the smallest of the repeated runs.
#include <juce_core/juce_core.h>

#include "BenchStatistics.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kInstances = 8;

struct InstanceFigures
{
    double wallMs = 0.0, cpuMs = 0.0, rssKib = 0.0, peakKib = 0.0, heapKib = 0.0, threads = 0.0;
};

struct ProbeRun
{
    double hostRssKib = 0.0;
    std::vector<InstanceFigures> instances;
};

double valueAfter (const juce::StringArray& tokens, const char* key)
{
    const auto index = tokens.indexOf (key);
    return index >= 0 && index + 1 < tokens.size() ? tokens[index + 1].getDoubleValue() : 0.0;
}

bool runProbe (const juce::StringArray& arguments, juce::String& output)
{
    juce::ChildProcess probe;

    if (! probe.start (arguments, juce::ChildProcess::wantStdOut))
        return false;

    output = probe.readAllProcessOutput();
    return probe.waitForProcessToFinish (60000) && probe.getExitCode() == 0;
}

const juce::File& descriptionFile()
{
    // A host scans the plug-in once and keeps its description; so does this benchmark.
    static const auto file = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("ombrix-vst3", ".xml");
        juce::String output;
        runProbe ({ OMBRIX_INSTANCE_PROBE, "--describe", f.getFullPathName() }, output);
        return f;
    }();
    return file;
}

bool probeOnce (bool direct, ProbeRun& run)
{
    juce::StringArray arguments { OMBRIX_INSTANCE_PROBE, "--instances", juce::String (kInstances) };

    if (direct)
        arguments.add ("--direct");
    else
        arguments.addArray ({ "--description", descriptionFile().getFullPathName() });

    juce::String output;

    if (! runProbe (arguments, output))
        return false;

    for (const auto& line : juce::StringArray::fromLines (output))
    {
        const auto tokens = juce::StringArray::fromTokens (line, " ", {});

        if (tokens[0] == "host")
            run.hostRssKib = valueAfter (tokens, "rss_kib");
        else if (tokens[0] == "instance")
            run.instances.push_back ({ valueAfter (tokens, "wall_ms"), valueAfter (tokens, "cpu_ms"),
                                       valueAfter (tokens, "rss_kib"), valueAfter (tokens, "peak_kib"),
                                       valueAfter (tokens, "heap_kib"), valueAfter (tokens, "threads") });
    }

    return (int) run.instances.size() == kInstances;
}

void instanceCost (benchmark::State& state)
{
    const auto direct = state.range (0) != 0;

    for (auto _ : state)
    {
        ProbeRun run;

        if (! probeOnce (direct, run))
        {
            state.SkipWithError ("the instance probe failed");
            return;
        }

        const auto& first = run.instances.front();
        const auto& last = run.instances.back();
        const auto further = (double) (kInstances - 1);
        double furtherWall = 0.0, furtherCpu = 0.0;

        for (size_t i = 1; i < run.instances.size(); ++i)
        {
            furtherWall += run.instances[i].wallMs;
            furtherCpu += run.instances[i].cpuMs;
        }

        state.SetIterationTime (first.wallMs / 1000.0);
        state.counters["first_cpu_ms"] = first.cpuMs;
        state.counters["further_ms"] = furtherWall / further;
        state.counters["further_cpu_ms"] = furtherCpu / further;
        state.counters["further_mib"] = (last.rssKib - first.rssKib) / further / 1024.0;
        state.counters["further_heap_mib"] = (last.heapKib - first.heapKib) / further / 1024.0;
        state.counters["further_threads"] = (last.threads - first.threads) / further;
        state.counters["peak_mib"] = first.peakKib / 1024.0;
    }

    state.SetLabel (direct ? "processor created directly" : "VST3 bundle through JUCE's host");
}
} // namespace

BENCHMARK (instanceCost)
    ->Arg (0)
    ->Arg (1)
    ->UseManualTime()
    ->Iterations (1)
    ->Repetitions (9)
    ->ComputeStatistics ("min", OMBRIX::Bench::smallest)
    ->ReportAggregatesOnly (true)
    ->Unit (benchmark::kMillisecond);
