// A lean VST3 host; see LeanVst3Host.h.
#include "LeanVst3Host.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

using namespace Steinberg;

namespace
{
// An object the host owns for the plug-in's whole life: its reference count does not matter.
template <class Interface>
struct HostObject : Interface
{
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        // Only the one wrapped interface and FUnknown are answered; any other id gets a null
        // pointer and kNoInterface, so a plug-in probing for optional host features is told they
        // are absent.
        if (FUnknownPrivate::iidEqual (iid, Interface::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
        {
            *object = this;
            return kResultOk;
        }

        *object = nullptr;
        return kNoInterface;
    }

    // The constant 1 means a plug-in's release never destroys the object; its storage is a member
    // of Session and goes away with it.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

struct HostApplication : HostObject<Vst::IHostApplication>
{
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char text[] = "lean host";
        // All 128 characters are zeroed first, then the 9 visible ones are copied without their
        // terminator, so the name stays zero-terminated. The copy also widens each char to the
        // 16-bit TChar.
        std::fill (name, name + 128, (Vst::TChar) 0);
        std::copy (text, text + sizeof (text) - 1, name);
        return kResultOk;
    }

    // The host hands out no objects, message objects included. The output pointer is still
    // cleared, so a caller that ignores the result finds null.
    tresult PLUGIN_API createInstance (TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kNotImplemented;
    }
};

// Accepts every edit and restart request and drops it: nothing the controller reports here reaches
// the processor or changes the host's state.
struct ComponentHandler : HostObject<Vst::IComponentHandler>
{
    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent (int32) override { return kResultOk; }
};

struct EventList : HostObject<Vst::IEventList>
{
    // Fixed storage keeps addEvent free of allocation. Only the first count entries are valid;
    // setting count to 0 empties the list and leaves old events in place to be overwritten.
    std::array<Vst::Event, 16> events {};
    int32 count = 0;

    int32 PLUGIN_API getEventCount() override { return count; }

    tresult PLUGIN_API getEvent (int32 index, Vst::Event& e) override
    {
        if (index < 0 || index >= count)
            return kResultFalse;

        e = events[(size_t) index];
        return kResultOk;
    }

    tresult PLUGIN_API addEvent (Vst::Event& e) override
    {
        // A 17th event in one block is refused and dropped, and the caller sees kResultFalse.
        if (count >= (int32) events.size())
            return kResultFalse;

        events[(size_t) count++] = e;
        return kResultOk;
    }
};

struct ParamValueQueue : HostObject<Vst::IParamValueQueue>
{
    Vst::ParamID id = 0;
    // Up to four points per parameter and block, kept in the order they were added; a fifth is
    // refused.
    std::array<std::pair<int32, Vst::ParamValue>, 4> points {};
    int32 count = 0;

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return count; }

    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value) override
    {
        if (index < 0 || index >= count)
            return kResultFalse;

        sampleOffset = points[(size_t) index].first;
        value = points[(size_t) index].second;
        return kResultOk;
    }

    tresult PLUGIN_API addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index) override
    {
        if (count >= (int32) points.size())
            return kResultFalse;

        // The index handed back is the slot being filled, so it is read before count goes up: the
        // first point gets index 0 and leaves count at 1.
        index = count;
        points[(size_t) count++] = { sampleOffset, value };
        return kResultOk;
    }
};

// The changes of one block, in queues made before processing starts.
struct ParameterChanges : HostObject<Vst::IParameterChanges>
{
    // The vector keeps its size after construction, so the queue pointers handed to the plug-in
    // stay valid. Only the first count queues belong to the current block.
    std::vector<ParamValueQueue> queues = std::vector<ParamValueQueue> (8192);
    int32 count = 0;

    int32 PLUGIN_API getParameterCount() override { return count; }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return index >= 0 && index < count ? &queues[(size_t) index] : nullptr;
    }

    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        // One queue per parameter: a second request for the same id in a block returns the queue
        // already in use. The search is linear over the queues in use, so its cost grows with the
        // number of distinct parameters reported.
        for (int32 i = 0; i < count; ++i)
        {
            if (queues[(size_t) i].id == id)
            {
                index = i;
                return &queues[(size_t) i];
            }
        }

        if (count >= (int32) queues.size())
            return nullptr;

        auto& queue = queues[(size_t) count];
        queue.id = id;
        // The queue may still hold points from an earlier block, because emptying the outer list
        // resets only its own count. Without this line those old points would show up again under
        // the new id.
        queue.count = 0;
        index = count++;
        return &queue;
    }
};

