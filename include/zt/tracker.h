// Objects that tell interested parties when they die: the base of weak
// references and of the records that keep event connections consistent.
#ifndef ZT_TRACKER_H
#define ZT_TRACKER_H

#include "zt/defs.h"

class ztEventConnectionRef;
class ztTrackable;

// One party interested in the death of a ztTrackable, linked into its list.
class ZTDLLIMPEXP ztTrackerNode
{
public:
    ztTrackerNode() : m_nxt(nullptr) {}
    virtual ~ztTrackerNode();

    // Called while the tracked object is being destroyed; the node has already
    // been taken off the list.
    virtual void OnObjectDestroy() = 0;

    virtual ztEventConnectionRef* ToEventConnection() { return nullptr; }

    ztTrackerNode* GetNextNode() const { return m_nxt; }

private:
    friend class ztTrackable;
    ztTrackerNode* m_nxt;
};

// A mix-in base holding the list of nodes that want to know when this object
// dies. Copies start with an empty list: the nodes track one object.
class ZTDLLIMPEXP ztTrackable
{
public:
    void AddNode(ztTrackerNode* node);
    void RemoveNode(ztTrackerNode* node);

    ztTrackerNode* GetFirst() const { return m_first; }

protected:
    ztTrackable() : m_first(nullptr) {}
    ztTrackable(const ztTrackable&) : m_first(nullptr) {}
    ztTrackable& operator=(const ztTrackable&) { return *this; }
    // Non-virtual: a trackable is never deleted through this base.
    ~ztTrackable() { NotifyDestroyed(); }

    // Empties the list, telling each node in turn; idempotent.
    void NotifyDestroyed();

private:
    ztTrackerNode* m_first;
};

#endif // ZT_TRACKER_H
