// Error codes of the host's add-on interface. Every ACAPI_ call returns one
// of these (NoError, 0, for success).
#pragma once

#include "GSTypes.hpp"

// X-macro list of every host error: API_ERROR_CODES(X) expands X(name, code)
// once per error in code order. The error-name table of the host layer is
// built from it as well.
#define API_ERROR_CODES(X)                                \
    X(APIERR_GENERAL, 0x81060001u)                        \
    X(APIERR_MEMFULL, 0x81060002u)                        \
    X(APIERR_CANCEL, 0x81060003u)                         \
    X(APIERR_BADID, 0x81060065u)                          \
    X(APIERR_BADINDEX, 0x81060066u)                       \
    X(APIERR_BADNAME, 0x81060067u)                        \
    X(APIERR_BADPARS, 0x81060068u)                        \
    X(APIERR_BADPOLY, 0x81060069u)                        \
    X(APIERR_BADDATABASE, 0x8106006Au)                    \
    X(APIERR_BADWINDOW, 0x8106006Bu)                      \
    X(APIERR_BADKEYCODE, 0x8106006Cu)                     \
    X(APIERR_BADPLATFORMSIGN, 0x8106006Du)                \
    X(APIERR_BADPLANE, 0x8106006Eu)                       \
    X(APIERR_BADUSERID, 0x8106006Fu)                      \
    X(APIERR_BADVALUE, 0x81060070u)                       \
    X(APIERR_BADELEMENTTYPE, 0x81060071u)                 \
    X(APIERR_IRREGULARPOLY, 0x81060072u)                  \
    X(APIERR_NO3D, 0x810600C9u)                           \
    X(APIERR_NOMORE, 0x810600CAu)                         \
    X(APIERR_NOPLAN, 0x810600CBu)                         \
    X(APIERR_NOLIB, 0x810600CCu)                          \
    X(APIERR_NOLIBSECT, 0x810600CDu)                      \
    X(APIERR_NOSEL, 0x810600CEu)                          \
    X(APIERR_NOTEDITABLE, 0x810600CFu)                    \
    X(APIERR_NOTSUBTYPEOF, 0x810600D0u)                   \
    X(APIERR_NOTEQUALMAIN, 0x810600D1u)                   \
    X(APIERR_NOTEQUALREVISION, 0x810600D2u)               \
    X(APIERR_NOTEAMWORKPROJECT, 0x810600D3u)              \
    X(APIERR_NOUSERDATA, 0x810600DCu)                     \
    X(APIERR_MOREUSER, 0x810600DDu)                       \
    X(APIERR_LINKEXIST, 0x810600DEu)                      \
    X(APIERR_LINKNOTEXIST, 0x810600DFu)                   \
    X(APIERR_WINDEXIST, 0x810600E0u)                      \
    X(APIERR_WINDNOTEXIST, 0x810600E1u)                   \
    X(APIERR_UNDOEMPTY, 0x810600E2u)                      \
    X(APIERR_REFERENCEEXIST, 0x810600E3u)                 \
    X(APIERR_ATTREXIST, 0x8106012Du)                      \
    X(APIERR_DELETED, 0x8106012Eu)                        \
    X(APIERR_LOCKEDLAY, 0x8106012Fu)                      \
    X(APIERR_HIDDENLAY, 0x81060130u)                      \
    X(APIERR_INVALFLOOR, 0x81060131u)                     \
    X(APIERR_NOTMINE, 0x81060132u)                        \
    X(APIERR_NOACCESSRIGHT, 0x81060133u)                  \
    X(APIERR_MODULNOTINSTALLED, 0x81060191u)              \
    X(APIERR_MODULCMDMINE, 0x81060192u)                   \
    X(APIERR_MODULCMDNOTSUPPORTED, 0x81060193u)           \
    X(APIERR_MODULCMDVERSNOTSUPPORTED, 0x81060194u)       \
    X(APIERR_NOMODULEDATA, 0x81060195u)                   \
    X(APIERR_PAROVERLAP, 0x810601F5u)                     \
    X(APIERR_PARMISSING, 0x810601F6u)                     \
    X(APIERR_PAROVERFLOW, 0x810601F7u)                    \
    X(APIERR_PARIMPLICIT, 0x810601F8u)                    \
    X(APIERR_RUNOVERLAP, 0x810601FEu)                     \
    X(APIERR_RUNMISSING, 0x810601FFu)                     \
    X(APIERR_RUNOVERFLOW, 0x81060200u)                    \
    X(APIERR_RUNIMPLICIT, 0x81060201u)                    \
    X(APIERR_RUNPROTECTED, 0x81060202u)                   \
    X(APIERR_EOLOVERLAP, 0x81060208u)                     \
    X(APIERR_TABOVERLAP, 0x81060212u)                     \
    X(APIERR_NOTINIT, 0x81060385u)                        \
    X(APIERR_NESTING, 0x81060386u)                        \
    X(APIERR_NOTSUPPORTED, 0x81060387u)                   \
    X(APIERR_REFUSEDCMD, 0x81060388u)                     \
    X(APIERR_REFUSEDPAR, 0x81060389u)                     \
    X(APIERR_READONLY, 0x8106038Au)                       \
    X(APIERR_SERVICEFAILED, 0x8106038Bu)                  \
    X(APIERR_NEEDSUNDOSCOPE, 0x8106038Cu)                 \
    X(APIERR_MISSINGCODE, 0x810603E9u)                    \
    X(APIERR_MISSINGDEF, 0x810603EAu)

// Turns one X(name, code) row into one typed constant. The codes are unsigned literals with the
// top bit set, so the explicit cast is what makes them GSErrCode values; where that type is a
// signed 32-bit integer, 0x81060001u becomes -2130313215, and a test such as "err > 0" would miss
// it. Compare with NoError or a named constant instead. constexpr lets the names serve as case
// labels, and inline lets many source files include this header while sharing one definition of
// each constant. The closing semicolon belongs to the macro because the list puts nothing between
// its rows.
#define API_DEFINE_ERROR_CONSTANT(name, code) inline constexpr GSErrCode name = static_cast<GSErrCode>(code);
// Expands the whole list here: the first row becomes inline constexpr GSErrCode APIERR_GENERAL =
// static_cast<GSErrCode>(0x81060001u); and the rest follow in list order. To add an error, add a
// row to the list and nothing here; every row but the last needs its trailing backslash, or the
// list ends early. A repeated name stops compilation as a redefinition, but a repeated code
// compiles here unnoticed. NoError has no row, so whatever is built from the list must treat 0
// separately. Only the helper macro is undefined afterwards, since the list itself must stay
// available for other expansions.
API_ERROR_CODES(API_DEFINE_ERROR_CONSTANT)
#undef API_DEFINE_ERROR_CONSTANT
