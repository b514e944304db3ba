// Parallel build of the built-in tables; see BuiltInWavetables.h.
#include "engine/wavetable/BuiltInWavetables.h"

#include "engine/wavetable/FactoryWavetables.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace OMBRIX::Wavetable
{
namespace
{
constexpr unsigned maxBuildThreads = 8;

std::shared_ptr<WavetableSet> buildTable (int slotIndex)
{
    if (slotIndex == 0)
    {
        auto basicShapes = std::make_shared<WavetableSet>();
        basicShapes->makeBasicShapes();
        return basicShapes;
    }

    auto factory = makeFactoryWavetable (slotIndex - 1);
    factory->isFactory = true;
    return factory;
}
} // namespace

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
                tables[(size_t) index] = buildTable (index);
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
const std::vector<std::shared_ptr<WavetableSet>>& sharedBuiltInWavetables()
{
    static const std::vector<std::shared_ptr<WavetableSet>> tables = buildBuiltInWavetables();
    return tables;
}
} // namespace OMBRIX::Wavetable
