/*
    IntentViewModel: what the Zovodev panels show, held by the full panel
    and shared with the compact pane, so both show one conversation. For
    now it holds the display flags the editor reads for the panels'
    preferred sizes; the prompt, the candidates and their comparison grow
    here.
*/
#pragma once

namespace ombrix::intent
{
struct IntentViewModel
{
    bool disabledNoticeShown = false; ///< Zovodev is switched off: the notice card shows
    bool welcomeNoticeShown = false;  ///< the first-use welcome card shows
    bool technicalDetailsShown = false;
};
} // namespace ombrix::intent
