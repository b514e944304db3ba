// libFuzzer entry for the Community package check, which is also where a
// package's entries are inflated for the install: every input is written
// as a package file and checked against a catalog row. Built and run by
// scripts/fuzz-community-package.sh; not part of the test binaries.
#include "services/online/CommunityPackageCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto file = juce::File::createTempFile (".obxshare");
    if (! file.replaceWithData (data, size))
        return 0;
    ombrix::online::DetailResponse row;
    row.slug = "drift-pad";
    row.delivery.packageId = "drift-pad";
    const auto verdict = ombrix::online::verifyCommunityPackage (file, row, {});
    if (verdict.ok && verdict.entries[1].getSize() > (size_t) 8 * 1024 * 1024)
        __builtin_trap(); // an accepted preset is never over the reader's bound
    return 0;
}
