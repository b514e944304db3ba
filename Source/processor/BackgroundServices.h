/*
    The processor's background services that live in the layers above it:
    the Korrin session and the updater client (services), the dataset
    uploader (intent). The processor owns each for its whole life and ends
    it by destroying it, in the fixed order of its destructor, but no
    processor file includes from those layers: it holds each as a
    BackgroundService made by a factory declared here and defined in the
    service's own layer, which the plug-in library links in. The editor
    comes the same way: createEditor() is defined in ui/editor.
*/
#pragma once

#include "processor/KorrinHostCallbacks.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace ombrix::korrin
{
class KorrinSession;
} // namespace ombrix::korrin

namespace tolvaran::updater
{
class ProductUpdaterCoordinator;
} // namespace tolvaran::updater

namespace OMBRIX
{
/** A service the processor owns; destroying it stops its threads. */
class BackgroundService
{
public:
    virtual ~BackgroundService() = default;
};

/** A service whose settings travel with the sound's host state as one child tree. */
class SessionStateService : public BackgroundService
{
public:
    /** The service's child of the host state; any thread. */
    virtual juce::ValueTree createStateTree() const = 0;

    /** Takes the settings from such a child; a tree of another type is ignored. Any thread. */
    virtual void restoreFromStateTree (const juce::ValueTree& tree) = 0;
};

/** The Korrin session as the processor owns it: its settings travel with the host state, and the editor
    hands the views that show and drive it the session itself, by its own type. */
class KorrinSessionService : public SessionStateService
{
public:
    /** The session behind this service. */
    virtual ombrix::korrin::KorrinSession& getSession() noexcept = 0;
};

/** The processor's client on the process-wide updater coordinator; destroying it releases the client. */
class UpdaterClientService : public BackgroundService
{
public:
    /** The coordinator the client counts on. */
    virtual std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> getCoordinator() const = 0;
};

/** The processor's handle on the process's dataset uploader, which sends the Zovodev data log only while the user
    takes part. Message thread. */
class DatasetUploaderService : public BackgroundService
{
public:
    /** Takes part or stops taking part; stopping archives the data log at the next pass. */
    virtual void setParticipationEnabled (bool shouldParticipate) = 0;

    /** Archives the data log at the next pass that does not take part. */
    virtual void requestPurge() = 0;

    /** A pass at once, when there is anything to do. */
    virtual void requestUploadPass() = 0;

    /** Removes the archives of earlier opt-outs. */
    virtual void requestArchiveDeletion() = 0;
};

/** A handle on the dataset uploader, taking part as participate says; nothing runs before a participation or
    a purge. Defined in intent/GenesisDataSubmitter.cpp. */
std::unique_ptr<DatasetUploaderService> startDatasetUploader (bool participate);

/** An idle Korrin session that reads and drives the processor's oscillators through the hooks; its
    settings travel with the host state. Defined in services/korrin/KorrinSession.cpp. */
std::unique_ptr<KorrinSessionService> makeKorrinSession (OMBRIX::Processor::KorrinHostCallbacks hooks, const juce::File& outputFolder,
                                                         const juce::File& defaultFeedbackLedger,
                                                         const juce::String& engineUrlOverride);

/** A client on the coordinator of this product, created when it is the first.
    Defined in services/updater/ProductUpdaterCoordinator.cpp. */
std::unique_ptr<UpdaterClientService> acquireUpdaterClient();
} // namespace OMBRIX
