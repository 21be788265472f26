// Where the image code's messages go.
#include "common/image_data.h"

// Logging is not part of this build yet; the messages are dropped until it
// is, and the failing call still reports its failure by its result.
void ztImageLogError(const ztString& message)
{
    ztUnusedVar(message);
}

void ztImageLogWarning(const ztString& message)
{
    ztUnusedVar(message);
}
