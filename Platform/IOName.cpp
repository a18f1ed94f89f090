/*
 * Splits a name at its extension dot without checking that the name is valid for a location.
 * ExtensionDot makes the decision for all the extension methods, so they agree on what an
 * extension is.
 */
#include "IOName.hpp"

namespace IO {

bool Name::IsValidLocalName() const
{
    return !text_.IsEmpty() && text_ != GS::UniString(u".") && text_ != GS::UniString(u"..") &&
           text_.FindFirst(u'/') == GS::MaxUIndex;
}

GS::UIndex Name::ExtensionDot() const
{
    const GS::UIndex slash = text_.FindLast(u'/');
    const GS::UIndex partStart = slash == GS::MaxUIndex ? 0 : slash + 1;
    const GS::UIndex dot = text_.FindLast(u'.');
    // In "a.b/c" the last part starts at 4 and the dot is at 1, so there is no extension.
    if (dot == GS::MaxUIndex || dot <= partStart) return GS::MaxUIndex;
    return dot;
}

bool Name::HasExtension() const { return ExtensionDot() != GS::MaxUIndex; }

GS::UniString Name::GetExtension() const
{
    const GS::UIndex dot = ExtensionDot();
    return dot == GS::MaxUIndex ? GS::UniString() : text_.GetSubstring(dot + 1, text_.GetLength());
}

GS::UniString Name::GetBase() const
{
    const GS::UIndex dot = ExtensionDot();
    return dot == GS::MaxUIndex ? text_ : text_.GetPrefix(dot);
}

Name& Name::DeleteExtension()
{
    // Removes one extension only: "a.tar.gz" becomes "a.tar".
    text_ = GetBase();
    return *this;
}

Name& Name::AppendExtension(const GS::UniString& extension)
{
    if (!extension.IsEmpty()) {
        text_ += u'.';
        text_ += extension;
    }
    return *this;
}

}  // namespace IO
