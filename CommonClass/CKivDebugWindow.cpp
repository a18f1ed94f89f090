/*
 * Provides one global drawing object whose calls accept areas, lines, circles and blocks and do
 * nothing with them. Code can call it at any point and in any order without changing its own
 * results.
 */
#include "CKivDebugWindow.h"

// This is the single definition of the global object; a second one in another source file would
// break the link.
CKivDebugWindow KivDebugWindow;

// The bodies are empty, but callers still evaluate their arguments, so an area or vector built
// just for such a call costs its time.
void CKivDebugWindow::DrawAreaSphere(const CKivBlockCubeArray&, int) {}
void CKivDebugWindow::DrawAreaSphere(const CKivBlockCube&, int) {}
void CKivDebugWindow::DrawArea2D(const CKivAreaCoord2D&, int) {}
void CKivDebugWindow::DrawArea2D(const std::vector<CKivCoord2D>&, int) {}
void CKivDebugWindow::DrawHatch2D(const CKivAreaCoord2D&, int) {}
void CKivDebugWindow::DrawHatch2D(const std::vector<CKivCoord2D>&, int) {}
void CKivDebugWindow::DrawLine2D(const CKivCoord2D&, const CKivCoord2D&, int) {}
void CKivDebugWindow::DrawArrow2D(const CKivCoord2D&, const CKivCoord2D&, int) {}
void CKivDebugWindow::DrawAngleLine2D(const CKivCoord2D&, double, double, int) {}
void CKivDebugWindow::UpdateWindowSphere() {}
// No pen position is recorded here, so LineTo2D does not depend on an earlier MoveTo2D; the sphere
// pair behaves alike.
void CKivDebugWindow::MoveTo2D(const CKivCoord2D&) {}
void CKivDebugWindow::LineTo2D(const CKivCoord2D&, int) {}
void CKivDebugWindow::Circle2D(const CKivCoord2D&, double, int) {}
void CKivDebugWindow::MoveToSphere(const CKivCoord2D&) {}
void CKivDebugWindow::LineToSphere(const CKivCoord2D&, int) {}
void CKivDebugWindow::MarkSphere(const CKivCoord2D&, int) {}
void CKivDebugWindow::CircleSphere(const CKivCoord2D&, double, int) {}
void CKivDebugWindow::DebugAreaSphere(const std::vector<CKivCoord2D>&, int) {}
void CKivDebugWindow::DebugLineSphere(const CKivCoord2D&, const CKivCoord2D&, int) {}
void CKivDebugWindow::DebugCircleSphere(const CKivCoord2D&, double, int) {}
void CKivDebugWindow::DrawBlkSphere(const CKivBlockCube&, const CKivCoord3D&) {}
void CKivDebugWindow::DrawBlkRGBSphere(const CKivBlockCube&, const CKivCoord3D&, int, int, int) {}
void CKivDebugWindow::DrawBlkRGBSphere(const CKivBlockCubeArray&, const CKivCoord3D&, int, int, int) {}
void CKivDebugWindow::DrawBlkRGBSphere(const CKivBlockCube&, int, int, int) {}
void CKivDebugWindow::DrawBlkRGBSphere(const CKivBlockCubeArray&, int, int, int) {}
