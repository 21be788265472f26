// Where the image code's messages go: the log, as errors or warnings. The
// text is passed as an argument, never as a format, since it may quote a
// file name containing '%'.
#include "common/image_data.h"

#include "zt/log.h"

void ztImageLogError(const ztString& message)
{
    ztLogError(L"%s", message.c_str());
}

void ztImageLogWarning(const ztString& message)
{
    ztLogWarning(L"%s", message.c_str());
}
