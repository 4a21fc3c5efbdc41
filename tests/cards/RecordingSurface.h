/*
 * Turns drawing calls into data that a test can inspect afterwards. Text and outlines go to the
 * page started last, and each text takes a copy of the font, colour and alignment in force at that
 * moment. That state carries over between pages, and drawing needs a successful StartPage first
 * because it uses pages.back().
 */
#pragma once
#include <string>
#include <vector>

#include "tools/CACardSurface.h"

// Records what card printing draws, page by page, and can be told to refuse
// a step the way a failing printer does.
class RecordingSurface : public CACardSurface {
public:
    struct Text {
        std::string text;
        CACardRect box;
        unsigned format = 0;
        unsigned align = 0;
        CACardFont font;
        std::uint32_t colour = 0;
    };
    struct Page {
        std::vector<CACardRect> outlines;
        std::vector<Text> texts;
    };

    bool StartDoc(const std::string& name) override {
        docName = name;
        // Records the attempt, so it is true even when the start is refused.
        started = true;
        return !failStartDoc;
    }
    bool StartPage() override {
        // With failAtPage 3, two pages start and the third call adds nothing; 0 never matches.
        if (failAtPage == static_cast<int>(pages.size()) + 1) return false;
        pages.emplace_back();
        open = true;
        return true;
    }
    void EndPage() override { open = false; }
    void EndDoc() override { ended = true; }
    void AbortDoc() override { aborted = true; }
    int CreateFont(const CACardFont& font) override {
        if (failFonts) return -1;
        fonts.push_back(font);
        // The handle is the index into fonts.
        return static_cast<int>(fonts.size()) - 1;
    }
    void SelectFont(int handle) override { font = handle; }
    void SetTextColour(std::uint32_t c) override { colour = c; }
    void SetTextAlign(unsigned a) override { align = a; }
    void DrawOutline(const CACardRect& rect) override { pages.back().outlines.push_back(rect); }
    void DrawText(const std::string& text, const CACardRect& box, unsigned format) override {
        // Without a selected font the index is -1 and at() throws.
        pages.back().texts.push_back({text, box, format, align, fonts.at(font), colour});
    }

    // Set by the test.
    bool failStartDoc = false;
    bool failFonts = false;
    int failAtPage = 0;  // 1-based page whose StartPage fails; 0 none

    std::string docName;
    bool started = false, open = false, ended = false, aborted = false;
    std::vector<CACardFont> fonts;
    std::vector<Page> pages;

private:
    int font = -1;
    std::uint32_t colour = 0;
    unsigned align = 0;
};
