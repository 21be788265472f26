// The colour reduction behind 1-, 4- and 8-bit BMP output. The library has
// no colour quantiser yet, so those formats are refused with a message
// rather than written with invented colours; this file is the one place
// that changes when the quantiser arrives.
#include "common/image_data.h"
#include "common/imagbmp_private.h"

bool ztBmpQuantize(const ztImage&, int, ztPalette*, ztImage*, bool verbose)
{
    if (verbose)
        ztImageLogError(L"BMP: Couldn't quantize the image: this build has no colour quantiser.");
    return false;
}
