// A picture of one story of the plan as an SVG document: the zones' outlines (with their arcs and holes) and
// room names underneath, and every area figure's outline drawn from its placed object (position, rotation,
// sizes and GDL parameters, as the figure's library part draws it) with its mark and number. One plan metre
// is 100 units; the plan's y axis points up, the picture's down.
#pragma once

#include <string>

std::string PlanSvg(short story, const std::string& storyName);
