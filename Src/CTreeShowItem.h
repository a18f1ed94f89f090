#pragma once

class CArchive;
class CFileArchive;

// What the calculation tree's item texts show.
class CTreeShowItem {
public:
    bool operator==(const CTreeShowItem& other) const = default;

    // Three bools in both forms and every version.
    void Serialize(CArchive& ar);
    void Write(CFileArchive& ar) const;
    void Read(CFileArchive& ar);
    template <class Io>
    void Fields(Io& io);

    bool showFloorArea = true; // the area of the active floor
    bool showTotalArea = true; // the all-floor total
    bool showItemNo = true;    // the mark and item number
};
