// CGSUtil: static operations of the host layer over the host's add-on
// interface. It holds no state; operations return the host's error code
// (0 success) unless said otherwise.
#pragma once

#include "ACAPI.hpp"
#include "CMyUserData.h"

#include <cstdarg>
#include <string>
#include <vector>

class CKivAreaCoord2D;
class CKivAreaCoord2DArray;
class CKivAreaCoord3D;
class CKivAreaCoord3DArray;
class CKivAreaCoord3DArrayArray;
class CKivBlockCube;
class CKivBrep;
class CKivCoord2D;
class CKivCoord3DCrsPntArray;
class CKivProgressCore;
class CKivWallArcArray;
class CKivWallLineArray;
class CSelectList;
namespace Geometry {
struct Polygon2DData;
}

// A vertex of a mesh: a plan point and its bottom and top heights (metres,
// absolute).
struct API_Height {
    double x;
    double y;
    double bottom;
    double top;
};

class CGSUtil {
public:
    // Floor argument of the element creators that keeps the default's story.
    static constexpr short DefaultFloor = 15000;

    // ---- Element creation ----------------------------------------------
    // Optional int16 arguments of 0 keep the host's default (pens, line
    // types, layers, attribute indices); a floor of 15000 keeps the
    // default's story. guids receives the new GUID, element a copy of the
    // record as created, tag is written to the new element, observe attaches
    // an element observer; the first error is returned and the element stays.

    [[nodiscard]] static GSErrCode CreateLine(double x1, double y1, double x2, double y2, short pen, short lineType,
                                              short layer, short floor, GS::Array<API_Guid>* guids,
                                              API_ArrowData* arrow, API_Element* element, CMyUserDataCore* tag,
                                              bool observe);
    [[nodiscard]] static GSErrCode CreatePolyLine(std::vector<API_Coord>& points, short pen, short lineType,
                                                  short layer, short floor, GS::Array<API_Guid>* guids,
                                                  API_ArrowData* arrow, API_Element* element, CMyUserDataCore* tag,
                                                  bool observe);
    [[nodiscard]] static GSErrCode CreateArc(double x, double y, double radius, double startAngle, double endAngle,
                                             short pen, short lineType, short layer, short floor,
                                             GS::Array<API_Guid>* guids, API_Element* element, CMyUserDataCore* tag,
                                             bool observe);
    [[nodiscard]] static GSErrCode CreateCircle(double x, double y, double radius, short pen, short lineType,
                                                short layer, short floor, GS::Array<API_Guid>* guids,
                                                API_Element* element, CMyUserDataCore* tag, bool observe);
    // Attribute arguments: first pen, fill type, layer, second (fill) pen,
    // hatch setting (always written), contour line type, floor.
    [[nodiscard]] static GSErrCode CreateHatch(std::vector<API_Coord> contour, short pen, short fill, short layer,
                                               short fillPen, short hatchFlags, short lineType, short floor,
                                               GS::Array<API_Guid>* guids, API_Element* element, CMyUserDataCore* tag,
                                               bool observe);
    // Attribute arguments: first pen, fill type, layer, second (fill) pen,
    // contour line type, floor; after the GUID list the background pen
    // (0 keeps). The slot hatches attach no observer.
    [[nodiscard]] static GSErrCode CreateArcHatch(API_Coord p1, API_Coord p2, double r, short pen, short fill,
                                                  short layer, short fillPen, short lineType, short floor,
                                                  GS::Array<API_Guid>* guids, short bkgPen, API_Element* element,
                                                  CMyUserDataCore* tag, bool observe);
    [[nodiscard]] static GSErrCode CreateArcArcHatch(API_Coord a, API_Coord b, API_Coord centre, bool counterClockwise,
                                                     double w, short pen, short fill, short layer, short fillPen,
                                                     short lineType, short floor, GS::Array<API_Guid>* guids,
                                                     short bkgPen, API_Element* element, CMyUserDataCore* tag,
                                                     bool observe);
    [[nodiscard]] static GSErrCode CreateCircleHatch(API_Coord centre, double r, short pen, short fill, short layer,
                                                     short fillPen, short lineType, short floor,
                                                     GS::Array<API_Guid>* guids, short bkgPen, API_Element* element,
                                                     CMyUserDataCore* tag, bool observe);
    // text is narrow text of the default code; angle in degrees; size 0
    // keeps the default size.
    [[nodiscard]] static GSErrCode CreateText(double x, double y, const char* text, double size, double angle,
                                              bool flag, API_AnchorID anchor, API_JustID just, short font, short pen,
                                              short layer, short floor, GS::Array<API_Guid>* guids,
                                              API_Element* element, CMyUserDataCore* tag, bool observe);
    // An object of library part libInd that draws the 3-D line.
    [[nodiscard]] static GSErrCode Create3DLine(Int32 libInd, double x1, double y1, double z1, double x2, double y2,
                                                double z2, bool show2D, short pen, short lineType, short layer,
                                                short floor, GS::Array<API_Guid>* guids, API_Element* element,
                                                CMyUserDataCore* tag, bool observe);
    // The floor is taken as given (no 15000 sentinel).
    [[nodiscard]] static GSErrCode CreateMesh(std::vector<API_Height>& vertices, short pen, short material, short layer,
                                              short floor, CMyUserDataCore* tag);
    // Level of the story (clamped into the project's stories); -1000.0 when
    // the stories cannot be read.
    static double GetFlrLevel(short story);

