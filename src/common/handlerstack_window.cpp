#include "private/handlerstack.h"

// Window objects, and so handler stacks, arrive with the window family,
// which replaces these with its PushEventHandler / RemoveEventHandler.
void ztPushEventHandlerOnWindow(ztWindow*, ztEvtHandler*) {}

void ztRemoveEventHandlerFromWindow(ztWindow*, ztEvtHandler*) {}
