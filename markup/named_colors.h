// Colour text (a name, #RRGGBB or "r,g,b") to colour values.
#pragma once

#include <cstdint>

// 0x00BBGGRR, or SYSCOLOR_FLAG with a system colour index in the low bits.
using ColorValue = std::uint32_t;

constexpr ColorValue SYSCOLOR_FLAG = 0x80000000u;

// System colour indexes that the program itself asks for.
constexpr int kColorWindow = 5;
constexpr int kColorWindowText = 8;

// Where system colours come from: GetSysColor on Windows, a fixed palette in
// tests. The default source answers 0 (black) for every index.
using SysColorSource = ColorValue (*)(int index);
void SetSysColorSource(SysColorSource source);
ColorValue SysColor(int index);

class CNamedColors {
public:
    // A null text gives black.
    explicit CNamedColors(const wchar_t* text);
    virtual ~CNamedColors();

    // Parses the zero-terminated text; a null text leaves the colour as it was.
    void SetFromText(const wchar_t* text);

    // A plain colour; system colours are resolved at the moment of the call.
    ColorValue GetRGB() const;
    // The text named a system colour: GetRGB follows the system's settings.
    bool IsSystemColor() const { return (m_crColor & SYSCOLOR_FLAG) != 0; }

private:
    ColorValue m_crColor = 0;
};
