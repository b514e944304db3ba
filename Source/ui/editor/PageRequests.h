/*
    The numbers a page request carries, from the header's navigation to
    the editor's showPage: 0..6 the pages of the page table, and two
    requests for the developer pages at the end of it, which the header
    asks for on a right click in developer builds.
*/
#pragma once

namespace OMBRIX::UI
{
/** The R&D page, second to last in the page table. */
inline constexpr int kRdPageRequest = 1000;
/** The envelope test page, last in the page table. */
inline constexpr int kTestPageRequest = 1001;
} // namespace OMBRIX::UI
