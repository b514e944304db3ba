/*
    Every field of a SkinPalette (and of a ThemeBasePalette) as a dotted path
    and a text value, in declaration order: colours as "#aarrggbb", numbers
    as JUCE prints them. Golden tables in the tests are written in the same
    form ("surface.background #ff12141a", "deck[3] #ff070b0f"), so a whole
    skin can be checked against a table copied from its description.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeBasePalette.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace OMBRIX::Testing
{
using FieldList = std::vector<std::pair<std::string, std::string>>;

/** Every field of the skin, in declaration order. */
FieldList skinFields (const UI::SkinPalette& skin);

/** The 26 base roles in role order, named as in the palette. */
FieldList baseRoles (const UI::ThemeBasePalette& palette);

/** Reads "path value" lines (blank lines and lines starting with # or // are skipped). */
std::map<std::string, std::string> parseGolden (const char* text);

/** Every path of the golden table exists in the fields and has its value; the failure
    lists each difference. */
::testing::AssertionResult fieldsMatch (const FieldList& fields, const std::map<std::string, std::string>& golden);

/** Two skins agree field for field; the failure lists each difference. */
::testing::AssertionResult sameSkin (const UI::SkinPalette& a, const UI::SkinPalette& b);
} // namespace OMBRIX::Testing
