/*
 * Collects layer records through Add, which scans the list from the front and appends when Search
 * gives -1.
 */
#include "CLayeyStatusParam.h"

void CLayeyStatusParamArray::Add(const CLayeyStatusParam& record)
{
    if (Search(record.layer) != 0) push_back(record);
}

int CLayeyStatusParamArray::Search(short layer) const
{
    for (const CLayeyStatusParam& record : *this) {
        if (record.layer == layer) return 0;
    }
    return -1;
}
