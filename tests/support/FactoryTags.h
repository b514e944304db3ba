/*
    The genre tags of the factory presets, and the character words of the
    browser's chip row that each one earns, chosen by listening to it.

    The genres come from the browser's genre vocabulary (lower case, as the
    side-cars store tags; the browser matches them ignoring case), so each
    chip of the row that names a genre or a character finds the sounds that
    belong to it.
*/
#pragma once

#include <vector>

namespace OMBRIX::Testing
{
struct FactoryTags
{
    const char* name;                      ///< the preset's name
    std::vector<const char*> genres;       ///< the side-car's "genre" tags
    std::vector<const char*> characterAdd; ///< chip characters added to the recipe's own
};

/** The tags of every factory preset, one entry per recipe. */
const std::vector<FactoryTags>& factoryTags();

/** The character word every preset of a category carries, so the sounds of a category rank near each
    other among similar presets ("plucked" for a Pluck); empty for an unknown category. */
const char* categoryCharacter (const char* category);

/** The entry of the preset named, or null. */
const FactoryTags* findFactoryTags (const char* name);
} // namespace OMBRIX::Testing