    // ---- Library-part parameters -----------------------------------------
    // One named parameter of the open parameter list; ind1, ind2 are the
    // array indices (0, 0 for a plain parameter).
    [[nodiscard]] static GSErrCode ChangeObjectParameter(const char* name, bool value, int ind1 = 0, int ind2 = 0);
    [[nodiscard]] static GSErrCode ChangeObjectParameter(const char* name, int value, int ind1 = 0, int ind2 = 0);
    [[nodiscard]] static GSErrCode ChangeObjectParameter(const char* name, double value, int ind1 = 0, int ind2 = 0);
    [[nodiscard]] static GSErrCode ChangeObjectParameter(const char* name, const char* value, int ind1 = 0,
                                                         int ind2 = 0);
    [[nodiscard]] static GSErrCode ChangeObjectParameter(const char* name, const unsigned short* value, int ind1 = 0,
                                                         int ind2 = 0);
    [[nodiscard]] static GSErrCode ChangeObjectParameter(const char* name, const GS::uchar_t* value, int ind1 = 0,
                                                         int ind2 = 0);
    [[nodiscard]] static GSErrCode ChangeObjectParameter(const char* name, GS::UniString value, int ind1 = 0,
                                                         int ind2 = 0);
    // A numeric parameter of a placed element, read from its memo; value
    // stays as it was when the name is missing.
    [[nodiscard]] static GSErrCode GetObjectParameter(const API_Guid& guid, const char* name, double* value);
    // The value list of a parameter of library part libInd; values are
    // appended to.
    [[nodiscard]] static GSErrCode GetObjectParameterList(API_ElemTypeID type, Int32 libInd, const char* name,
                                                          std::vector<API_VLNumType>& values);
    [[nodiscard]] static GSErrCode GetObjectParameterList(API_ElemTypeID type, Int32 libInd, const char* name,
                                                          std::vector<GS::UniString>& values);
    // Index of the library part of the kind and name; index 0 when absent.
    [[nodiscard]] static GSErrCode GetLibPartInd(API_LibTypeID type, const GS::UniString& name, int* index);
    [[nodiscard]] static GSErrCode GetLibInd(const GS::UniString& name, int* index);
    // The folder name (narrow, default code) beside the add-on's own folder
    // becomes one of the project's libraries.
    [[nodiscard]] static GSErrCode AddLibrary(const char* name);
    [[nodiscard]] static GSErrCode ReloadLibrary();

