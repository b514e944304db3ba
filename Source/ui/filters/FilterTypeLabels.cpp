/*
 * Picks the captions for one filter type by overriding the defaults of the members. A type without
 * a case, such as 0, keeps all of them, and a case sets just what differs, so a changed default
 * shows up in several types.
 */
#include "ui/filters/FilterTypeLabels.h"

namespace OMBRIX::UI
{
FilterTypeLabels::FilterTypeLabels (int type, int character)
{
    switch (type)
    {
        case 1:
        case 2:
        case 3:
        case 4:
        // The position in the list is the character value: 2 reads HARD here but TUBE in the
        // default list.
        case 5: characterOptions = { "CLASSIC", "SOFT", "HARD", "TUBE" }; break;
        case 6:
            cutoffLabel = "SHIFT";
            resonanceLabel = "Q";
            break;
        case 7:
            cutoffLabel = "FREQUENCY";
            resonanceLabel = "FEEDBACK";
            driveLabel = "POL / DIFF";
            characterLabel = "DAMPING";
            characterOptions = { "18K", "12K", "6K", "0.6K" };
            break;
        case 8:
            resonanceLabel = "MORPH";
            characterOptions = { "N/A", "", "", "" };
            // All four options are replaced as well, so no default name remains on the disabled
            // switch.
            characterEnabled = false;
            break;
        case 9:
            cutoffLabel = "SHIFT";
            // The one caption that depends on the character, so labels for this type must be built
            // again when it changes.
            resonanceLabel = character == 1 ? "Q / MORPH" : "Q";
            characterLabel = "MODE";
            characterOptions = { "STATIC", "MORPH", "FEEDBACK", "SCREAMER" };
            break;
        case 10:
            cutoffLabel = "FREQUENCY";
            resonanceLabel = "FEEDBACK";
            characterLabel = "STAGES";
            characterOptions = { "2", "4", "6", "8" };
            break;
        case 11:
            characterLabel = "SHAPE";
            characterOptions = { "LP", "LP>N", "N>BP", "BP" };
            break;
        case 12:
            characterLabel = "SLOPE";
            characterOptions = { "6", "12", "18", "24" };
            break;
        default: break;
    }
}
} // namespace OMBRIX::UI
