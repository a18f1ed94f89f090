#pragma once

class CKivArchiveCore;
class CKivFileIO;
class CKivSiteTable;

// Three calculation-flag bytes of a site edge's setback check, copied, compared and stored as a unit.
class CSyasenCheckCalcFlag {
public:
    unsigned char flag1 = 0;
    unsigned char flag2 = 0;
    unsigned char flag3 = 0;

    bool operator==(const CSyasenCheckCalcFlag& other) const;
    bool operator!=(const CSyasenCheckCalcFlag& other) const { return !(*this == other); }

    // [from version 2: "CSyasenCheckCalcFlag"] the three bytes; up to version 19 three more bytes that belong to
    // the edge's setback-line condition: its setback mode, setback source and corner mode. Without an edge those
    // bytes are written from a default condition and skipped when read.
    bool Serialize(CKivArchiveCore& ar, CKivSiteTable* edge);
    // File record: the three bytes, no tag. The version is not used.
    bool LoadData(CKivFileIO& file, int* remaining, int version);
    bool SaveData(CKivFileIO& file, int version) const;
};
