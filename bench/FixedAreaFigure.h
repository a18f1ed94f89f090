// A figure of the benchmarks whose area is fixed: it has no placed object.
#pragma once

#include "CArea1Object.h"

class FixedAreaFigure final : public CArea1ObjectCore {
public:
    FixedAreaFigure(CSumetraParam* param, int code, long long area)
        : CArea1ObjectCore(param, TYPE_CIRCLE, code, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER,
                           code),
          m_area(area)
    {
    }

    long long GetOrgArea(CSumetraParam*) override { return m_area; }

private:
    long long m_area;
};
