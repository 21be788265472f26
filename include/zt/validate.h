// Validators: objects attached to a window that check its value and move
// data between the window and program variables.
#ifndef ZT_VALIDATE_H
#define ZT_VALIDATE_H

#include "zt/evthandler.h"

class ztWindow;
class ztWindowBase;

class ZTDLLIMPEXP ztValidator : public ztEvtHandler
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztValidator);

public:
    ztValidator();
    ~ztValidator() override;

    // Each window holds its own copy; a class that cannot be copied returns
    // null and the window then keeps none.
    virtual ztObject* Clone() const { return nullptr; }
    bool Copy(const ztValidator& other)
    {
        m_validatorWindow = other.m_validatorWindow;
        return true;
    }

    // parent is the window whose validation asked (usually a dialog).
    virtual bool Validate(ztWindow* parent);
    virtual bool TransferToWindow();
    virtual bool TransferFromWindow();

    ztWindow* GetWindow() const { return m_validatorWindow; }
    virtual void SetWindow(ztWindowBase* win);

    static void SuppressBellOnError(bool suppress = true) { ms_isSilent = suppress; }
    static bool IsSilent() { return ms_isSilent; }

protected:
    ztWindow* m_validatorWindow;

private:
    static bool ms_isSilent;
};

// The validator of windows created without one: it checks nothing.
extern ZTDLLIMPEXP const ztValidator ztDefaultValidator;

#endif // ZT_VALIDATE_H
