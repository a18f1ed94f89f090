#pragma once

#include "StoredValueEquality.h"
#include "UniString.hpp"

class CArchive;
class CFileArchive;

// The display attribute records of the figure kinds: how a placed figure object draws its inner lines,
// perpendiculars, fan lines and angles, and where its symbol and dimension texts sit (offsets inside the
// object). The fields go one to one into the figure objects' GDL parameters, named beside each field.
//
// Each record is stored in the settings file (Read/Write, gated by the file version) and in the module data
// (Serialize, gated by the archive version), with its fields in the order below; a record that cannot be read
// whole stays as it was.

// Triangle figures.
class CAreaTriangleAttr {
public:
    // Every field equal in the sense of SameStoredValue (a NaN equals a NaN).
    bool operator==(const CAreaTriangleAttr& other) const;

    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    GS::UniString inForm = GS::UniString(u"なし"); // area_in_type
    short inPen = 1;                               // area_in_pen
    short inLine = 1;                              // area_in_line
    GS::UniString perlineForm = GS::UniString(u"ﾀｲﾌﾟ2"); // area_perline_form
    short perlinePen = 20;                         // area_perline_pen
    short perlineLine = 1;                         // area_perline_line
    double perlineSize = 0.2;                      // area_perline_Size
    double symbolX = 0.0;                          // area_symbol_x
    double symbolY = 0.0;                          // area_symbol_y
    double sizeBX = 0.0;                           // size_b_x: base text
    double sizeBY = 0.0;                           // size_b_y
    double sizePX = 0.0;                           // size_p_x: height text
    double sizePY = 0.0;                           // size_p_y
    // A new triangle takes as its base a side onto which the opposite vertex falls inside. From archive 1014 and
    // file version 9 (older files carry it elsewhere).
    bool baseSwitch = false;

private:
    // The fields in their order, for the equality.
    auto Values() const
    {
        return std::tie(inForm, inPen, inLine, perlineForm, perlinePen, perlineLine, perlineSize, symbolX, symbolY,
                        sizeBX, sizeBY, sizePX, sizePY, baseSwitch);
    }
};

inline bool CAreaTriangleAttr::operator==(const CAreaTriangleAttr& other) const
{
    return SameStoredValues(Values(), other.Values());
}

// Rectangle and slanted-rectangle figures.
class CAreaRectAttr {
public:
    // Every field equal in the sense of SameStoredValue (a NaN equals a NaN).
    bool operator==(const CAreaRectAttr& other) const;

    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    GS::UniString inForm = GS::UniString(u"×"); // area_in_type
    short inPen = 1;                            // area_in_pen
    short inLine = 1;                           // area_in_line
    bool sizeFT = false;                        // area_size_f_t: top side dimension shown
    bool sizeFB = true;                         // area_size_f_b
    bool sizeFL = false;                        // area_size_f_l
    bool sizeFR = true;                         // area_size_f_r
    double sizeTX = 0.0;                        // size_t_x
    double sizeTY = 0.0;                        // size_t_y
    double sizeBX = 0.0;                        // size_b_x
    double sizeBY = 0.0;                        // size_b_y
    double sizeLX = 0.0;                        // size_l_x
    double sizeLY = 0.0;                        // size_l_y
    double sizeRX = 0.0;                        // size_r_x
    double sizeRY = 0.0;                        // size_r_y
    // From archive 1009 and file version 6.
    double symbolX = 0.0; // area_symbol_x
    double symbolY = 0.0; // area_symbol_y

private:
    // The fields in their order, for the equality.
    auto Values() const
    {
        return std::tie(inForm, inPen, inLine, sizeFT, sizeFB, sizeFL, sizeFR, sizeTX, sizeTY, sizeBX, sizeBY,
                        sizeLX, sizeLY, sizeRX, sizeRY, symbolX, symbolY);
    }
};

inline bool CAreaRectAttr::operator==(const CAreaRectAttr& other) const
{
    return SameStoredValues(Values(), other.Values());
}

