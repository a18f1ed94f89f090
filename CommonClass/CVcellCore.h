#pragma once

#include <string>
#include <vector>

class CKivArchiveCore;
class CKivFileIO;

#pragma pack(push, 1)
// The old flat form of a time or angle value (10 bytes): the three fields and the value as a float.
struct VCELLTag {
    short field1 = 0;
    short field2 = 0;
    short field3 = 0;
    float value = 0.0f;
};
#pragma pack(pop)
static_assert(sizeof(VCELLTag) == 10);

// A clock time, a duration, a time difference or an angle as a user types and reads it: up to three whole
// fields (hours, minutes, seconds, or degrees, minutes, seconds) and the same quantity as one double (hours, or
// radians for angles). A negative quantity keeps the magnitudes in the fields and puts the minus sign on the
// first non-zero field; the value carries the sign too.
//
// Whole counts are in seconds (of time or of arc) for a mode of 0 or more, and in the unit of field 2 (the
// seconds of a minutes-and-seconds value) for a negative mode; a positive mode makes the value an angle in
// radians.
class CVcellCore {
public:
    short field1 = 0;
    short field2 = 0;
    short field3 = 0;
    double value = 0.0;

    CVcellCore() = default;
    // The fields as they are and the float widened to the value.
    explicit CVcellCore(const VCELLTag& old);

    // The value from the fields; every class says how.
    virtual void SetValue() {}

    void Init();
    // The three fields only; the value is not compared.
    bool operator==(const CVcellCore& other) const;
    bool operator!=(const CVcellCore& other) const { return !(*this == other); }
    // The fields equal and the values within 0.0005.
    bool IsNearlyEqual(const CVcellCore& other) const;
    // "label, field1, own, other" and so on for each differing field, and "label, value, own, other".
    void CompareData(const char* label, const CVcellCore& other, std::vector<std::string>& lines) const;

    void FromOldParam(const VCELLTag& old, char* unused);
    VCELLTag GetOldParam() const;

    // [from version 2: "CVcellCore"] short field1, field2, field3, double value; reading recomputes the value
    // from the fields (SetValue); [up to version 4: a legacy string]. A failed read leaves the value as it was.
    bool Serialize(CKivArchiveCore& ar);
    // File record, no tag: short field1, field2, field3, float value (10 bytes); loading recomputes the value.
    // A failed load leaves the value as it was.
    bool LoadData(CKivFileIO& file);
    // The same within a record: the 10 bytes are taken off *remaining first.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    int VCELLtoL2(int mode) const;
    void LtoVCELL2(int count, int mode);
    // As LtoVCELL2 from a fractional count; a fraction of 0.999 or more counts as a whole.
    void DoubletoVCELL2(double count, int mode);
    // The value from field1 and field2: mode 0 minutes and seconds (hours, signed), otherwise hours and minutes.
    void time_value2(int mode);
    // Normalises degrees, minutes and seconds (60 seconds to a minute, 60 minutes to a degree, degrees modulo
    // 360) and sets the value in radians; no angle is +0 whatever the signs of the fields.
    void angle_value();
    // Folds the value into (-pi, pi] (mode 0) or (-2pi, 2pi) and sets the fields to it in whole seconds of arc;
    // a zero value becomes +0.
    void set_vcell_angle(int mode);
    // True when the fields are out of range: mode 0 a time of day up to 24:00, otherwise minutes and seconds.
    bool CheckTimeValue2(int mode) const;
    bool CheckAngleValue() const;
    // Adds the other value, both taken as signed seconds; the sum in hours, minutes and seconds.
    void VCELLAdd(const CVcellCore& other);

protected:
    CVcellCore(const CVcellCore&) = default;
    CVcellCore& operator=(const CVcellCore&) = default;
    ~CVcellCore() = default;

