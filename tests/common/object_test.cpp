#include "zt/clntdata.h"
#include "zt/object.h"
#include "zt/weakref.h"

#include <gtest/gtest.h>

#include <string>

// ---------------------------------------------------------------------------
// Classes registered by the test executable itself.

class ObjTestShape : public ztObject
{
    ztDECLARE_ABSTRACT_CLASS(ObjTestShape);
};
ztIMPLEMENT_ABSTRACT_CLASS(ObjTestShape, ztObject)

class ObjTestCircle : public ObjTestShape
{
    ztDECLARE_DYNAMIC_CLASS(ObjTestCircle);

public:
    int radius = 7;
};
ztIMPLEMENT_DYNAMIC_CLASS(ObjTestCircle, ObjTestShape)

// A run-time-typed mix-in that is not itself a ztObject.
class ObjTestPrintable
{
public:
    static ztClassInfo ms_classInfo;
};
class ObjTestPrintableRoot
{
public:
    static ztClassInfo ms_classInfo;
};
ztClassInfo ObjTestPrintableRoot::ms_classInfo(L"ObjTestPrintableRoot", nullptr, nullptr,
                                               (int)sizeof(ObjTestPrintableRoot), nullptr);
ztClassInfo ObjTestPrintable::ms_classInfo(L"ObjTestPrintable", &ObjTestPrintableRoot::ms_classInfo,
                                           nullptr, (int)sizeof(ObjTestPrintable), nullptr);

class ObjTestLabel : public ObjTestCircle, public ObjTestPrintable
{
    ztDECLARE_DYNAMIC_CLASS(ObjTestLabel);
};
ztIMPLEMENT_DYNAMIC_CLASS2(ObjTestLabel, ObjTestCircle, ObjTestPrintable)

TEST(ClassInfo, RootRecordIsFoundCaseSensitively)
{
    ztClassInfo* root = ztClassInfo::FindClass(L"ztObject");
    ASSERT_EQ(root, ztCLASSINFO(ztObject));
    EXPECT_EQ(root->GetSize(), (int)(2 * sizeof(void*)));
    EXPECT_FALSE(root->IsDynamic());
    EXPECT_EQ(root->GetBaseClass1(), nullptr);
    EXPECT_EQ(root->GetBaseClass2(), nullptr);
    EXPECT_EQ(ztClassInfo::FindClass(L"ztobject"), nullptr);
    EXPECT_EQ(ztClassInfo::FindClass(L"ztObjec"), nullptr);
    EXPECT_EQ(ztClassInfo::FindClass(L"NoSuchClass"), nullptr);
}

TEST(ClassInfo, ExecutableClassesAreFoundAndCreatedByName)
{
    ztClassInfo* info = ztClassInfo::FindClass(L"ObjTestCircle");
    ASSERT_EQ(info, ztCLASSINFO(ObjTestCircle));
    EXPECT_STREQ(info->GetClassName(), L"ObjTestCircle");
    EXPECT_STREQ(info->GetBaseClassName1(), L"ObjTestShape");
    EXPECT_EQ(info->GetSize(), (int)sizeof(ObjTestCircle));
    EXPECT_TRUE(info->IsDynamic());

    ztObject* obj = ztCreateDynamicObject(L"ObjTestCircle");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetClassInfo(), ztCLASSINFO(ObjTestCircle));
    EXPECT_EQ(ztDynamicCast(obj, ObjTestCircle)->radius, 7);
    // An object created by name belongs to the caller.
    delete obj;

    // Abstract classes and unknown names create nothing.
    EXPECT_EQ(ztCreateDynamicObject(L"ObjTestShape"), nullptr);
    EXPECT_EQ(ztCreateDynamicObject(L"ztObject"), nullptr);
    EXPECT_EQ(ztCreateDynamicObject(L"NoSuchClass"), nullptr);
}

TEST(ClassInfo, KindOfFollowsBothBasesAndTheirBases)
{
    ObjTestLabel label;
    const ztClassInfo* info = label.GetClassInfo();
    EXPECT_TRUE(info->IsKindOf(ztCLASSINFO(ObjTestLabel)));
    EXPECT_TRUE(info->IsKindOf(ztCLASSINFO(ObjTestCircle)));
    EXPECT_TRUE(info->IsKindOf(ztCLASSINFO(ObjTestShape)));
    EXPECT_TRUE(info->IsKindOf(ztCLASSINFO(ztObject)));
    EXPECT_TRUE(info->IsKindOf(ztCLASSINFO(ObjTestPrintable)));
    EXPECT_TRUE(info->IsKindOf(ztCLASSINFO(ObjTestPrintableRoot)));
    // Kinship runs only from a class up to its bases: a label is a circle, a circle is not a
    // label.
    EXPECT_FALSE(ztCLASSINFO(ObjTestCircle)->IsKindOf(ztCLASSINFO(ObjTestLabel)));
    EXPECT_FALSE(ztCLASSINFO(ObjTestCircle)->IsKindOf(ztCLASSINFO(ObjTestPrintable)));
    EXPECT_FALSE(info->IsKindOf(nullptr));
    EXPECT_FALSE(label.IsKindOf(nullptr));
    // This record is reached only through the second base, two steps up, so a search along first
    // bases alone would miss it.
    EXPECT_TRUE(ztIsKindOf(&label, ObjTestPrintableRoot));
}