// The arc, arc-by-three-points and arc-by-centre figures.
class CAreaArcAttr {
public:
    // Every field equal in the sense of SameStoredValue (a NaN equals a NaN).
    bool operator==(const CAreaArcAttr& other) const;

    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    bool fanDisp = true;      // area_fan_disp
    short fanPen = 1;         // area_fan_pen
    short fanLine = 4;        // area_fan_line
    bool perlineDisp = true;  // area_perline_disp
    short perlinePen = 1;     // area_perline_pen
    short perlineLine = 1;    // area_perline_line
    bool angleDisp = true;    // area_angle_disp
    short anglePen = 1;       // area_angle_pen
    short angleLine = 1;      // area_angle_line
    double symbolX = 0.0;     // area_symbol_x
    double symbolY = 0.0;     // area_symbol_y
    double sizeBX = 0.0;      // size_b_x: base text
    double sizeBY = 0.0;      // size_b_y
    double sizeRX = 0.0;      // size_r_x: radius text
    double sizeRY = 0.0;      // size_r_y
    double sizeAX = 0.0;      // size_a_x: angle text
    double sizeAY = 0.0;      // size_a_y
    double sizePX = 0.0;      // size_p_x: height text
    double sizePY = 0.0;      // size_p_y

private:
    // The fields in their order, for the equality.
    auto Values() const
    {
        return std::tie(fanDisp, fanPen, fanLine, perlineDisp, perlinePen, perlineLine, angleDisp, anglePen,
                        angleLine, symbolX, symbolY, sizeBX, sizeBY, sizeRX, sizeRY, sizeAX, sizeAY, sizePX,
                        sizePY);
    }
};

inline bool CAreaArcAttr::operator==(const CAreaArcAttr& other) const
{
    return SameStoredValues(Values(), other.Values());
}

// Trapezoid figures.
class CAreaTrapezoidAttr {
public:
    // Every field equal in the sense of SameStoredValue (a NaN equals a NaN).
    bool operator==(const CAreaTrapezoidAttr& other) const;

    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    GS::UniString inForm = GS::UniString(u"×");         // area_in_type
    short inPen = 1;                                    // area_in_pen
    short inLine = 1;                                   // area_in_line
    GS::UniString perlineForm = GS::UniString(u"ﾀｲﾌﾟ2"); // area_perline_form
    short perlinePen = 20;                              // area_perline_pen
    short perlineLine = 1;                              // area_perline_line
    short perlineType = 1;                              // area_perline_type
    double perlineSize = 0.2;                           // area_perline_Size
    double symbolX = 0.0;                               // area_symbol_x
    double symbolY = 0.0;                               // area_symbol_y
    double sizeTX = 0.0;                                // size_t_x: top text
    double sizeTY = 0.0;                                // size_t_y
    double sizeBX = 0.0;                                // size_b_x: bottom text
    double sizeBY = 0.0;                                // size_b_y
    double sizePX = 0.0;                                // size_p_x: height text
    double sizePY = 0.0;                                // size_p_y

private:
    // The fields in their order, for the equality.
    auto Values() const
    {
        return std::tie(inForm, inPen, inLine, perlineForm, perlinePen, perlineLine, perlineType, perlineSize,
                        symbolX, symbolY, sizeTX, sizeTY, sizeBX, sizeBY, sizePX, sizePY);
    }
};

inline bool CAreaTrapezoidAttr::operator==(const CAreaTrapezoidAttr& other) const
{
    return SameStoredValues(Values(), other.Values());
}

// Circle figures.
class CAreaCircleAttr {
public:
    // Every field equal in the sense of SameStoredValue (a NaN equals a NaN).
    bool operator==(const CAreaCircleAttr& other) const;

    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    bool fanDisp = true;  // area_fan_disp
    short fanPen = 1;     // area_fan_pen
    short fanLine = 4;    // area_fan_line
    double symbolX = 0.0; // area_symbol_x
    double symbolY = 0.0; // area_symbol_y
    double sizeRX = 0.0;  // size_r_x: radius text
    double sizeRY = 0.0;  // size_r_y

private:
    // The fields in their order, for the equality.
    auto Values() const
    {
        return std::tie(fanDisp, fanPen, fanLine, symbolX, symbolY, sizeRX, sizeRY);
    }
};

inline bool CAreaCircleAttr::operator==(const CAreaCircleAttr& other) const
{
    return SameStoredValues(Values(), other.Values());
}

// Ellipse figures.
class CAreaEllipseAttr {
public:
    // Every field equal in the sense of SameStoredValue (a NaN equals a NaN).
    bool operator==(const CAreaEllipseAttr& other) const;

    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    bool fanDisp = true;  // area_fan_disp
    short fanPen = 1;     // area_fan_pen
    short fanLine = 4;    // area_fan_line
    double symbolX = 0.0; // area_symbol_x
    double symbolY = 0.0; // area_symbol_y
    double sizeRxX = 0.0; // size_rx_x: x radius text
    double sizeRxY = 0.0; // size_rx_y
    double sizeRyX = 0.0; // size_ry_x: y radius text
    double sizeRyY = 0.0; // size_ry_y

private:
    // The fields in their order, for the equality.
    auto Values() const
    {
        return std::tie(fanDisp, fanPen, fanLine, symbolX, symbolY, sizeRxX, sizeRxY, sizeRyX, sizeRyY);
    }
};

inline bool CAreaEllipseAttr::operator==(const CAreaEllipseAttr& other) const
{
    return SameStoredValues(Values(), other.Values());
}
