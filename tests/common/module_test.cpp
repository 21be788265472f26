/*
 * Registers small modules and checks the order in which ztModule starts and ends them, and how it
 * handles cycles, missing dependencies and a failing start. Each OnInit and OnExit adds a line to
 * the shared s_events, while the log scope collects the error messages. A test creates its
 * modules, adds dependencies, registers them and then calls InitializeModules. The tests never
 * delete a module themselves: CleanUpModules or a failed start empties the list.
 */
#include "zt/module.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::wstring> s_events;

// Test modules record their start and end. They have no constructor
// function, so start-up never discovers them: each test registers its own.
class TestModule : public ztModule
{
public:
    // Passing false makes OnInit report failure.
    explicit TestModule(bool initResult = true) : m_initResult(initResult) {}

    bool OnInit() override
    {
        // Recorded before the result is returned, so a failed start leaves an "init" line too.
        s_events.push_back(std::wstring(L"init ") + GetClassInfo()->GetClassName());
        return m_initResult;
    }
    void OnExit() override
    {
        s_events.push_back(std::wstring(L"exit ") + GetClassInfo()->GetClassName());
    }

    using ztModule::AddDependency;

private:
    bool m_initResult;
};

// Gives each module its own class info, which dependencies and the recorded names rely on. The
// stated base is ztModule because TestModule declares no class info.
#define DECLARE_TEST_MODULE(name)                                                                  \
    class name : public TestModule                                                                 \
    {                                                                                              \
    public:                                                                                        \
        using TestModule::TestModule;                                                              \
        ztDECLARE_ABSTRACT_CLASS(name);                                                            \
    };                                                                                             \
    ztIMPLEMENT_CLASS(name, ztModule)

DECLARE_TEST_MODULE(ModuleA)
DECLARE_TEST_MODULE(ModuleB)
DECLARE_TEST_MODULE(ModuleC)

class ModuleTest : public testing::Test
{
protected:
    void SetUp() override { s_events.clear(); }
    // Also runs when a failed ASSERT ends a test early, so registered modules don't carry over
    // into the next test.
    void TearDown() override { ztModule::CleanUpModules(); }

    ztTestLogScope log;
};
} // namespace

TEST_F(ModuleTest, DependencyStartsFirstAndEndsLast)
{
    ModuleA* a = new ModuleA;
    ModuleB* b = new ModuleB;
    ModuleC* c = new ModuleC;
    a->AddDependency(ztCLASSINFO(ModuleB));
    c->AddDependency("ModuleA"); // by name
    // C needs A and A needs B, but they are registered as C, A, B. The start order B, A, C can
    // thus come only from the dependencies.
    ztModule::RegisterModule(c);
    ztModule::RegisterModule(a);
    ztModule::RegisterModule(b);

    ASSERT_TRUE(ztModule::InitializeModules());
    EXPECT_EQ(s_events,
              (std::vector<std::wstring>{L"init ModuleB", L"init ModuleA", L"init ModuleC"}));
    // The list is now in initialisation order.
    EXPECT_EQ(ztModule::GetModules(), (ztModule::ztModuleList{b, a, c}));

    // Drops the start lines so that the next comparison sees the exits alone, which must run in
    // the reverse order: C, A, B.
    s_events.clear();
    ztModule::CleanUpModules();
    EXPECT_EQ(s_events,
              (std::vector<std::wstring>{L"exit ModuleC", L"exit ModuleA", L"exit ModuleB"}));
    EXPECT_TRUE(ztModule::GetModules().empty());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ModuleTest, CircularDependenciesFailAndLeaveNothingInitialised)
{
    // One row per kind of cycle: A on itself, and A and B on each other. The message names ModuleA
    // in both.
    struct Case
    {
        const char* name;
        bool aOnB;
        bool bOnA;
        bool aOnA;
        const wchar_t* message;
    } cases[] = {
        {"self", false, false, true, L"Circular dependency involving module \"ModuleA\" detected."},
        {"pair", true, true, false, L"Circular dependency involving module \"ModuleA\" detected."},
    };
    for (const Case& c : cases)
    {
        s_events.clear();
        log.entries.clear();
        // Each turn needs new modules, because the failed start of the turn before has emptied the
        // list.
        ModuleA* a = new ModuleA;
        ModuleB* b = new ModuleB;
        ModuleC* independent = new ModuleC;
        if (c.aOnB)
            a->AddDependency(ztCLASSINFO(ModuleB));
        if (c.bOnA)
            b->AddDependency(ztCLASSINFO(ModuleA));
        if (c.aOnA)
            a->AddDependency(ztCLASSINFO(ModuleA));
        // Registered first and free of dependencies, so it is started before the cycle is met.
        // That gives the failure something to end again.
        ztModule::RegisterModule(independent);
        ztModule::RegisterModule(a);
        ztModule::RegisterModule(b);

        EXPECT_FALSE(ztModule::InitializeModules()) << c.name;
        ASSERT_EQ(log.entries.size(), 1u) << c.name;
        EXPECT_EQ(log.entries[0].level, ztLOG_Error);
        EXPECT_EQ(log.entries[0].msg, c.message) << c.name;
        // What was started has ended again, and the modules are gone.
        EXPECT_EQ(s_events, (std::vector<std::wstring>{L"init ModuleC", L"exit ModuleC"}))
            << c.name;
        EXPECT_TRUE(ztModule::GetModules().empty()) << c.name;
    }
}

TEST_F(ModuleTest, UnknownNamedDependencyFailsWithoutMessage)
{
    ModuleA* a = new ModuleA;
    // A name that belongs to no class fails silently. The next test names a real class whose
    // module isn't registered, and that is reported.
    a->AddDependency("NoSuchClass");
    ztModule::RegisterModule(a);
    EXPECT_FALSE(ztModule::InitializeModules());
    EXPECT_TRUE(log.entries.empty());
    // The dependency is resolved before the module's own start, so A's OnInit was never called.
    EXPECT_TRUE(s_events.empty());
}

TEST_F(ModuleTest, DependencyOnUnregisteredModuleIsReported)
{
    ModuleA* a = new ModuleA;
    a->AddDependency(ztCLASSINFO(ModuleB));
    ztModule::RegisterModule(a);
    EXPECT_FALSE(ztModule::InitializeModules());
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{
                                  L"Dependency \"ModuleB\" of module \"ModuleA\" doesn't exist."});
}

TEST_F(ModuleTest, FailingInitIsReported)
{
    ztModule::RegisterModule(new ModuleB);
    ztModule::RegisterModule(new ModuleA(false));
    EXPECT_FALSE(ztModule::InitializeModules());
    EXPECT_EQ(log.Messages(),
              std::vector<std::wstring>{L"Module \"ModuleA\" initialization failed"});
    // B had started and is ended again. A gets no "exit" line, since a module whose OnInit
    // returned false does not have OnExit called.
    EXPECT_EQ(s_events,
              (std::vector<std::wstring>{L"init ModuleB", L"init ModuleA", L"exit ModuleB"}));
}
