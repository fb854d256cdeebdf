// MarkupSurface over GDI.
//
// Owns the drawing cache (a memory DC holding a client-sized bitmap) and the
// fonts the layout asks for until it gives them back. Text is measured by
// the advances its drawing places the glyphs by (drawn_advances.h), and each
// line the layout hands over is drawn by one text call.
#pragma once

#include "markup/markup_surface.h"
#include "markup/win32/drawn_advances.h"
#include "win/gdi.h"

#include <memory>
#include <vector>

namespace markup_win32 {

class GdiMarkupSurface : public MarkupSurface {
public:
    GdiMarkupSurface() = default;
    GdiMarkupSurface(const GdiMarkupSurface&) = delete;
    GdiMarkupSurface& operator=(const GdiMarkupSurface&) = delete;

    bool CacheFits(TargetDc target, int width, int height) override;
    bool ReadyCache(TargetDc target, int width, int height) override;
    void CopyTargetToCache(TargetDc target, int width, int height) override;
    void CopyCacheToTarget(TargetDc target, int width, int height) override;
    void FillCache(ColorValue color) override;

    bool GetTargetFont(TargetDc target, LogFont& out) override;
    LogFont GetSystemFont() override;
    FontHandle MakeFont(const LogFont& lf) override;
    FontHandle SelectCacheFont(FontHandle font) override;
    void DestroyFont(FontHandle font) override;
    FontMetrics GetFontMetrics() override;

    void SetBaselineAlignment() override;
    void SetTextColor(ColorValue color) override;
    void SetBkColor(ColorValue color) override;
    void SetTransparentBackground() override;
    TextExtent MeasureText(std::wstring_view text) override;
    bool MeasureTextEnds(std::wstring_view text, TextExtent& extent, std::vector<int>& ends) override;
    void DrawTextAt(int x, int baseline, std::wstring_view text, const int* ends) override;

    bool DrawRule(int width, ColorValue color, int x1, int y, int x2) override;

private:
    void UseOtherFont();

    struct MadeFont {
        win::Font font;
        DrawnAdvances advances;  // what is learnt of its drawing, kept with it
    };

    // Declared before the cache: a font may still be selected in the cache DC
    // when both go, and the DC must go first.
    std::vector<std::unique_ptr<MadeFont>> fonts_;
    win::MemoryDC cache_;
    // Of the font selected in the cache: one of fonts_, or, for a font not
    // made here (the cache's own), what is learnt until the next selection.
    DrawnAdvances* advances_ = &otherFont_;
    DrawnAdvances otherFont_;
    int cacheWidth_ = 0;
    int cacheHeight_ = 0;
    int cacheBitsPerPixel_ = 0;  // of the targets the cache was made for
    bool opaque_ = true;         // the layout's background mode: text cells filled
    // The selected font's metrics, asked of GDI once per selection.
    FontMetrics metrics_;
    bool metricsValid_ = false;
};

}  // namespace markup_win32