// The module file inside a bundle directory (or the path itself when it names a file).
std::string moduleFileOf (const std::string& bundlePath)
{
    namespace fs = std::filesystem;
    const fs::path bundle (bundlePath);

    if (! fs::is_directory (bundle))
        return bundlePath;

    const auto binaries = bundle / "Contents" / "x86_64-linux";
    std::error_code ignored;

    // With the error code overload a missing binaries directory gives an empty loop instead of an
    // exception. The result is then an empty string, which start() reports as a module it cannot
    // load.
    for (const auto& entry : fs::directory_iterator (binaries, ignored))
        if (entry.path().extension() == ".so")
            return entry.path().string();

    return {};
}

template <class Interface>
Interface* queryFrom (FUnknown* object)
{
    // A successful queryInterface adds a reference, so the caller owns the result and must release
    // it; stop() does so through releaseAndClear. A null object or an unsupported interface gives
    // null.
    void* found = nullptr;
    return object != nullptr && object->queryInterface (Interface::iid, &found) == kResultOk ? static_cast<Interface*> (found) : nullptr;
}

template <class Interface>
void releaseAndClear (Interface*& object)
{
    if (object != nullptr)
        object->release();

    object = nullptr;
}
} // namespace

// Everything that belongs to one loaded plug-in. It has to stay at one address once started, since
// data and outputBus hold pointers to other members; the host keeps it behind a unique_ptr for
// that. It has no destructor of its own, so stop() must run before it is destroyed.
struct LeanVst3Host::Session
{
    void* module = nullptr;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    // Each flag records a step that succeeded, so stop() undoes just those. If setActive works and
    // setProcessing fails, active is true and processing false, and only setActive (false) is
    // called.
    bool active = false, processing = false;

    HostApplication hostApplication;
    ComponentHandler componentHandler;
    EventList inputEvents, outputEvents;
    ParameterChanges inputChanges, outputChanges;
    Vst::ProcessContext context {};

    int blockSize = 0;
    std::vector<float> left, right;
    std::array<Vst::Sample32*, 2> channels {};
    Vst::AudioBusBuffers outputBus {};
    Vst::ProcessData data {};

    bool start (const std::string& bundlePath, double sampleRate, int block, std::string& error);
    void stop();
};

bool LeanVst3Host::Session::start (const std::string& bundlePath, double sampleRate, int block, std::string& error)
{
    const auto file = moduleFileOf (bundlePath);
    // RTLD_NOW resolves the module's functions here, so an unresolved symbol fails the load
    // instead of surfacing in the middle of a block. RTLD_LOCAL keeps its symbols from being used
    // to resolve libraries loaded later.
    module = file.empty() ? nullptr : dlopen (file.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (module == nullptr)
    {
        error = "cannot load the module of " + bundlePath;
        return false;
    }

    using ModuleEntry = bool (*) (void*);
    using GetFactory = IPluginFactory*(PLUGIN_API*) ();

    if (auto entry = reinterpret_cast<ModuleEntry> (dlsym (module, "ModuleEntry")); entry == nullptr || ! entry (module))
    {
        error = "the module's entry failed";
        return false;
    }

    const auto getFactory = reinterpret_cast<GetFactory> (dlsym (module, "GetPluginFactory"));
    factory = getFactory != nullptr ? getFactory() : nullptr;

    if (factory == nullptr)
    {
        error = "the module has no factory";
        return false;
    }

    // Stops at the first audio effect class that yields a component. A class that fails to create
    // one leaves the pointer null, and the search goes on.
    for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
    {
        PClassInfo info;

        if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
    }

    if (component == nullptr || component->initialize (&hostApplication) != kResultOk)
    {
        error = "cannot create the component";
        return false;
    }

    // The controller, as a DAW makes it: it is the one that listens to the processor's parameters.
    TUID controllerId;

    // The order of the conditions matters: the class id must be filled in before the factory can
    // use it. A component without a separate controller is no error; the connection points then
    // stay null and the start goes on.
    if (component->getControllerClassId (controllerId) == kResultOk
        && factory->createInstance (controllerId, Vst::IEditController::iid, reinterpret_cast<void**> (&controller)) == kResultOk
        && controller != nullptr)
    {
        controller->initialize (&hostApplication);
        controller->setComponentHandler (&componentHandler);
        componentPoint = queryFrom<Vst::IConnectionPoint> (component);
        controllerPoint = queryFrom<Vst::IConnectionPoint> (controller);

        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            // Connected in both directions, since each side sends only to the peer it was given.
            componentPoint->connect (controllerPoint);
            controllerPoint->connect (componentPoint);
        }
    }

    processor = queryFrom<Vst::IAudioProcessor> (component);

    if (processor == nullptr)
    {
        error = "the component has no audio processor";
        return false;
    }

    Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
    // Buses are arranged and activated before the component becomes active. No input and one
    // stereo output is the layout that data describes below.
    processor->setBusArrangements (nullptr, 0, &stereo, 1);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

    if (component->getBusCount (Vst::kEvent, Vst::kInput) > 0)
        component->activateBus (Vst::kEvent, Vst::kInput, 0, true);

    // The block size is given as the maximum per call, and data.numSamples later uses the same
    // number, so every block is a full one.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, block, sampleRate };

    if (processor->setupProcessing (setup) != kResultOk)
    {
        error = "the processor refused the set-up";
        return false;
    }

    // VST3 expects set-up, then activation, then processing. The && keeps setProcessing from being
    // called on a component that did not activate.
    active = component->setActive (true) == kResultOk;
    processing = active && processor->setProcessing (true) == kResultOk;

    if (! processing)
    {
        error = "the processor did not start";
        return false;
    }

    blockSize = block;
    left.assign ((size_t) block, 0.0f);
    right.assign ((size_t) block, 0.0f);
    // These are raw pointers into the two vectors, so left and right must not be resized
    // afterwards; processBlock only refills them.
    channels = { left.data(), right.data() };
    outputBus.numChannels = 2;
    outputBus.channelBuffers32 = channels.data();

    // A stopped transport, as a DAW reports it between takes.
    context.sampleRate = sampleRate;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
    // The flags say which fields the plug-in may read. kPlaying is absent, which is what marks the
    // transport as stopped, while the continuous time still advances.
    context.state = Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid | Vst::ProcessContext::kContTimeValid;

    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = block;
    data.numInputs = 0;
    data.numOutputs = 1;
    data.outputs = &outputBus;
    // Nothing adds to inputChanges, so the plug-in sees a valid but empty list in each block.
    data.inputParameterChanges = &inputChanges;
    data.outputParameterChanges = &outputChanges;
    data.inputEvents = &inputEvents;
    data.outputEvents = &outputEvents;
    data.processContext = &context;
    return true;
}

