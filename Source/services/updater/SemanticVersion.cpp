#include "services/updater/SemanticVersion.h"

#include "services/updater/UpdaterTextRules.h"

#include <limits>

namespace tolvaran::updater
{
namespace
{
constexpr auto kMaxNumber = std::numeric_limits<std::uint64_t>::max();

bool isIdentifierText (const std::string& identifier)
{
    if (identifier.empty())
        return false;
    for (const auto c : identifier)
        if (! ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'))
            return false;
    return true;
}

bool isAllDigits (const std::string& text)
{
    for (const auto c : text)
        if (c < '0' || c > '9')
            return false;
    return ! text.empty();
}

int compareNumbers (std::uint64_t a, std::uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
} // namespace

SemanticVersion parseSemanticVersion (const juce::String& versionText)
{
    const auto text = versionText.toStdString();
    SemanticVersion version;
    if (text.empty())
        return version;

    const auto plus = text.find ('+');
    if (plus != std::string::npos && text.find ('+', plus + 1) != std::string::npos)
        return version;
    const auto head = text.substr (0, plus);
    const auto dash = head.find ('-');
    const auto core = head.substr (0, dash);

    const auto numbers = splitString (core, '.');
    if (numbers.size() != 3 || ! parseUnsignedDecimal (numbers[0], kMaxNumber, version.major)
        || ! parseUnsignedDecimal (numbers[1], kMaxNumber, version.minor) || ! parseUnsignedDecimal (numbers[2], kMaxNumber, version.patch))
        return version;

    if (dash != std::string::npos)
    {
        for (const auto& identifier : splitString (head.substr (dash + 1), '.'))
        {
            if (! isIdentifierText (identifier) || (isAllDigits (identifier) && identifier.size() > 1 && identifier[0] == '0'))
                return version;
            version.preRelease.push_back (identifier);
        }
    }
    if (plus != std::string::npos)
        for (const auto& identifier : splitString (text.substr (plus + 1), '.'))
            if (! isIdentifierText (identifier))
            {
                version.preRelease.clear();
                return version;
            }

    version.valid = true;
    return version;
}

int compareSemanticVersions (const SemanticVersion& a, const SemanticVersion& b)
{
    if (const auto c = compareNumbers (a.major, b.major); c != 0)
        return c;
    if (const auto c = compareNumbers (a.minor, b.minor); c != 0)
        return c;
    if (const auto c = compareNumbers (a.patch, b.patch); c != 0)
        return c;
    if (a.preRelease.empty() != b.preRelease.empty())
        return a.preRelease.empty() ? 1 : -1;

    const auto shorter = std::min (a.preRelease.size(), b.preRelease.size());
    for (size_t i = 0; i < shorter; ++i)
    {
        const auto& x = a.preRelease[i];
        const auto& y = b.preRelease[i];
        if (x == y)
            continue;
        std::uint64_t xn = 0, yn = 0;
        const auto xNumeric = parseUnsignedDecimal (x, kMaxNumber, xn);
        const auto yNumeric = parseUnsignedDecimal (y, kMaxNumber, yn);
        if (xNumeric && yNumeric)
            return compareNumbers (xn, yn);
        if (xNumeric != yNumeric)
            return xNumeric ? -1 : 1;
        return x < y ? -1 : 1;
    }
    return compareNumbers (a.preRelease.size(), b.preRelease.size());
}
} // namespace tolvaran::updater
