#pragma once

// Diagnostic functions of the add-on's main file. Nothing in the add-on calls or registers them; they reach the
// host only through the debug output and the plan's elements. Each returns the host's error (0 on success).

class CKivAreaCoord2D;
struct API_PenType;

// For every selected zone: its hand-drawn and reference-polygon flags, the counts of contours, coordinates and
// arcs of its polygon and its reference polygon, and every contour end, coordinate and arc of both, written to
// the debug output. Stops at the first element that cannot be read.
[[nodiscard]] int DumpZone();
// As the undoable command "Test": the add-on's 4-byte tag record (tag 700, version 1, platform sign 22359) on
// every selected element; the first error.
[[nodiscard]] int TestSetUserData();
// As the undoable command "Test": the first four bytes of every selected element's user data, as
// "Value=%d\n", to the debug output; elements without user data are passed over.
[[nodiscard]] int TestGetUserData();
// As the undoable command "Test": the user data of every selected element deleted; the first error.
[[nodiscard]] int TestDeleteUserData();
// Places a fill whose contour is the polygon, with the host's default fill settings.
[[nodiscard]] int CreateHatch(const CKivAreaCoord2D& polygon);
// A new memory handle of ten pen records: pen i (1 to 10) of index i, grey i / 10 and width 0.025. The caller
// releases it; null when it cannot be had.
API_PenType** CreateKivPenTable();
// When the project has a master layout: as one undoable command "Test", a layout "TestForm" under it, brought
// to the front, with a drawing "DrawingName" that has the pen table of CreateKivPenTable. The first error.
[[nodiscard]] int DumpDrawing();
// As the undoable command "Test": every selected zone's contours, each one's straight part (openings walked
// counter-clockwise) cut into strips across its dominant edge direction, every strip placed as a fill with
// CreateHatch. Other selected elements are passed over; the first error.
[[nodiscard]] int TestDivide();
