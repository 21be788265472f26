// The window side of handler stacks, used by the event blocker.
#ifndef ZT_PRIVATE_HANDLERSTACK_H
#define ZT_PRIVATE_HANDLERSTACK_H

class ztEvtHandler;
class ztWindow;

// Pushes handler on top of the window's handler stack.
void ztPushEventHandlerOnWindow(ztWindow* win, ztEvtHandler* handler);
// Removes handler from the window's stack wherever it sits in it.
void ztRemoveEventHandlerFromWindow(ztWindow* win, ztEvtHandler* handler);

#endif // ZT_PRIVATE_HANDLERSTACK_H