TEST(ClassInfo, CheckedCastAcceptsOnlyKindsOfTheClass)
{
    ObjTestCircle circle;
    ztObject plain;
    ztObject* asObject = &circle;
    EXPECT_EQ(ztDynamicCast(asObject, ObjTestShape), &circle);
    EXPECT_EQ(ztDynamicCast(&plain, ObjTestShape), nullptr);
    EXPECT_EQ(ztDynamicCast(asObject, ObjTestLabel), nullptr);
    // Null on either side gives null, so callers may pass on an unchecked pointer.
    EXPECT_EQ(ztCheckDynamicCast(nullptr, ztCLASSINFO(ztObject)), nullptr);
    EXPECT_EQ(ztCheckDynamicCast(&plain, nullptr), nullptr);
    EXPECT_EQ(ztCheckDynamicCast(&plain, ztCLASSINFO(ztObject)), &plain);
}

// Counts table entries by address if one is given, otherwise by name. The name is not read when
// there is an address and may then be null; without an address it must not be null, as it is
// compared with a std::wstring.
static int CountInTable(const wchar_t* name, const ztClassInfo* address = nullptr)
{
    int found = 0;
    for (auto it = ztClassInfo::begin_classinfo(); it != ztClassInfo::end_classinfo(); ++it)
    {
        const ztClassInfo* info = *it;
        if ((address && info == address) ||
            (!address && std::wstring(info->GetClassName()) == name))
            found++;
    }
    return found;
}

// Walks the records by two routes, the linked list and the table iterator, which must agree. The
// postfix increment is used here and the prefix one in CountInTable, so both get exercised.
TEST(ClassInfo, IterationVisitsEveryNamedRecordOnce)
{
    int listed = 0;
    for (const ztClassInfo* info = ztClassInfo::GetFirst(); info; info = info->GetNext())
        listed++;
    int iterated = 0;
    for (auto it = ztClassInfo::begin_classinfo(); it != ztClassInfo::end_classinfo(); it++)
        iterated++;
    EXPECT_EQ(iterated, listed);
    EXPECT_EQ(CountInTable(L"ObjTestLabel"), 1);
    EXPECT_EQ(CountInTable(L"ztObject"), 1);
}

TEST(ClassInfo, NewestRecordHeadsTheGlobalList)
{
    // The record registers itself when constructed and leaves when destroyed, so it is gone before
    // the next test runs.
    ztClassInfo local(L"ObjTestLocal", ztCLASSINFO(ztObject), nullptr, 1, nullptr);
    EXPECT_EQ(ztClassInfo::GetFirst(), &local);
    EXPECT_EQ(ztClassInfo::FindClass(L"ObjTestLocal"), &local);
}

TEST(ClassInfo, UnregisterRemovesItsOwnRecordNotTheFirstOfItsName)
{
    // On the heap so that the test decides when it dies: after the second record of the same name.
    ztClassInfo* first = new ztClassInfo(L"ObjTestDup", nullptr, nullptr, 1, nullptr);
    {
        ztClassInfo second(L"ObjTestDup", nullptr, nullptr, 2, nullptr);
        // Lookups keep finding the first record while it is there.
        EXPECT_EQ(ztClassInfo::FindClass(L"ObjTestDup"), first);
        EXPECT_EQ(CountInTable(L"ObjTestDup"), 2);
    }
    // Had the second record's destructor removed an entry by name, it could have taken out this
    // one and left a pointer to the dead local.
    EXPECT_EQ(ztClassInfo::FindClass(L"ObjTestDup"), first);
    EXPECT_EQ(CountInTable(L"ObjTestDup"), 1);
    EXPECT_EQ(CountInTable(nullptr, first), 1);
    delete first;
    EXPECT_EQ(ztClassInfo::FindClass(L"ObjTestDup"), nullptr);
    EXPECT_EQ(CountInTable(L"ObjTestDup"), 0);
}

