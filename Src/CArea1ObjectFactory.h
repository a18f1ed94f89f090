#pragma once

#include "CArea1Object.h"

class CSumetraParam;

// Makes an empty figure of a stored kind, as the figure lists' and loaders' readers need: a figure of the
// kind's class with the values given and no object. Kind 2 (the rectangle of older records) is made as the
// slanted rectangle. Null for a code that is no figure kind (1 to 9).
CArea1ObjectPtr CreateArea1Object(CSumetraParam* param, CArea1Object::TYPE kind, int code,
                                  CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, int itemNo);
