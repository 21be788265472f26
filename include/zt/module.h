// Modules: library parts with their own start-up and clean-up, found through
// the class registry and initialised in the order of their dependencies.
#ifndef ZT_MODULE_H
#define ZT_MODULE_H

#include "zt/object.h"
#include "zt/string.h"

#include <vector>

// Keeps one static list of module pointers, while each object carries its own state and
// dependencies. A derived class supplies OnInit and OnExit and declares what it needs through the
// protected AddDependency overloads.
class ZTDLLIMPEXP ztModule : public ztObject
{
public:
    ztModule() : m_state(State_Registered) {}
    ~ztModule() override {}

    virtual bool OnInit() = 0;
    virtual void OnExit() = 0;

    typedef std::vector<ztModule*> ztModuleList;

    static void RegisterModule(ztModule* module);
    static void RegisterModules();
    static bool InitializeModules();
    static void CleanUpModules() { DoCleanUpModules(m_modules); }
    static void UnregisterModule(ztModule* module);

    // Refers to the live list, not a copy, so a change to the list can invalidate iterators a
    // caller holds.
    static const ztModuleList& GetModules() { return m_modules; }

protected:
    void AddDependency(ztClassInfo* dep) { m_dependencies.push_back(dep); }
    // Only stores the name, so the class need not be declared where the dependency is added;
    // duplicates are kept.
    void AddDependency(const char* className) { m_namedDependencies.push_back(className); }
    void AddDependency(const wchar_t* className) { m_namedDependencies.push_back(className); }

private:
    enum State
    {
        State_Registered,
        State_Initializing,
        State_Initialized
    };

    bool ResolveNamedDependencies();
    static bool DoInitializeModule(ztModule* module, ztModuleList& initialized);
    // Takes the list as a parameter, so it is not tied to m_modules.
    static void DoCleanUpModules(const ztModuleList& modules);

    std::vector<const ztClassInfo*> m_dependencies;
    std::vector<ztString> m_namedDependencies;
    int m_state;

    static ztModuleList m_modules;

    ztDECLARE_ABSTRACT_CLASS(ztModule);
    ztDECLARE_NO_COPY_CLASS(ztModule);
};

#endif // ZT_MODULE_H
