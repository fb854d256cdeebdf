// Scan and layout of arbitrary markup on a control of arbitrary size, and
// its plain text.
//
// Input: 8 bytes of parameters, then the window text as UTF-8 (bytes that are
// not UTF-8 become units of their own value, so U+0001 and lone surrogates
// reach the control too).
//   0-1 client width, 2-3 client height (each capped at 2047)
//   4   flags: vertical centring, transparent, tooltips, fonts fail, pens fail
//   5   ascent, 6 descent, 7 character width of the fake fonts

#include "markup/entity_table.h"
#include "markup/markup_plain_text.h"
#include "markup/markup_static.h"
#include "markup/next_word.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FuzzSurface : public MarkupSurface {
public:
    PixelRect client;
    bool failFonts = false, failPens = false;
    int ascent = 10, descent = 3, charWidth = 7;
    std::vector<LogFont> fonts;
    int live = 0;
    FontHandle selected = 1;
    bool haveCache = false;

    bool CacheFits(TargetDc, int, int) override { return haveCache; }
    bool ReadyCache(TargetDc, int, int) override
    {
        const bool made = !haveCache;
        if (made) selected = 1;
        haveCache = true;
        return made;
    }
    void CopyTargetToCache(TargetDc, int, int) override {}
    void CopyCacheToTarget(TargetDc, int, int) override {}
    void FillCache(ColorValue) override {}
    bool GetTargetFont(TargetDc, LogFont&) override { return false; }
    LogFont GetSystemFont() override { return LogFont{}; }
    FontHandle MakeFont(const LogFont& lf) override
    {
        if (failFonts) return 0;
        fonts.push_back(lf);
        ++live;
        return fonts.size() + 99;
    }
    FontHandle SelectCacheFont(FontHandle f) override
    {
        const FontHandle old = selected;
        selected = f;
        return old;
    }
    void DestroyFont(FontHandle f) override
    {
        if (f == selected || f < 100) __builtin_trap();  // deleting a selected or foreign font
        --live;
    }
    FontMetrics GetFontMetrics() override
    {
        const int grow = selected >= 100
                             ? static_cast<int>(std::llabs(static_cast<long long>(fonts[selected - 100].lfHeight)) % 64)
                             : 0;
        return {ascent + grow, descent};
    }
    void SetBaselineAlignment() override {}
    void SetTextColor(ColorValue) override {}
    void SetBkColor(ColorValue) override {}
    void SetTransparentBackground() override {}
    // Characters differ in width, so widths handed back for another text
    // show.
    int WidthOf(wchar_t c) const
    {
        const bool bold = selected >= 100 && fonts[selected - 100].lfWeight >= kFontWeightBold;
        return charWidth + (bold ? 1 : 0) + static_cast<int>(static_cast<unsigned>(c) % 3u);
    }
    TextExtent MeasureText(std::wstring_view t) override
    {
        long long cx = 0;
        for (wchar_t c : t) cx += WidthOf(c);
        return {ClampToInt(cx), ascent + descent};
    }
    bool MeasureTextEnds(std::wstring_view t, TextExtent& extent, std::vector<int>& ends) override
    {
        ends.clear();
        long long cx = 0;
        for (wchar_t c : t) {
            cx += WidthOf(c);
            ends.push_back(ClampToInt(cx));
        }
        extent = {ClampToInt(cx), ascent + descent};
        return true;
    }
    void DrawTextAt(int, int, std::wstring_view t, const int* ends) override
    {
        long long cx = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            sink_ += t[i];  // touch every unit
            cx += WidthOf(t[i]);
            if (ends && ends[i] != ClampToInt(cx)) __builtin_trap();  // widths of another text
        }
    }
    // What would reach CreatePen and LineTo: GDI takes seconds or never
    // returns for pens millions of pixels wide, so a pen is never much
    // taller than the client, and a rule is drawn only where it shows.
    bool DrawRule(int width, ColorValue, int, int y, int) override
    {
        const long long thick = std::llabs(static_cast<long long>(width));
        if (thick > static_cast<long long>(client.bottom) - client.top + 16) __builtin_trap();
        if (y + thick / 2 + 1 < client.top || y - thick / 2 - 1 >= client.bottom) __builtin_trap();
        return !failPens;
    }

private:
    wchar_t sink_ = 0;
};

class FuzzWindow : public MarkupWindowServices {
public:
    std::wstring text;
    PixelRect client;
    bool transparent = false;
    PixelPoint cursor;
    CMarkupStatic* control = nullptr;