    // What the classes share.
    void SetTimeValue();
    std::string AngleText() const;
    // The class name, then the base form. keepStoredValue: a stored value that differs from the one the fields
    // give is kept and the fields are rebuilt from it.
    bool SerializeAs(CKivArchiveCore& ar, const char* name, bool keepStoredValue = false);

private:
    bool SerializeCore(CKivArchiveCore& ar, bool keepStoredValue);
    // Fields from a whole magnitude n, by mode, with the sign put on the first non-zero field.
    void SetFields(long long n, int mode, bool negative);
    void SignFirstField();
};

// A clock time: hours, minutes.
class CVcellTime1 : public CVcellCore {
public:
    using CVcellCore::CVcellCore;
    void SetValue() override { SetTimeValue(); }
    int VCELLtoL() const { return VCELLtoL2(0); }
    void LtoVCELL(int count) { LtoVCELL2(count, 0); }
    bool CheckTimeValue() const { return CheckTimeValue2(0); }
    std::string GetStr() const;
    bool Serialize(CKivArchiveCore& ar) { return SerializeAs(ar, "CVcellTime1"); }
};

// A regulated length of time; 24:00 stands for no regulation.
class CVcellTime2 : public CVcellCore {
public:
    using CVcellCore::CVcellCore;
    void SetValue() override { SetTimeValue(); }
    int VCELLtoL() const { return VCELLtoL2(0); }
    void LtoVCELL(int count) { LtoVCELL2(count, 0); }
    bool CheckTimeValue() const { return CheckTimeValue2(0); }
    std::string GetStr() const;
    bool Serialize(CKivArchiveCore& ar) { return SerializeAs(ar, "CVcellTime2"); }
};

// A duration.
class CVcellDeltaTime : public CVcellCore {
public:
    using CVcellCore::CVcellCore;
    void SetValue() override { SetTimeValue(); }
    int VCELLtoL() const { return VCELLtoL2(0); }
    void LtoVCELL(int count) { LtoVCELL2(count, 0); }
    std::string GetStr() const;
    bool Serialize(CKivArchiveCore& ar) { return SerializeAs(ar, "CVcellDeltaTime"); }
};

// A time difference in minutes and seconds, which may be negative; the value in hours.
class CVcellDiff : public CVcellCore {
public:
    using CVcellCore::CVcellCore;
    void SetValue() override;
    int VCELLtoL() const { return VCELLtoL2(-1); }
    void LtoVCELL(int count) { LtoVCELL2(count, -1); }
    bool CheckTimeValue() const { return CheckTimeValue2(1); }
    std::string GetStr() const;
    bool Serialize(CKivArchiveCore& ar) { return SerializeAs(ar, "CVcellDiff"); }
};

// An angle in degrees, minutes and seconds; the value in radians.
class CVcellAngle : public CVcellCore {
public:
    using CVcellCore::CVcellCore;
    void SetValue() override { angle_value(); }
    int VCELLtoL() const { return VCELLtoL2(0); }
    void LtoVCELL(int count) { LtoVCELL2(count, 1); }
    void DoubletoVCELL(double count) { DoubletoVCELL2(count, 1); }
    std::string GetStr() const { return AngleText(); }
    bool Serialize(CKivArchiveCore& ar) { return SerializeAs(ar, "CVcellAngle"); }
};

// A latitude.
class CVcellSunLat : public CVcellCore {
public:
    using CVcellCore::CVcellCore;
    void SetValue() override { angle_value(); }
    int VCELLtoL() const { return VCELLtoL2(0); }
    void LtoVCELL(int count) { LtoVCELL2(count, 1); }
    std::string GetStr() const { return AngleText(); }
    bool Serialize(CKivArchiveCore& ar) { return SerializeAs(ar, "CVcellSunLat"); }
};

// A direction; reading keeps a stored value that the fields do not give exactly.
class CVcellDirection : public CVcellCore {
public:
    using CVcellCore::CVcellCore;
    void SetValue() override { angle_value(); }
    int VCELLtoL() const { return VCELLtoL2(0); }
    void LtoVCELL(int count) { LtoVCELL2(count, 1); }
    std::string GetStr() const { return AngleText(); }
    bool Serialize(CKivArchiveCore& ar) { return SerializeAs(ar, "CVcellDirection", true); }
};
