/*
 * Collects centre, start and end direction through the shared centre-based input.
 */
#include "CAreaArcCenterTrace.h"

#include "AreaTraceInput.h"

int CAreaArcCenterTrace::Trace() { return TraceArcByCentre(*this); }
