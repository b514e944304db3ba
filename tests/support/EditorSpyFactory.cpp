/*
 * Builds the editor's child panels as real product classes whose painting is replaced by one flat
 * colour per slot, so a rendered editor shows where each panel was placed. Each make method first
 * asks wants for its slot name; a refusal yields a null pointer, otherwise makeSpy wraps the
 * product class and looks up the colour by the same name. Constructor arguments come from the
 * editor's context, so the panels are wired to the real processor. The browser has a spy of its
 * own because only its card is to be coloured.
 */
#include "support/EditorSpyFactory.h"

#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "services/korrin/KorrinSession.h"
#include "services/updater/UpdaterPresenter.h"
#include "ui/arp/ArpPanel.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/developer/RD_Panel.h"
#include "ui/editor/pages/GlobalPanel.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/pages/WavetableTestPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "ui/sampleeditor/SampleEditorSources.h"

namespace OMBRIX::Testing
{
namespace
{
// A product class whose paint is a flat colour, its children's included.
template <typename Base>
struct Spy : Base
{
    // The colour is taken off the front and the remaining arguments go to the product class
    // unchanged, so its constructor runs in full and only the painting differs.
    template <typename... Args>
    Spy (juce::Colour c, Args&&... args) : Base (std::forward<Args> (args)...), colour (c)
    {
    }

    // Replaces the product's own painting; this fill lies under the children, and the one below
    // covers them.
    void paint (juce::Graphics& g) override { g.fillAll (colour); }
    // Over the product class's own children too, so the slot reads as one colour wherever it lies.
    void paintOverChildren (juce::Graphics& g) override { g.fillAll (colour); }