TEST(ClassInfo, LongNameHashesToAValidBucket)
{
    // 40000 code units of 0xFFFF overflow a signed 32-bit sum.
    std::wstring name(40000, wchar_t(0xFFFF));
    // 40000 × 65535 is 2,621,400,000, above the signed limit of 2,147,483,647. A negative sum
    // could give a negative bucket index.
    ztClassInfo local(name.c_str(), nullptr, nullptr, 1, nullptr);
    EXPECT_EQ(ztClassInfo::FindClass(name.c_str()), &local);
    // Same length, only the last character differs, so the whole name has to be compared.
    name.back() = L'x';
    EXPECT_EQ(ztClassInfo::FindClass(name.c_str()), nullptr);
}

// ---------------------------------------------------------------------------
// Shared data and copy on write

static int g_blocksAlive = 0;

class ObjTestValueData : public ztObjectRefData
{
public:
    // Constructor and destructor keep the live count in step, which makes both a leaked block and
    // one deleted too early visible.
    explicit ObjTestValueData(int v) : value(v) { g_blocksAlive++; }
    ~ObjTestValueData() override { g_blocksAlive--; }
    int value;
};

// A value class that copies on write, the way pens and strings do.
class ObjTestValue : public ztObject
{
public:
    ObjTestValue() {}
    explicit ObjTestValue(int v) { m_refData = new ObjTestValueData(v); }

    // Gives -1 without a block. The cast is unchecked: while an object holds an
    // ObjTestNestingData, as in one test below, Get must not be called.
    int Get() const { return m_refData ? static_cast<ObjTestValueData*>(m_refData)->value : -1; }
    void Set(int v)
    {
        // Must come before the write, or the new value would show in every object sharing the
        // block. It creates a block if there is none, clones a shared one and keeps one with count
        // 1.
        AllocExclusive();
        static_cast<ObjTestValueData*>(m_refData)->value = v;
    }
    int Count() const { return m_refData ? m_refData->GetRefCount() : 0; }

protected:
    // Used when an empty object is first modified; Set overwrites the 0 at once.
    ztObjectRefData* CreateRefData() const override { return new ObjTestValueData(0); }
    // Copies the value only. The clone starts with its own count, and the source block stays with
    // its other holders.
    ztObjectRefData* CloneRefData(const ztObjectRefData* data) const override
    {
        return new ObjTestValueData(static_cast<const ObjTestValueData*>(data)->value);
    }
};

TEST(RefData, CopiesShareUntilOneIsModified)
{
    {
        // The inner scope destroys the objects before the final check that no block is left.
        ObjTestValue a(5);
        ObjTestValue b(a);
        EXPECT_TRUE(a.IsSameAs(b));
        EXPECT_EQ(a.Count(), 2);

        // The count is 2, so b gets a clone and a keeps the old block: both counts become 1.
        b.Set(6);
        EXPECT_FALSE(a.IsSameAs(b));
        EXPECT_EQ(a.Get(), 5);
        EXPECT_EQ(b.Get(), 6);
        EXPECT_EQ(a.Count(), 1);
        EXPECT_EQ(b.Count(), 1);
        EXPECT_EQ(g_blocksAlive, 2);

        // With count 1 the block is kept.
        ztObjectRefData* before = b.GetRefData();
        b.Set(7);
        EXPECT_EQ(b.GetRefData(), before);

        ObjTestValue empty;
        empty.Set(3);
        EXPECT_EQ(empty.Get(), 3);
        EXPECT_EQ(g_blocksAlive, 3);
    }
    EXPECT_EQ(g_blocksAlive, 0);
}

TEST(RefData, RefAndAssignmentKeepCountsExact)
{
    {
        ObjTestValue a(1);
        ObjTestValue b(a);
        b.Ref(a); // already shared: unchanged
        EXPECT_EQ(a.Count(), 2);
        b = b;
        EXPECT_EQ(a.Count(), 2);

        ObjTestValue none;
        // Sharing with an object that has no block just gives up b's share, taking the count from
        // 2 to 1.
        b.Ref(none);
        EXPECT_EQ(b.GetRefData(), nullptr);
        EXPECT_EQ(a.Count(), 1);

        ObjTestValue c(2);
        // The block c held had no other holder and is deleted, so only the one shared with a
        // remains alive.
        c = a;
        EXPECT_EQ(a.Count(), 2);
        EXPECT_EQ(g_blocksAlive, 1);
        c.UnRef();
        EXPECT_EQ(a.Count(), 1);
    }
    EXPECT_EQ(g_blocksAlive, 0);
}

// A block that itself holds an object sharing another block.
class ObjTestNestingData : public ztObjectRefData
{
public:
    ObjTestValue inner;
};

