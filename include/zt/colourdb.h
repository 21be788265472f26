// ztColourDatabase: the named colours.
#ifndef ZT_COLOURDB_H
#define ZT_COLOURDB_H

#include "zt/colour.h"
#include "zt/string.h"

class ztColourDatabaseImpl;

// Names are kept in upper case and looked up without regard to case;
// "GRAY" is accepted for "GREY".
class ZTDLLIMPEXP ztColourDatabase
{
public:
    ztColourDatabase();
    ~ztColourDatabase();

    ztColourDatabase(const ztColourDatabase&) = delete;
    ztColourDatabase& operator=(const ztColourDatabase&) = delete;

    // The invalid colour for a name not in the database.
    ztColour Find(const ztString& name) const;
    // The first name with the same red, green, blue and alpha, or empty.
    ztString FindName(const ztColour& colour) const;
    // Inserts or replaces under the upper-case name.
    void AddColour(const ztString& name, const ztColour& colour);

private:
    // Fills the database with the standard colours on first use.
    void Initialize() const;

    ztColourDatabaseImpl* m_impl;
};

// Created by ztInitializeStockLists, deleted by ztGDICleanUp.
extern ZTDLLIMPEXP ztColourDatabase* ztTheColourDatabase;

#endif // ZT_COLOURDB_H