    // ---- Element search and deletion ---------------------------------------
    [[nodiscard]] static GSErrCode GSGetElement(API_ElemTypeID type, CMyUserDataCore* tag, int libInd,
                                                CMyUserDataCore::TYPE tagType, CSelectList* layers, short* floor,
                                                CKivProgressCore* progress, GS::Array<API_Elem_Head>* output);
    [[nodiscard]] static GSErrCode GSGetElement(API_ElemTypeID type, CMyUserDataCore* tag,
                                                CMyUserDataCore::TYPE tagType, short layer,
                                                GS::Array<API_Guid>& output);
    [[nodiscard]] static GSErrCode GSGetElementOnFloor(API_ElemTypeID type, CMyUserDataCore* tag, int libInd,
                                                       CMyUserDataCore::TYPE tagType, short floor,
                                                       GS::Array<API_Elem_Head>* output);
    [[nodiscard]] static GSErrCode GSDeleteElement(GS::Array<API_Elem_Head>* heads);
    [[nodiscard]] static GSErrCode GSDeleteElement3(GS::Array<API_Elem_Head>& heads);
    [[nodiscard]] static GSErrCode GSDeleteObject(API_ElemTypeID type, CMyUserDataCore* tag, int libInd,
                                                  CMyUserDataCore::TYPE tagType, CSelectList* layers,
                                                  CKivProgressCore* progress, bool flag);
    [[nodiscard]] static GSErrCode GSDeleteElement2(API_ElemTypeID type, CMyUserDataCore* tag, int libInd,
                                                    CMyUserDataCore::TYPE tagType, CSelectList* layers,
                                                    CKivProgressCore* progress);
    [[nodiscard]] static GSErrCode GSDeleteObject(std::vector<GS::Guid>& guids);
    [[nodiscard]] static GSErrCode GSDeleteObject(std::vector<GS::Guid>& guids, CKivProgressCore* progress);
    [[nodiscard]] static GSErrCode GSClearUserData(GS::Array<API_Guid>* guids);

    // ---- Teamwork ----------------------------------------------------------
    static bool IsTeamworkProject(short* userId);
    static bool TeamworkControl_GetLockableStatus(short userId, const API_Guid& guid);

    // ---- Layers and attributes ---------------------------------------------
    [[nodiscard]] static GSErrCode GetLayerLockStatus(short layer, bool* locked);
    [[nodiscard]] static GSErrCode GetLayerVisibleStatus(short layer, bool* visible);
    [[nodiscard]] static GSErrCode GetLayerForceToWire(short layer, bool* wire);
    [[nodiscard]] static GSErrCode SetLayerLockStatus(short layer, bool lock);
    // Shows and unlocks the layer, so that elements can be placed on it and changed; the first error.
    [[nodiscard]] static GSErrCode ShowAndUnlockLayer(short layer);
    [[nodiscard]] static GSErrCode SetLayerVisibleStatusNew(short layer, bool show);
    [[nodiscard]] static GSErrCode SetLayerForceToWire(short layer, bool wire);
    [[nodiscard]] static GSErrCode SetLayerVisibleStatusOld(short layer, bool show);
    static short GSSearchAttribute(API_AttrTypeID type, const GS::UniString& name);
    static short GSSearchFont(const GS::UniString& name);
    static short GSSearchMaterial(const GS::UniString& name);
    static short GSSearchFilltype(const GS::UniString& name);
    static short GSSearchLinetype(const GS::UniString& name);
    static short GSSelectLayer(const GS::UniString& name, int group);
    [[nodiscard]] static GSErrCode GetAttrName(API_AttrTypeID type, short index, GS::UniString& name);
    [[nodiscard]] static GSErrCode SaveLayerComb(const char* name);
    static void SeparateLayerName(std::string name, std::string& first, std::string& second);