TEST(RefData, RefToAnObjectInsideTheDroppedBlockIsSafe)
{
    {
        ObjTestValue outer;
        ObjTestNestingData* nest = new ObjTestNestingData;
        // The temporary shares its block with inner, then dies at the end of the statement,
        // leaving a count of 1.
        nest->inner = ObjTestValue(9);
        outer.SetRefData(nest);
        ASSERT_EQ(nest->inner.Count(), 1);

        // Dropping outer's block destroys nest->inner, the source of the share.
        outer.Ref(nest->inner);
        // The new share has to be counted before the old block is dropped: 1 to 2, then back to 1
        // as inner dies. The other way round the value block would be deleted first.
        EXPECT_EQ(outer.Get(), 9);
        EXPECT_EQ(outer.Count(), 1);
        EXPECT_EQ(g_blocksAlive, 1);
    }
    EXPECT_EQ(g_blocksAlive, 0);
}

TEST(RefData, SetRefDataAdoptsWithoutCounting)
{
    ObjTestValue a(1);
    ObjTestValueData* data = new ObjTestValueData(4);
    // The new block arrives with count 1 and is taken over as it is; the block holding 1 is
    // released.
    a.SetRefData(data);
    EXPECT_EQ(a.Get(), 4);
    EXPECT_EQ(a.Count(), 1);
    a.SetRefData(data); // the block it already holds: kept alive
    EXPECT_EQ(a.Get(), 4);
    EXPECT_EQ(g_blocksAlive, 1);
    a.UnRef();
    EXPECT_EQ(g_blocksAlive, 0);
}

// ---------------------------------------------------------------------------
// Client data

class ObjTestClientData : public ztClientData
{
public:
    explicit ObjTestClientData(int* deleted) : m_deleted(deleted) {}
    // Writes through the pointer, so the counter must outlive the object.
    ~ObjTestClientData() override { ++*m_deleted; }

private:
    int* m_deleted;
};

TEST(ClientData, ObjectsAreOwnedAndUntypedDataIsNot)
{
    int deleted = 0;
    {
        ztClientDataContainer container;
        EXPECT_EQ(container.GetClientDataType(), ztClientData_None);
        auto* first = new ObjTestClientData(&deleted);
        container.SetClientObject(first);
        container.SetClientObject(first); // same object again: kept
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(container.GetClientObject(), first);

        // Replacing deletes the earlier object; the container's destructor deletes this one, which
        // makes 2.
        container.SetClientObject(new ObjTestClientData(&deleted));
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(container.GetClientDataType(), ztClientData_Object);
    }
    EXPECT_EQ(deleted, 2);

    int plain = 0;
    {
        ztClientDataContainer container;
        // Points to a local variable, so a container that deleted untyped data would fail here.
        container.SetClientData(&plain);
        container.SetClientData(&plain);
        EXPECT_EQ(container.GetClientData(), &plain);
        EXPECT_EQ(container.GetClientDataType(), ztClientData_Void);
    }
}

// ---------------------------------------------------------------------------
// Tracking and weak references

class ObjTestTracked : public ztObject, public ztTrackable
{
};

// Counts the nodes linked to the object, one for each weak reference attached to it.
static int TrackerCount(const ztTrackable& t)
{
    int n = 0;
    for (ztTrackerNode* node = t.GetFirst(); node; node = node->GetNextNode())
        n++;
    return n;
}

TEST(WeakRef, ReadsNullAfterItsObjectDies)
{
    ObjTestTracked* obj = new ObjTestTracked;
    // Three ways to attach: from a pointer, by assignment and by copying. Each must add a node of
    // its own, or that reference would dangle after the delete.
    ztWeakRef<ObjTestTracked> a(obj);
    ztWeakRef<ObjTestTracked> b;
    b = obj;
    ztWeakRef<ObjTestTracked> c(a);
    EXPECT_EQ(TrackerCount(*obj), 3);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(c.get(), obj);
    EXPECT_EQ(&*a, obj);
    delete obj;
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(b.get(), nullptr);
    EXPECT_EQ(static_cast<ObjTestTracked*>(c), nullptr);
}

TEST(WeakRef, DestroyedOrReassignedReferenceLeavesTheListClean)
{
    ObjTestTracked first, second;
    {
        ztWeakRef<ObjTestTracked> keep(&first);
        {
            // Must unlink itself when the scope ends, or the list would keep a node in dead stack
            // memory.
            ztWeakRef<ObjTestTracked> temp(&first);
            EXPECT_EQ(TrackerCount(first), 2);
        }
        EXPECT_EQ(TrackerCount(first), 1);

        // Assigning moves the reference: it leaves the first object's list and joins the second's.
        keep = &second;
        EXPECT_EQ(TrackerCount(first), 0);
        EXPECT_EQ(TrackerCount(second), 1);
        keep.Release();
        EXPECT_EQ(keep.get(), nullptr);
        EXPECT_EQ(TrackerCount(second), 0);
        // Attached again so that the end of the scope destroys a reference still in use.
        keep = &second;
    }
    EXPECT_EQ(second.GetFirst(), nullptr);
}
