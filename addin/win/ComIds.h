#pragma once

// The identities the server uses, written once: interface identifiers of the host and of
// this server, and the dispatch identifiers of the host members called by number.

#include <windows.h>

#include <oaidl.h>

namespace kanvelion::win {

// Excel's _Worksheet and Range: what ActiveSheet and Selection must answer.
inline constexpr IID iidWorksheet = {
    0x000208D8, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID iidRange = {
    0x00020846, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Office's command-bar button events.
inline constexpr IID diidCommandBarButtonEvents = {
    0x000C0351, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The add-in connection interface.
inline constexpr IID iidDTExtensibility2 = {
    0xB65AD801, 0xABAF, 0x11D0, {0xBB, 0x8B, 0x00, 0xA0, 0xC9, 0x0F, 0x27, 0x44}};

// Office's ribbon interfaces (Connection.idl gives the sources).
inline constexpr IID iidRibbonExtensibility = {
    0x000C0396, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID iidRibbonControl = {
    0x000C0395, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// This server's type library, class and interfaces.
inline constexpr GUID libidKanvelionV1Project = {
    0xA4A60B8A, 0x1C7E, 0x11D5, {0x8C, 0x85, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr IID iidKanvelionV1 = {
    0xA4A60B8C, 0x1C7E, 0x11D5, {0x8C, 0x85, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr CLSID clsidKanvelionV1 = {
    0xA4A60B8D, 0x1C7E, 0x11D5, {0x8C, 0x85, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr WORD typeLibraryMajor = 1;
inline constexpr WORD typeLibraryMinor = 0;

// Range members (and Border's LineStyle) called by dispatch identifier.
namespace dispid {
inline constexpr DISPID value = 6;
inline constexpr DISPID count = 118;
inline constexpr DISPID lineStyle = 119;
inline constexpr DISPID select = 235;
inline constexpr DISPID address = 236;
inline constexpr DISPID column = 240;
inline constexpr DISPID columns = 241;
inline constexpr DISPID offset = 254;
inline constexpr DISPID row = 257;
inline constexpr DISPID rows = 258;
inline constexpr DISPID activate = 304;
inline constexpr DISPID find = 398;
inline constexpr DISPID borders = 435;
inline constexpr DISPID numberFormatLocal = 1097;
// Find's named arguments, by their position in its parameter list.
inline constexpr DISPID findAfter = 1;
inline constexpr DISPID findLookAt = 3;
inline constexpr DISPID findSearchDirection = 5;
// _CommandBarButtonEvents.Click
inline constexpr DISPID click = 1;
}  // namespace dispid

}  // namespace kanvelion::win