    // ---- Stories, attributes and databases -----------------------------------
    static short GetActStory();
    [[nodiscard]] static GSErrCode SetActStory(short story);
    [[nodiscard]] static GSErrCode ChangeFloor(short story);
    static GS::UniString GetFlrName(short story);
    static double GetFlrHeight(short story);
    [[nodiscard]] static GSErrCode GetLayerHeight(std::vector<double>& levels);
    static short GSGetTransparentMaterial(const GS::UniString& name, double red, double green, double blue);
    static short GSGetSolidMaterial(const GS::UniString& name, double red, double green, double blue);
    [[nodiscard]] static GSErrCode SetZoneCategory(const GS::UniString& code, const GS::UniString& stampName,
                                                   const char* name, API_RGBColor colour, short* index);
    static API_RGBColor GetZoneCatColor(short index);
    static short GetMaxPriorityBuildingMaterial();
    [[nodiscard]] static GSErrCode ChangeDatabaseFloorPlan();
    [[nodiscard]] static GSErrCode RestoreDatabase(int n, API_WindowInfo& saved, API_WindowInfo& other);
    [[nodiscard]] static GSErrCode GetMasterLayoutDataBaseInfo(int n, API_WindowInfo& info);
    [[nodiscard]] static GSErrCode CreateNewDatabase(API_WindowInfo& parent, const GS::UniString& name,
                                                     API_WindowInfo& info);

    // ---- Menus, resources, project environment, element queries ---------------
    static bool InvertMenuItemMark(short menuResID, short itemIndex);
    static bool SetMenuItemMark(short menuResID, short itemIndex, bool checked);
    static void SetPaletteMenuTexts(short menuResID, short itemIndex, short stringResID, short stringIndex);
    static GS::UniString GetStringFromResourceU(short stringResID, short stringIndex);
    [[nodiscard]] static GSErrCode GetCityInfo2(double* latitude, double* longitude);
    [[nodiscard]] static GSErrCode GetNorth(double* north);
    [[nodiscard]] static GSErrCode SetNorth(double north);
    static IO::Location GetProjectPathName();
    static std::string GetProjectPathName2();
    static std::string Unicode2Sjis(const GS::UniString& text);
    static std::string Unicode2Utf8(const GS::UniString& text);
    // Copies the text into a fixed UTF-16 field of a host record, ended by a NUL; false when it does not fit.
    static bool CopyToField(const GS::UniString& text, GS::uchar_t* field, std::size_t size);
    static void CheckDontUseCode2(GS::UniString& text);
    static void CheckDontUseCode2(std::string& text);
    // buffer holds at least 255 bytes.
    [[nodiscard]] static GSErrCode GetElementTypeString(API_ElemTypeID type, char* buffer);
    static int Elem_To_NeigID(API_ElemTypeID type);
    static bool IsHotlinkElement(const API_Guid& guid);
    [[nodiscard]] static GSErrCode BringToFront(const API_Guid& guid);
    [[nodiscard]] static GSErrCode BringToBack(const API_Guid& guid);
    // count receives the number of windows (doors) of the wall; when links
    // is given and the count is at least 1, *links receives their GUIDs (the
    // handle is grown when it is too small).
    [[nodiscard]] static GSErrCode GetWindowLinks(const API_Guid& wall, API_Guid*** links, int* count);
    [[nodiscard]] static GSErrCode GetDoorLinks(const API_Guid& wall, API_Guid*** links, int* count);
    static void CalcCosSin(const API_Coord& a, const API_Coord& b, double* cos, double* sin, double* length);
    static void CalcCosSin(const API_Coord3D& a, const API_Coord3D& b, double* cos, double* sin, double* length);
    static bool IsControlShifted() { return false; }

