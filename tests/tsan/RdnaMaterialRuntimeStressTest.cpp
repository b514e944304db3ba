// The material runtime under ThreadSanitizer: an audio thread moves the
// controls every block (a structural one every few hops), schedules at every
// hop and reads the current and fading materials while four workers build.
// Every material hand-over between a worker and the audio thread goes
// through a slot's atomic state, so the sanitizer must see no race.
#include <gtest/gtest.h>

#include "engine/forge/RdnaMaterialRuntime.h"

#include <atomic>
#include <thread>

namespace
{
using namespace obdna;

struct ValueMaterial : Material
{
    std::vector<float> samples; ///< resized by every build, so a racing reader would be seen
};

class ValueBuilder : public MaterialBuilder
{
public:
    void build (const RdnaControlValues& values, Material& target) override
    {
        auto& material = static_cast<ValueMaterial&> (target);
        material.samples.assign (64 + (size_t) values.values[0], values.values[1]);
    }

    bool renderPreview (const RdnaControlValues&, const float*, int, int, float*) override { return false; }
};

class ValueEngine : public MaterialEngine
{
public:
    ValueEngine()
    {
        info.controls.resize (2);
        info.controls[0].kind = kRdnaStructuralControl;
        info.controls[1].kind = 1;
    }

    const RdnaEngineDescriptor& descriptor() const noexcept override { return info; }
    void initVoice (void*, const RdnaNoteInfo&) noexcept override {}
    void renderVoice (const RdnaRenderContext&, void*, float*, int) noexcept override {}
    std::unique_ptr<Material> createMaterial() override { return std::make_unique<ValueMaterial>(); }
    std::unique_ptr<MaterialBuilder> createBuilder() override { return std::make_unique<ValueBuilder>(); }

private:
    RdnaEngineDescriptor info;
};
} // namespace

TEST (RdnaMaterialRuntimeStress, TheAudioThreadReadsOnlyMaterialsHandedToIt)
{
    ValueEngine engine;
    RdnaMaterialRuntime runtime;
    auto config = makeRdnaRuntimeConfig (48000.0);
    config.workerCount = 4;

    RdnaControlValues values;
    values.count = 2;
    ASSERT_TRUE (runtime.start (engine, config, values).wasOk());

    std::atomic<double> checksum { 0.0 };
    std::atomic<bool> done { false };
    std::thread audio ([&]
                       {
        constexpr int kBlock = 128;
        double sum = 0.0;

        for (int block = 0; block < 6000; ++block)
        {
            values.values[1] = (float) (block % 50);

            if (block % 24 == 0)
                values.values[0] = (float) ((block / 24) % 5);

            runtime.setTargetControls (values);
            const auto position = (std::uint64_t) block * kBlock;

            if (position % (std::uint64_t) runtime.getHopSamples() == 0)
                runtime.schedule (position, false);

            for (const auto* material : { runtime.getCurrentMaterial(), runtime.getFadingMaterial() })
                if (material != nullptr)
                    for (const auto sample : static_cast<const ValueMaterial*> (material)->samples)
                        sum += sample;

            runtime.advanceRdnaCrossfade (kBlock);

            if (block % 100 == 0)
                std::this_thread::sleep_for (std::chrono::microseconds (300));
        }

        checksum = sum;
        done = true; });

    // The panel's question may be asked from any thread meanwhile.
    auto pendingSeen = 0;

    while (! done.load())
    {
        pendingSeen += runtime.hasPendingWork() ? 1 : 0;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    audio.join();
    juce::ignoreUnused (pendingSeen);
    const auto& counters = runtime.getCounters();
    EXPECT_GT (counters.normalAdopted.load() + counters.urgentAdopted.load(), 0u);
    EXPECT_GT (counters.urgentSubmitted.load(), 0u);
    EXPECT_GE (checksum.load(), 0.0);
    runtime.stop();
}