    std::wstring GetWindowText() override { return text; }
    void StoreWindowText(const std::wstring& t) override { text = t; }
    bool IsWindowVisible() override { return true; }
    bool HasTransparentExStyle() override { return transparent; }
    PixelRect GetClientRect() override { return client; }
    bool GetControlFont(LogFont&) override { return false; }
    void RepaintNow() override { control->PaintTo(0x7001); }
    PixelPoint GetCursorPos() override { return cursor; }
    PixelRect ClientToScreen(const PixelRect& r) override { return r; }
    CursorHandle SetCursor(CursorHandle c) override { return c; }
    std::intptr_t DefaultProcessing() override { return 0; }
    int GetToolCount() override { return tools_; }
    void DeleteTool(unsigned) override { --tools_; }
    void AddTool(const std::wstring&, const PixelRect&, unsigned) override { ++tools_; }

private:
    int tools_ = 0;
};

class FuzzLinks : public LinkPlatform {
public:
    std::intptr_t ShellOpen(const std::wstring&, int) override { return 2; }
    long ReadKeyDefaultValue(const std::wstring& key, std::wstring& out) override
    {
        out = key == L".htm" ? L"htmlfile" : L"browser.exe \"%1\"";
        return 0;
    }
    unsigned WinExecAnsi(const std::wstring&, int) override { return 33; }
    bool IsWindow(WindowHandle) override { return true; }
    std::intptr_t SendMessage(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) override { return 0; }
};

std::wstring DecodeLenientUtf8(const std::uint8_t* p, std::size_t n)
{
    std::wstring out;
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t b = p[i];
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        std::uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            ok = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!ok || cp > 0x10FFFF) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(cp);
        }
        i += len;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8) return 0;
    FuzzWindow window;
    FuzzSurface surface;
    FuzzLinks links;
    window.client = surface.client = {0, 0, (data[0] | data[1] << 8) & 0x7FF, (data[2] | data[3] << 8) & 0x7FF};
    window.transparent = data[4] & 2;
    surface.failFonts = data[4] & 8;
    surface.failPens = data[4] & 16;
    surface.ascent = data[5] % 40;
    surface.descent = data[6] % 16;
    surface.charWidth = data[7] % 16;

    {
        CMarkupStatic control(window, surface, links);
        window.control = &control;
        control.SetVerticalCenter(data[4] & 1);
        control.EnableToolTips(data[4] & 4);
        control.SetHandCursor(0x55);
        control.SetAppCommands({{1, 0x400, 0, L"Close"}, {1, 0x401, 0, L""}});
        LogFont lf;
        lf.lfHeight = -static_cast<int>(data[5] % 32);
        control.SetLogFont(lf);

        const std::wstring text = DecodeLenientUtf8(data + 8, size - 8);

        // Words: every word moves on, and none ends inside a surrogate pair.
        const std::wstring encoded = EncodeEntities(text);
        for (std::size_t pos = 0; pos < encoded.size();) {
            const std::size_t before = pos;
            NextWord(encoded, pos);
            if (pos <= before || pos > encoded.size()) __builtin_trap();
            if (pos < encoded.size() && (encoded[pos - 1] & 0xFC00) == 0xD800 && (encoded[pos] & 0xFC00) == 0xDC00)
                __builtin_trap();
        }

        // The plain text readers get: at most two units for each one given, no
        // entity mark left over, and every line end one CR LF.
        const std::wstring plain = MarkupPlainText(text);
        if (plain.size() > 2 * text.size()) __builtin_trap();
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (plain[i] == ENTITY_MARK) __builtin_trap();
            if (plain[i] == L'\r' && (i + 1 >= plain.size() || plain[i + 1] != L'\n')) __builtin_trap();
            if (plain[i] == L'\n' && (i == 0 || plain[i - 1] != L'\r')) __builtin_trap();
        }

        control.SetWindowText(text);
        if (surface.live > static_cast<int>(RunFonts::kKeep)) __builtin_trap();  // the control keeps no more
        control.PaintTo(0x7001);                                                 // from the cache

        // Hover and click on every link record.
        for (const LinkRecord& link : control.Links()) {
            const PixelRect& r = link.rect;
            window.cursor = {r.left, r.top};
            control.OnMouseMove();
            control.OnClicked();
        }

        // The same text once more, copied from the cache or laid out again:
        // the same links and baseline either way, and nothing left behind.
        const std::vector<LinkRecord> records = control.Links();
        const int baseline = control.BaselineY();
        control.SetWindowText(text);
        if (surface.live > static_cast<int>(RunFonts::kKeep)) __builtin_trap();
        if (control.Links().size() != records.size() || control.BaselineY() != baseline) __builtin_trap();
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!(control.Links()[i].rect == records[i].rect) || control.Links()[i].target != records[i].target)
                __builtin_trap();
        }
    }
    // The control gone: the cache has its own font back and every font made
    // was destroyed.
    if (surface.live != 0 || surface.selected != 1) __builtin_trap();
    return 0;
}
