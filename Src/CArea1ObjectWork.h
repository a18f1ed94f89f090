#pragma once

#include <vector>

#include "COperatorTable.h"

class CArea1Object;

// A figure made by the division of an outline, with the operator by which it enters the sum of its source. The
// figure belongs to its floor's list; the work record only points to it.
struct CArea1ObjectWork {
    CArea1Object* figure = nullptr;
    COperatorTable::OPERATOR op = COperatorTable::OPERATOR_UNDEFINED;
};

// The figures made by one division, in the order they were made.
using CArea1ObjectWorkArray = std::vector<CArea1ObjectWork>;