void LeanVst3Host::Session::stop()
{
    // Takes down what start() built, in reverse. Each step checks its own flag or pointer, so it
    // also works after a start() that failed halfway.
    if (processing)
        processor->setProcessing (false);

    if (active)
        component->setActive (false);

    processing = active = false;

    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
    }

    releaseAndClear (componentPoint);
    releaseAndClear (controllerPoint);
    releaseAndClear (processor);

    if (controller != nullptr)
        controller->terminate();

    if (component != nullptr)
        component->terminate();

    releaseAndClear (controller);
    releaseAndClear (component);
    releaseAndClear (factory);

    if (module != nullptr)
    {
        if (auto exit = reinterpret_cast<bool (*)()> (dlsym (module, "ModuleExit")))
            exit();

        // Comes last, after every interface is released: the code behind those pointers lives in
        // the module and is unmapped with it.
        dlclose (module);
        module = nullptr;
    }
}

// Defined here and not in the header because the unique_ptr needs the complete Session type.
LeanVst3Host::LeanVst3Host() = default;

LeanVst3Host::~LeanVst3Host()
{
    close();
}

bool LeanVst3Host::open (const std::string& bundlePath, double sampleRate, int blockSize, std::string& error)
{
    close();
    session = std::make_unique<Session>();

    if (session->start (bundlePath, sampleRate, blockSize, error))
        return true;

    // Undoes a partial start, so after a failed open the session is null and processBlock returns
    // false.
    close();
    return false;
}

bool LeanVst3Host::processBlock (int note)
{
    if (session == nullptr)
        return false;

    auto& s = *session;
    // Resetting the counts empties the lists without freeing anything.
    s.inputEvents.count = 0;
    s.outputEvents.count = 0;
    s.outputChanges.count = 0;
    s.outputBus.silenceFlags = 0;
    // A plug-in that writes nothing then yields silence, not the previous block's samples.
    std::fill (s.left.begin(), s.left.end(), 0.0f);
    std::fill (s.right.begin(), s.right.end(), 0.0f);

    if (note >= 0 && note <= 127)
    {
        // Zero-initialised, so the note starts at sample 0 on bus 0 and channel 0. No note-off is
        // ever sent.
        Vst::Event e {};
        e.type = Vst::Event::kNoteOnEvent;
        e.noteOn.pitch = (int16) note;
        e.noteOn.velocity = 0.8f;
        e.noteOn.noteId = -1;
        s.inputEvents.addEvent (e);
    }

    const auto result = s.processor->process (s.data);
    // Advances even when process fails. With blocks of 64, the third call sees a time of 128.
    s.context.continousTimeSamples += s.blockSize;
    return result == kResultOk;
}

float LeanVst3Host::lastBlockPeak() const noexcept
{
    auto peak = 0.0f;

    if (session != nullptr)
        for (const auto* channel : { &session->left, &session->right })
            for (const auto x : *channel)
                peak = std::max (peak, std::abs (x));

    return peak;
}

void LeanVst3Host::close()
{
    if (session != nullptr)
        session->stop();

    session.reset();
}