    juce::Colour colour;
};

// The browser paints only its card, over its panes, which is what the editor places.
struct BrowserSpy : ombrix::PresetBrowserOverlay
{
    using ombrix::PresetBrowserOverlay::PresetBrowserOverlay;
    // Left empty so that the area around the card keeps whatever lies behind the overlay.
    void paint (juce::Graphics&) override {}
    void paintOverChildren (juce::Graphics& g) override
    {
        // Runs after the panes have painted, so the opaque fill hides them inside the card. The
        // card area is asked for at each paint and therefore follows the current layout.
        g.setColour (EditorSpyFactory::colourOf ("browser"));
        g.fillRect (getCardArea());
    }
};

// Returns the spy as its product type, so callers need not know about Spy. The slot name only
// selects the colour; forwarding keeps a moved argument a move and a reference a reference.
template <typename Base, typename... Args>
std::unique_ptr<Base> makeSpy (const juce::String& slot, Args&&... args)
{
    return std::make_unique<Spy<Base>> (EditorSpyFactory::colourOf (slot), std::forward<Args> (args)...);
}
} // namespace

// Every listed colour is distinct and fully opaque, so a pixel identifies its slot and nothing
// shows through. For example "filter" gives 0xff703030, that is red 112, green 48, blue 48. A new
// slot needs an entry that differs from all the others.
juce::Colour EditorSpyFactory::colourOf (const juce::String& slot)
{
    static const std::pair<const char*, juce::uint32> colours[] = {
        { "header", 0xff2050a0 }, { "master", 0xffa02050 }, { "macro", 0xff20a050 }, { "arpStrip", 0xffa0a020 }, { "keyboard", 0xff5020a0 }, { "synth", 0xff20a0a0 }, { "browser", 0xffe07010 }, { "filter", 0xff703030 }, { "arp", 0xff307030 }, { "matrix", 0xff303070 }, { "global", 0xff707030 }, { "forge", 0xff703070 }, { "testPage", 0xff307070 }, { "rd", 0xff505050 }, { "fx", 0xff805020 }, { "noteDna", 0xff208050 }, { "sampleEditor", 0xff502080 }, { "performance", 0xff101060 }, { "genesis", 0xff60a0e0 }, { "compactGenesis", 0xffe0a060 }, { "korrin", 0xffa060e0 }, { "updater", 0xff909090 }
    };
    for (const auto& [name, argb] : colours)
        if (slot == name)
            return juce::Colour (argb);
    // An unlisted name, or one in different case such as "arpstrip", ends here. No entry uses
    // magenta, so a missing one stands out in the picture.
    return juce::Colours::magenta;
}

std::unique_ptr<UI::HeaderPanel> EditorSpyFactory::makeHeader (const UI::EditorChildContext& c)
{
    // The conditional evaluates only the chosen branch, so for an unwanted slot no panel is
    // constructed. The other make methods rely on the same form.
    return wants ("header") ? makeSpy<UI::HeaderPanel> ("header", c.processor.getPresetManager()) : nullptr;
}

std::unique_ptr<tolvaran::updater::UpdaterPresenter> EditorSpyFactory::makeUpdaterPresenter (
    const UI::EditorChildContext&, std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> coordinator)
{
    // The coordinator arrives by value and is moved on, so no extra reference is left here; if the
    // slot is not wanted, this function's reference is dropped on return.
    return wants ("updater") ? makeSpy<tolvaran::updater::UpdaterPresenter> ("updater", std::move (coordinator))
                             : nullptr;
}

std::unique_ptr<UI::MasterReactorPanel> EditorSpyFactory::makeMasterReactor (const UI::EditorChildContext& c)
{
    // The attachment containers belong to the context, not to the spy, so the panel works with the
    // same ones as its neighbours.
    return wants ("master") ? makeSpy<UI::MasterReactorPanel> ("master", UI::masterReactorSourcesOf (c.processor), c.activity, c.parameters, c.sliderAttachments,
                                                               c.comboBoxAttachments, c.buttonAttachments)
                            : nullptr;
}

std::unique_ptr<UI::MasterMacroOverlay> EditorSpyFactory::makeMacroOverlay (const UI::EditorChildContext& c)
{
    // Takes the parameters from the processor itself, where most panels here are given the
    // context's parameters.
    return wants ("macro") ? makeSpy<UI::MasterMacroOverlay> ("macro", c.processor.parameters, c.processor.getMidiLearnManager(), &c.noteDna, c.activity) : nullptr;
}

std::unique_ptr<UI::RiredaMiniPanel> EditorSpyFactory::makeRiredaMiniPanel (const UI::EditorChildContext& c)
{
    return wants ("arpStrip") ? makeSpy<UI::RiredaMiniPanel> ("arpStrip", c.parameters, c.activity) : nullptr;
}

std::unique_ptr<UI::SynthPanel> EditorSpyFactory::makeSynthPanel (const UI::EditorChildContext& c)
{
    return wants ("synth") ? makeSpy<UI::SynthPanel> ("synth", UI::synthPanelSourcesOf (c.processor, &c.noteDna), c.services, c.parameters, c.sliderAttachments,
                                                      c.comboBoxAttachments, c.buttonAttachments, c.activity)
                           : nullptr;
}

std::unique_ptr<UI::AdvancedFilterPanel> EditorSpyFactory::makeFilterPanel (const UI::EditorChildContext& c)
{
    return wants ("filter") ? makeSpy<UI::AdvancedFilterPanel> ("filter", UI::filterGraphSourcesOf (c.processor, &c.noteDna), c.services, c.parameters, c.activity)
                            : nullptr;
}

std::unique_ptr<UI::ArpPanel> EditorSpyFactory::makeArpPanel (const UI::EditorChildContext& c)
{
    return wants ("arp") ? makeSpy<UI::ArpPanel> ("arp", c.parameters, c.sliderAttachments, c.comboBoxAttachments, c.buttonAttachments, c.activity)
                         : nullptr;
}

std::unique_ptr<UI::LivingMatrixPanel> EditorSpyFactory::makeMatrixPanel (const UI::EditorChildContext& c, UI::ModSourceProvider& provider)
{
    // A named local, because the panel takes the services by address and a temporary has none to
    // give. It is built even when the slot is not wanted.
    const auto services = UI::synapseServicesOf (c.processor, &c.noteDna);
    return wants ("matrix") ? makeSpy<UI::LivingMatrixPanel> ("matrix", c.parameters, c.sliderAttachments, c.comboBoxAttachments,
                                                              c.buttonAttachments, c.activity, &provider, &services)
                            : nullptr;
}

std::unique_ptr<UI::GlobalPanel> EditorSpyFactory::makeGlobalPanel (const UI::EditorChildContext& c)
{
    return wants ("global") ? makeSpy<UI::GlobalPanel> ("global", c.processor.getGlobalLfos(), c.services, c.parameters, c.sliderAttachments,
                                                        c.comboBoxAttachments, c.buttonAttachments, c.activity)
                            : nullptr;
}

std::unique_ptr<UI::ForgePanel> EditorSpyFactory::makeForgePanel (const UI::EditorChildContext& c)
{
    // The sources are put together in place from two members, so their order must match the fields
    // of ForgePageSources.
    return wants ("forge") ? makeSpy<UI::ForgePanel> ("forge", UI::ForgePageSources { c.processor.parameters, c.activity }) : nullptr;
}

std::unique_ptr<UI::WavetableTestPanel> EditorSpyFactory::makeWavetableTestPanel (const UI::EditorChildContext& c)
{
    return wants ("testPage") ? makeSpy<UI::WavetableTestPanel> ("testPage", UI::envelopePanelSourcesOf (c.processor, &c.noteDna), c.parameters, c.sliderAttachments,
                                                                 c.comboBoxAttachments, c.buttonAttachments, c.activity)
                              : nullptr;
}

std::unique_ptr<UI::RD_Panel> EditorSpyFactory::makeRdPanel (const UI::EditorChildContext& c)
{
    // The slot "rd" is RD_Panel; the similarly named RD_Panel2 is the effects page and answers to
    // "fx".
    return wants ("rd") ? makeSpy<UI::RD_Panel> ("rd", UI::rdPanelSourcesOf (c.processor, &c.noteDna), c.activity) : nullptr;
}

std::unique_ptr<UI::RD_Panel2> EditorSpyFactory::makeFxPageHost (const UI::EditorChildContext& c)
{
    // The rack is passed by address and the bay's sources by value of the call, in the order
    // RD_Panel2's constructor expects; a mismatch shows up only when makeSpy is instantiated.
    return wants ("fx") ? makeSpy<UI::RD_Panel2> ("fx", c.services, &c.processor.getFxRack(), UI::fxBaySourcesOf (c.processor, &c.noteDna), c.activity, c.parameters, c.sliderAttachments, c.comboBoxAttachments, c.buttonAttachments)
                        : nullptr;
}

std::unique_ptr<UI::NoteDnaPanel> EditorSpyFactory::makeNoteDnaPanel (const UI::EditorChildContext& c)
{
    return wants ("noteDna") ? makeSpy<UI::NoteDnaPanel> ("noteDna", c.noteDna, c.activity) : nullptr;
}

std::unique_ptr<UI::OmbrixKeyboard> EditorSpyFactory::makeKeyboard (const UI::EditorChildContext& c)
{
    return wants ("keyboard") ? makeSpy<UI::OmbrixKeyboard> ("keyboard", UI::keyboardSourcesOf (c.processor, c.activity, &c.noteDna)) : nullptr;
}

std::unique_ptr<UI::SampleEditorPanel> EditorSpyFactory::makeSampleEditor (const UI::EditorChildContext& c)
{
    return wants ("sampleEditor") ? makeSpy<UI::SampleEditorPanel> ("sampleEditor", UI::sampleEditorSourcesOf (c.processor, &c.noteDna), c.parameters, c.activity) : nullptr;
}

std::unique_ptr<ombrix::PresetBrowserOverlay> EditorSpyFactory::makePresetBrowser (const UI::EditorChildContext& c)
{
    // Does not go through makeSpy: Spy would fill the overlay's whole bounds and hide where the
    // card lies. BrowserSpy looks up its colour itself under the same slot name.
    return wants ("browser") ? std::make_unique<BrowserSpy> (c.processor.getPresetManager()) : nullptr;
}

std::unique_ptr<UI::PerformancePagePanel> EditorSpyFactory::makePerformancePage (const UI::EditorChildContext& c)
{
    return wants ("performance") ? makeSpy<UI::PerformancePagePanel> ("performance", UI::performancePageSourcesOf (c.processor, c.activity, &c.noteDna))
                                 : nullptr;
}

std::unique_ptr<ombrix::intent::OmbrixDevIntentPanel> EditorSpyFactory::makeGenesisPanel (const UI::EditorChildContext& c)
{
    return wants ("genesis") ? makeSpy<ombrix::intent::OmbrixDevIntentPanel> ("genesis", UI::genesisPanelSourcesOf (c.processor)) : nullptr;
}

std::unique_ptr<ombrix::intent::GenesisMediumPanel> EditorSpyFactory::makeCompactGenesisPanel (const UI::EditorChildContext&,
                                                                                               ombrix::intent::GenesisViewModel& viewModel,
                                                                                               ombrix::intent::GenesisPaneActions& actions)
{
    // The view model and the actions come from the caller rather than the context, and are
    // forwarded by reference, so makeSpy makes no copy of either.
    return wants ("compactGenesis") ? makeSpy<ombrix::intent::GenesisMediumPanel> ("compactGenesis", viewModel, actions) : nullptr;
}

std::unique_ptr<ombrix::korrin::KorrinOverlayPanel> EditorSpyFactory::makeKorrinOverlay (const UI::EditorChildContext& c)
{
    // Asked first, so the processor's session is not requested for an unwanted slot.
    if (! wants ("korrin"))
        return nullptr;
    // The panel needs a session to refer to, so a processor without one gives null even when the
    // slot is wanted. A test that expects this overlay must therefore have a session in place.
    if (auto* session = c.processor.getKorrinSession())
        return makeSpy<ombrix::korrin::KorrinOverlayPanel> ("korrin", *session);
    return nullptr;
}
} // namespace OMBRIX::Testing
