// The built-in tables and their shared library; see BuiltInWavetables.h.
#include "engine/wavetable/BuiltInWavetables.h"

#include "engine/wavetable/FactoryWavetables.h"
#include "platform/ProcessShared.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace OMBRIX::Wavetable
{
namespace
{
constexpr unsigned maxBuildThreads = 8;
} // namespace

std::shared_ptr<WavetableSet> buildBuiltInWavetable (int index)
{
    if (index == 0)
    {
        auto basicShapes = std::make_shared<WavetableSet>();
        basicShapes->makeBasicShapes();
        return basicShapes;
    }

    auto factory = makeFactoryWavetable (index - 1);
    factory->isFactory = true;
    return factory;
}

std::vector<std::shared_ptr<WavetableSet>> buildBuiltInWavetables()
{
    std::vector<std::shared_ptr<WavetableSet>> tables ((size_t) kNumBuiltInWavetables);
    std::atomic<int> nextTable { 0 };
    std::mutex failureMutex;
    std::exception_ptr failure;

    // A failure on a helper (memory exhaustion) is handed to the calling
    // thread, as it would surface from a build on one thread.
    auto work = [&]
    {
        try
        {
            for (auto index = nextTable.fetch_add (1); index < kNumBuiltInWavetables; index = nextTable.fetch_add (1))
                tables[(size_t) index] = buildBuiltInWavetable (index);
        }
        catch (...)
        {
            const std::lock_guard<std::mutex> lock (failureMutex);
            failure = std::current_exception();
            nextTable = kNumBuiltInWavetables;
        }
    };

    const auto hardware = std::max (1u, std::thread::hardware_concurrency());
    const auto helpers = std::min (hardware, maxBuildThreads) - 1;
    std::vector<std::thread> threads;

    try
    {
        for (unsigned i = 0; i < helpers; ++i)
            threads.emplace_back ([&work]
                                  {
                juce::Thread::setCurrentThreadName ("OMBRIX Wavetable Build");
                work(); });
    }
    catch (const std::system_error&)
    {
        // Fewer helpers than wanted: the calling thread builds the rest.
    }

    work();

    for (auto& thread : threads)
        thread.join();

    if (failure != nullptr)
        std::rethrow_exception (failure);

    return tables;
}

//==============================================================================
BuiltInWavetableLibrary::BuiltInWavetableLibrary()
{
    // Every processor plays "Basic Shapes" from its first note: it is built with the library.
    get (0);
}

BuiltInWavetableLibrary::~BuiltInWavetableLibrary() = default;

std::shared_ptr<BuiltInWavetableLibrary> BuiltInWavetableLibrary::acquire()
{
    return ProcessShared<BuiltInWavetableLibrary>::acquire();
}

std::shared_ptr<WavetableSet> BuiltInWavetableLibrary::get (int index)
{
    if (index < 0 || index >= kNumBuiltInWavetables)
        return nullptr;

    auto& entry = entries[(size_t) index];

    if (! entry.built.load (std::memory_order_acquire))
    {
        // A build that throws leaves the entry unbuilt, so the next caller tries again.
        const std::lock_guard<std::mutex> lock (entry.buildLock);

        if (! entry.built.load (std::memory_order_relaxed))
        {
            entry.table = buildBuiltInWavetable (index);
            entry.built.store (true, std::memory_order_release);
            numBuilt.fetch_add (1);
        }
    }

    return entry.table;
}

bool BuiltInWavetableLibrary::isBuilt (int index) const noexcept
{
    return index >= 0 && index < kNumBuiltInWavetables && entries[(size_t) index].built.load (std::memory_order_acquire);
}

std::shared_ptr<WavetableSet> BuiltInWavetableLibrary::getIfBuilt (int index) const
{
    // The table is written once, before built is set, and never again.
    return isBuilt (index) ? entries[(size_t) index].table : nullptr;
}

const char* BuiltInWavetableLibrary::getName (int index) noexcept
{
    if (index == 0)
        return "Basic Shapes";

    return isFactoryIndex (index) ? getFactoryWavetableDefinitions()[(size_t) (index - 1)].name : "";
}
} // namespace OMBRIX::Wavetable
