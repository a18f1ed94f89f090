/*
 * Collects a sector's three points through the shared centre-based input.
 */
#include "CAreaArcTrace.h"

#include "AreaTraceInput.h"

int CAreaArcTrace::Trace() { return TraceArcByCentre(*this); }