    // ---- Error names and formatting -----------------------------------------
    // The host constant's name padded with blanks to 31 characters; "???"
    // for a code the table does not hold.
    static const char* ErrID_To_Name(GSErrCode code);
    // printf into a UTF-16 buffer of size bytes: the text (at most 1023
    // bytes, default code) is cut to size / 2 - 1 characters and always
    // NUL-terminated.
    static void usprintf(GS::uchar_t* buffer, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // ---- Polygons from host elements (CGSUtilPolygon.cpp) -------------------
    // The arc record (of nArcs) joining coordinates n and n + 1 either way, or null.
    static API_PolyArc* IsArc(API_PolyArc* arcs, int nArcs, int n);
    // Centre of the arc from start to end with the signed sweep; false, centre
    // (0, 0), for a sweep below 1e-5 in size.
    static bool ArcGetOrigo(API_Coord start, API_Coord end, double angle, API_Coord* centre);
    // The angle from a to b about c, positive clockwise.
    static double GetArcAngle(CKivCoord2D a, CKivCoord2D b, CKivCoord2D c);
    // The zone's area in square metres from the host's quantities.
    [[nodiscard]] static GSErrCode GetZoneArea2(const API_Guid& zone, double* area);
    // Polygon records, bounding box computed and oriented (first contour
    // counter-clockwise, holes clockwise); APIERR_MEMFULL leaves the record empty.
    [[nodiscard]] static GSErrCode ConstructPoly2DDataFromElementMemo(const API_ElementMemo& memo,
                                                                      Geometry::Polygon2DData* polygon);
    [[nodiscard]] static GSErrCode ConstructPoly2DDataFromElementMemo(API_Coord** coords, Int32** pends,
                                                                      API_PolyArc** parcs,
                                                                      Geometry::Polygon2DData* polygon);
    [[nodiscard]] static GSErrCode ConstructPoly2DDataFromAPICoord(const std::vector<API_Coord>& points,
                                                                   Geometry::Polygon2DData* polygon);
    [[nodiscard]] static GSErrCode ConstructPoly2DDataFromKivArea(const CKivAreaCoord2D& area,
                                                                  Geometry::Polygon2DData* polygon);
    [[nodiscard]] static GSErrCode ConstructPoly2DDataFromKivArea(const std::vector<CKivAreaCoord2D>& areas,
                                                                  Geometry::Polygon2DData* polygon);
    [[nodiscard]] static GSErrCode GetPolygon(const API_Guid& guid, Geometry::Polygon2DData* polygon);
    [[nodiscard]] static GSErrCode GetPolygon(const CKivAreaCoord2D& area, Geometry::Polygon2DData* polygon);
    [[nodiscard]] static GSErrCode GetPolygon(const CKivAreaCoord2DArray& areas, Geometry::Polygon2DData* polygon);
    // The record as a host polygon: counts in poly, new handles in memo (the
    // caller disposes them).
    [[nodiscard]] static GSErrCode ConvertPoly2DDataToAPIPolygon(const Geometry::Polygon2DData& polygon,
                                                                 API_Polygon& poly, API_ElementMemo& memo);

    // ---- Outlines with arcs from host polygons (CGSUtilOutline.cpp) ---------
    // The zone's contours as outlines (its reference polygon when the zone is
    // not manual and uses it), the outer one only unless all; empty when the
    // memo cannot be read.
    static std::vector<CKivCoord3DCrsPntArray> ZoneToKivArea2(API_ZoneType& zone, bool all);
    // Contour c (from 0) of a memo polygon: its points, each arc's centre after
    // the point where the arc starts (kind 1 counter-clockwise, 2 clockwise);
    // an outer contour (c = 0) runs counter-clockwise, a hole clockwise.
    static CKivCoord3DCrsPntArray MemoToKivArea2(API_Coord* coords, int* ends, API_PolyArc* arcs, int nArcs,
                                                 int contour);
    // Straight edges become wall lines, arcs wall arcs, appended to the lists.
    static void AreaToLineArc(const CKivCoord3DCrsPntArray* outline, CKivWallLineArray& lines, CKivWallArcArray& arcs);
    static void AreaToLineArc(const std::vector<CKivCoord3DCrsPntArray>& outlines, CKivWallLineArray& lines,
                              CKivWallArcArray& arcs);
    // The zone's outer contour as wall lines and arcs; returns 0.
    [[nodiscard]] static GSErrCode ZoneToLineArc(API_ZoneType& zone, CKivWallLineArray& lines, CKivWallArcArray& arcs);

    // ---- Blocks and boundary representations to and from host elements (CGSUtilSolids.cpp) ------------
    // Morphs: the polygons take the material (marked overridden); the attribute, when not 0, becomes the
    // morph's building material; layer and floor are written as given; the transformation is the identity,
    // so body coordinates are the project's. head receives the new morph's header when given.
    // A block as a morph: its top face, its bottom face and one side face per edge.
    [[nodiscard]] static GSErrCode KivBlockToMorph(const CKivBlockCube& block, short material, short attribute,
                                                   short layer, short floor, API_Elem_Head* head);
    // One body vertex per corner of each face, the faces' edges, one polygon per face with its normal.
    [[nodiscard]] static GSErrCode CreateMorph(const CKivAreaCoord3DArray& faces, short material, short attribute,
                                               short layer, short floor, API_Elem_Head* head);
    // The representation's vertices and edges as the body's; one polygon per face group, its faces the
    // polygon's contours.
    [[nodiscard]] static GSErrCode CreateMorph(const CKivBrep& brep, short material, short attribute, short layer,
                                               short floor, API_Elem_Head* head);
    // A sheet of one face; material 0 keeps the default morph's, layer 0 the default layer.
    [[nodiscard]] static GSErrCode CreateMorph(const CKivAreaCoord3D& face, short material, short attribute,
                                               short layer, short floor, API_Element* element);
    // The body of one face into the memo's body and material table.
    [[nodiscard]] static GSErrCode KivAreaToMemo(const CKivAreaCoord3D& face, short material, API_ElementMemo& memo);
    // A mesh of the block's vertices; *flag becomes true when the bottom heights differ (it is left alone
    // otherwise).
    [[nodiscard]] static GSErrCode KivBlockToMesh(const CKivBlockCube& block, short pen, short material, short layer,
                                                  short floor, bool* flag, CMyUserDataCore* tag);
    // The first contour of the polygon as a block of heights 0 (arcs ignored); an empty block when the
    // polygon has no contour or its memo does not hold it.
    static CKivBlockCube Poly2KivBlock(const API_Polygon& poly, API_ElementMemo memo);
    // Every contour at height z as one face of the representation (arcs ignored); returns 0.
    [[nodiscard]] static GSErrCode ConvertPoly2DDataToKivBrep(const Geometry::Polygon2DData& polygon, double z,
                                                              CKivBrep& brep);
    // The element's 3-D model: one list of contours per polygon, in project coordinates, appended to out.
    [[nodiscard]] static GSErrCode GetAreaFromBlock(const API_Elem_Head& head, CKivAreaCoord3DArrayArray& out);
    // One representation per body of the element's 3-D model, appended to breps.
    [[nodiscard]] static GSErrCode ToKivBrep(const API_Elem_Head& head, std::vector<CKivBrep>& breps);
    // The body (a body component read from the model) as one representation appended to breps; nothing is
    // appended when a component cannot be read.
    [[nodiscard]] static GSErrCode GetOneBlock(const API_Component3D& body, std::vector<CKivBrep>& breps);
    // The vertex a polygon edge starts at; -1 for a contour separator.
    [[nodiscard]] static GSErrCode GetVertexIndex(Int32 pedge, Int32& vertex);
    // A slab of the box's plan rectangle from bottom to top (absolute heights) on the default story.
    [[nodiscard]] static GSErrCode CreateSlab(const API_Box3D& box, double top, double bottom, short attribute,
                                              API_Guid& guid);
    // The part of the element above z, by subtracting a slab from it for the time of the reading; the slab
    // is always deleted. The first failure is the result.
    [[nodiscard]] static GSErrCode CutZ(const API_Guid& guid, double z, short attribute, std::vector<CKivBrep>& breps);
    // A curtain wall's base (absolute), height and slant angle; height and angle are written also when the
    // quantities cannot be read.
    [[nodiscard]] static GSErrCode GetCWallParameter(const API_CurtainWallType& wall, double& base, double& height,
                                                     double& angle);
};
