/*
 * Base validator whose checks and transfers report failure unless a derived class overrides them;
 * SetWindow stores the window it serves, which is null until then.
 */
#include "zt/validate.h"

#include "zt/window.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztValidator, ztEvtHandler);

bool ztValidator::ms_isSilent = false;

const ztValidator ztDefaultValidator;

ztValidator::ztValidator() : m_validatorWindow(nullptr) {}

ztValidator::~ztValidator() {}

bool ztValidator::Validate(ztWindow*)
{
    return false;
}

bool ztValidator::TransferToWindow()
{
    return false;
}

bool ztValidator::TransferFromWindow()
{
    return false;
}

void ztValidator::SetWindow(ztWindowBase* win)
{
    // The cast is unchecked.
    m_validatorWindow = static_cast<ztWindow*>(win);
}
