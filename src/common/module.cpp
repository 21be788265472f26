#include "zt/module.h"

#include "zt/log.h"

#include <algorithm>

ztIMPLEMENT_ABSTRACT_CLASS(ztModule, ztObject)

ztModule::ztModuleList ztModule::m_modules;

namespace
{
// Compares the exact class: a module derived from the wanted class does not count as a match.
ztModule* FindModuleOfClass(const ztModule::ztModuleList& modules, const ztClassInfo* info)
{
    for (ztModule* module : modules)
    {
        if (module->GetClassInfo() == info)
            return module;
    }
    return nullptr;
}

bool IsModuleClass(const ztClassInfo* info)
{
    const ztClassInfo* moduleInfo = ztCLASSINFO(ztModule);
    if (info == moduleInfo)
        return false;
    // Testing the bases finds indirect descendants too, through either base.
    const ztClassInfo* base1 = info->GetBaseClass1();
    const ztClassInfo* base2 = info->GetBaseClass2();
    return (base1 && base1->IsKindOf(moduleInfo)) || (base2 && base2->IsKindOf(moduleInfo));
}
} // namespace

void ztModule::RegisterModule(ztModule* module)
{
    module->m_state = State_Registered;
    m_modules.push_back(module);
}

void ztModule::RegisterModules()
{
    for (const ztClassInfo* info = ztClassInfo::GetFirst(); info; info = info->GetNext())
    {
        if (!IsModuleClass(info) || !info->IsDynamic())
            continue;
        ztModule* module = static_cast<ztModule*>(info->CreateObject());
        if (module)
            RegisterModule(module);
    }
}

bool ztModule::ResolveNamedDependencies()
{
    for (const ztString& name : m_namedDependencies)
    {
        const ztClassInfo* info = ztClassInfo::FindClass(name.c_str());
        if (!info)
            return false;
        m_dependencies.push_back(info);
    }
    // Resolved once: a second initialisation must not add them again.
    m_namedDependencies.clear();
    return true;
}

// Works depth first: if A depends on B, A is marked as initializing, B is started and appended,
// then A, giving the order B, A. Meeting a module still marked as initializing means the chain of
// dependencies has come back to it.
bool ztModule::DoInitializeModule(ztModule* module, ztModuleList& initialized)
{
    const wchar_t* name = module->GetClassInfo()->GetClassName();
    if (module->m_state == State_Initializing)
    {
        ztLogError(L"Circular dependency involving module \"%s\" detected.", name);
        return false;
    }
    module->m_state = State_Initializing;

    if (!module->ResolveNamedDependencies())
        return false;

    for (const ztClassInfo* dep : module->m_dependencies)
    {
        if (FindModuleOfClass(initialized, dep))
            continue;
        // Not started yet, so it has to be among the registered modules; a class that exists but
        // has no module object fails here.
        ztModule* depModule = FindModuleOfClass(m_modules, dep);
        if (!depModule)
        {
            ztLogError(L"Dependency \"%s\" of module \"%s\" doesn't exist.", dep->GetClassName(),
                       name);
            return false;
        }
        if (!DoInitializeModule(depModule, initialized))
            return false;
    }

    if (!module->OnInit())
    {
        ztLogError(L"Module \"%s\" initialization failed", name);
        return false;
    }

    module->m_state = State_Initialized;
    // Appended only after OnInit succeeded, so clean-up never calls OnExit on a module that failed
    // to start.
    initialized.push_back(module);
    return true;
}

bool ztModule::InitializeModules()
{
    ztModuleList initialized;
    for (ztModule* module : m_modules)
    {
        // An earlier module may already have started this one as its dependency.
        if (module->m_state != State_Registered)
            continue;
        if (!DoInitializeModule(module, initialized))
        {
            // Only the modules started so far get OnExit, but every registered one is deleted, so
            // a new attempt needs RegisterModules first.
            DoCleanUpModules(initialized);
            return false;
        }
    }
    // From now on the list is in initialisation order, so that clean-up
    // runs in the reverse of it.
    m_modules = initialized;
    return true;
}

void ztModule::DoCleanUpModules(const ztModuleList& modules)
{
    // Copied first: modules may be m_modules itself, emptied below.
    ztModuleList exiting(modules);
    for (auto it = exiting.rbegin(); it != exiting.rend(); ++it)
    {
        (*it)->OnExit();
        (*it)->m_state = State_Registered;
    }
    for (ztModule* module : m_modules)
        delete module;
    m_modules.clear();
}

// Deletes the module without calling OnExit, whether or not it was in the list.
void ztModule::UnregisterModule(ztModule* module)
{
    auto it = std::find(m_modules.begin(), m_modules.end(), module);
    if (it != m_modules.end())
        m_modules.erase(it);
    delete module;
}
