#pragma once

// Rectangle figures for benchmarks of a floor's figures: drawn as the palette places them, in rows of a hundred two
// metres apart, 1 m high and as wide as the function says for their index, numbered ○1, ○2, ... and sorted in their
// order and appended to floor 0's list; the project's figure-code counter ends at their number. A rectangle that
// cannot be placed ends the benchmark.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "CAreaRectSlant.h"
#include "CSumetraParam.h"

inline std::vector<std::shared_ptr<CAreaRectSlant>> AddRectangles(CSumetraParam& param, int figures,
                                                                  const std::function<double(int)>& width)
{
    std::vector<std::shared_ptr<CAreaRectSlant>> made;
    CArea1ObjectArray& list = param.m_floors.Search(0)->m_figures;
    for (int i = 0; i < figures; ++i) {
        auto rect = std::make_shared<CAreaRectSlant>(&param, i + 1, CItemType1Table::MARK_CIRCLE,
                                                     CItemType2Table::STYLE_NUMBER, i);
        if (rect->CreateObject(&param, 0, param.GetLayer(), CKivCoord2D(2.0 * (i % 100), 2.0 * (i / 100)), width(i),
                               1.0, 0.0) != NoError) {
            std::fprintf(stderr, "benchmark project: placing a rectangle failed\n");
            std::abort();
        }
        rect->m_sortIndex = i;
        list.push_back(rect);
        made.push_back(rect);
    }
    param.m_area1Counter = figures;
    return made;
}
