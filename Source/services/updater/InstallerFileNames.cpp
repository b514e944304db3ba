/*
 * Decides by plain byte tests whether a package may be saved under a name, and derives the
 * numbered variants of that name. One rule refuses certain characters and dot or space positions;
 * the other admits a small ASCII set and then adds the limits of the given platform. These
 * functions work on the text alone and never look at the disk.
 */
#include "services/updater/InstallerFileNames.h"

#include "platform/UserFolders.h"
#include "services/updater/UpdaterConfig.h"

namespace tolvaran::updater
{
namespace
{
bool isAlphanumeric (char c) noexcept { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Compares the part before the first '.' without regard to case, as Windows reserves a device name
// whatever extension follows: "con.tar.gz" gives "CON" and is refused.
bool isWindowsDeviceName (const std::string& name)
{
    auto stem = juce::String::fromUTF8 (name.substr (0, name.find ('.')).c_str()).toUpperCase();
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;
    // "LPT1" is refused, while "COM0" passes by its digit and "COM10" by its length of 5.
    return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

/** What a Linux file name may not hold: a '/', NUL or a control byte, a leading '.' or '-', more than 255 bytes. */
bool isLinuxFileName (const std::string& name)
{
    if (name.empty() || name.size() > 255 || name[0] == '.' || name[0] == '-')
        return false;
    // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed, and
    // would count as a control byte.
    for (const auto c : name)
        if (c == '/' || (unsigned char) c < 0x20 || (unsigned char) c == 0x7F)
            return false;
    return true;
}
} // namespace

bool isSafeInstallerFileName (const juce::String& fileName)
{
    const auto name = fileName.toStdString();
    if (name.empty() || name.back() == ' ' || name.back() == '.')
        return false;
    for (size_t i = 0; i < name.size(); ++i)
    {
        if (std::string_view ("<>:\"/\\|?*").find (name[i]) != std::string_view::npos)
            return false;
        if (name[i] == '.' && i > 0 && (name[i - 1] == ' ' || name[i - 1] == '.'))
            return false;
    }
    return true;
}

bool isPortableFileName (const juce::String& fileName, int platformKind)
{
    const auto name = fileName.toStdString();
    if (name.empty() || name.size() > 200 || ! isAlphanumeric (name.front()) || ! isAlphanumeric (name.back()))
        return false;
    for (const auto c : name)
        if (! isAlphanumeric (c) && std::string_view (" ()+-._").find (c) == std::string_view::npos)
            return false;
    if (platformKind == platformWindows && isWindowsDeviceName (name))
        return false;
    return platformKind != platformLinux || isLinuxFileName (name);
}

juce::String numberedFileName (const juce::String& fileName, int n)
{
    if (n <= 0)
        return fileName;
    // Only the last extension stays behind the number: "ombrix.tar.gz" with n = 2 becomes
    // "ombrix.tar (2).gz".
    const auto dot = fileName.lastIndexOfChar ('.');
    const auto stem = dot < 0 ? fileName : fileName.substring (0, dot);
    const auto extension = dot < 0 ? juce::String() : fileName.substring (dot);
    return stem + " (" + juce::String (n) + ")" + extension;
}

juce::File getDownloadsFolder()
{
    return OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::downloads);
}
} // namespace tolvaran::updater
