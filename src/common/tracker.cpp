#include "zt/tracker.h"

ztTrackerNode::~ztTrackerNode() {}

void ztTrackable::AddNode(ztTrackerNode* node)
{
    ztCHECK_RET(node);
    node->m_nxt = m_first;
    m_first = node;
}

void ztTrackable::RemoveNode(ztTrackerNode* node)
{
    for (ztTrackerNode** link = &m_first; *link; link = &(*link)->m_nxt)
    {
        if (*link == node)
        {
            *link = node->m_nxt;
            node->m_nxt = nullptr;
            return;
        }
    }
}

void ztTrackable::NotifyDestroyed()
{
    // The head moves on before the node is told, so a node may delete itself.
    while (ztTrackerNode* node = m_first)
    {
        m_first = node->m_nxt;
        node->m_nxt = nullptr;
        node->OnObjectDestroy();
    }
}
