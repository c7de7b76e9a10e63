// Label layout (wrapping, alignment, coloured runs) and what the UI system draws: canvas order,
// clips of scroll viewports, button tints, fills.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/vertical_layout.h"
#include "fake_painter.h"
#include "ui_fixture.h"

namespace nudge {
namespace {

// Checks how labels break into lines, when a computed label layout is reused, and which paint
// calls the interface emits, using a fake painter that records calls instead of a real renderer.
// Some tests ask a label for its lines directly; others run ui->Draw and read painter.calls by
// index, so an expected index is also an expected draw order. Rectangles are in canvas pixels with
// y up, and the elements placed under Root() here sit centred at (270, 480). GoogleTest builds a
// new fixture for each test, so recorded calls pile up within one test but do not carry over to
// the next.
class TextDrawTest : public test::UiFixture {
protected:
    test::FakePainter painter;
};

TEST_F(TextDrawTest, LabelWrapsAndAlignsInItsRectangle) {
    // 100 x 60 label centred at (270, 480): x 220..320, y 450..510. Font 10 px: lines 10 px high.
    Text* label = UiFactory::CreateText(Root(), "Label", {100, 60}, "hello world again", 10);
    struct AlignCase {
        TextAlignment alignment;
        float firstTop;
        float firstX; // "hello" is 50 px wide
    };
    // The three lines form a block 30 px high. Its top is 510 when upper, 480 + 15 = 495 in the
    // middle and 450 + 30 = 480 when lower. "hello" starts at 220 on the left, 270 - 25 = 245
    // centred and 320 - 50 = 270 on the right.
    const std::vector<AlignCase> cases = {
        {TextAlignment::UpperLeft, 510, 220},  {TextAlignment::UpperCenter, 510, 245},
        {TextAlignment::UpperRight, 510, 270}, {TextAlignment::MiddleCenter, 495, 245},
        {TextAlignment::LowerLeft, 480, 220},
    };
    for (const AlignCase& c : cases) {
        label->SetAlignment(c.alignment);
        std::vector<TextLine> lines = label->Layout(painter);
        ASSERT_EQ(lines.size(), 3u); // "hello" / "world" / "again"
        EXPECT_FLOAT_EQ(lines[0].top, c.firstTop) << int(c.alignment);
        EXPECT_FLOAT_EQ(lines[0].pieces[0].x, c.firstX) << int(c.alignment);
        EXPECT_FLOAT_EQ(lines[1].top, c.firstTop - 10.0f);
    }
    // Without wrapping the text stays on one line even though it is wider than the 100 px
    // rectangle.
    label->SetWrap(false);
    EXPECT_EQ(label->Layout(painter).size(), 1u);
}

TEST_F(TextDrawTest, LayoutIsKeptWhileNothingItDependsOnChanges) {
    // A painter whose measures stay the same between calls, as the real one's do.
    struct StampedPainter : test::FakePainter {
        uint64_t stamp = 7;
        int measured = 0;
        // The stamp is what lets a label reuse its layout: an unchanged value means earlier
        // measurements still hold.
        uint64_t MeasureStamp() const override { return stamp; }
        float MeasureText(std::string_view t, int size, bool bold) override {
            ++measured;
            return FakePainter::MeasureText(t, size, bold);
        }
    } stamped;
    Text* label = UiFactory::CreateText(Root(), "Label", {100, 60}, "hello world again", 10);
    auto* rt = label->GetObject().GetComponent<RectTransform>();
    // The "rectangle" change below dereferences rt, so a missing component has to end the test
    // here.
    ASSERT_TRUE(rt);
    ASSERT_EQ(label->Layout(stamped).size(), 3u);
    // Taken after the first layout, so the draws below must add neither a measurement nor a
    // computation.
    const int measuredOnce = stamped.measured;
    const uint64_t computed = label->LayoutsComputed();
    for (int i = 0; i < 4; ++i) label->Draw(stamped, Color{});
    EXPECT_EQ(stamped.measured, measuredOnce);
    EXPECT_EQ(label->LayoutsComputed(), computed);
    struct Change {
        const char* what;
        std::function<void()> make;
        size_t lines;
    };
    // The changes add up on the same label. The first one cuts the text to a single word, which is
    // why each later row also expects one line. Even a new colour counts as a change and costs one
    // computation.
    const std::vector<Change> changes = {
        {"text", [&] { label->SetText("hello"); }, 1},       {"font size", [&] { label->SetFontSize(20); }, 1},
        {"wrap", [&] { label->SetWrap(false); }, 1},         {"rectangle", [&] { rt->SetSizeDelta({300, 60}); }, 1},
        {"painter measures", [&] { stamped.stamp = 8; }, 1}, {"colour", [&] { label->SetColor(Color{1, 0, 0, 1}); }, 1},
    };
    for (const Change& c : changes) {
        uint64_t before = label->LayoutsComputed();
        c.make();
        EXPECT_EQ(label->Layout(stamped).size(), c.lines) << c.what;
        EXPECT_EQ(label->LayoutsComputed(), before + 1) << c.what;
    }
    // A painter that promises nothing is never trusted.
    uint64_t before = label->LayoutsComputed();
    // Nothing about the label changes between these two calls, yet each one computes the layout
    // again.
    label->Layout(painter);
    label->Layout(painter);
    EXPECT_EQ(label->LayoutsComputed(), before + 2);
}

TEST_F(TextDrawTest, ColouredRunsDrawAsPiecesOnOneLine) {
    Text* label =
        UiFactory::CreateText(Root(), "Level", {300, 50}, "关卡 <color=#00ff00>12</color>", 20, Color{1, 1, 1, 1});
    ui->Draw(painter);
    // One call per colour run: the markup itself is not drawn, and the space before the tag stays
    // with the first piece.
    ASSERT_EQ(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[0].text, "关卡 ");
    EXPECT_EQ(painter.calls[0].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(painter.calls[1].text, "12");
    EXPECT_EQ(painter.calls[1].color, (Color{0, 1, 0, 1}));
    // Centred as one line: 50 + 20 px wide, starting where the first piece ends.
    EXPECT_FLOAT_EQ(painter.calls[1].rect.x, painter.calls[0].rect.x + 50.0f);
    // The whole line is 70 px wide, so it starts at 270 - 35 = 235 and the digits follow at 285.
    EXPECT_FLOAT_EQ(painter.calls[0].rect.x, 270.0f - 35.0f);
    (void)label;
}

TEST_F(TextDrawTest, ScaledLabelKeepsItsLinesAndShrinksItsGlyphs) {
    // 100 px wide label centred at (270, 480); scaled to half it must still wrap as at full size.
    Text* label = UiFactory::CreateText(Root(), "Title", {100, 40}, "hello world", 20);
    // Scaling must not feed into line breaking: the break is found at the full 100 px width, then
    // the result is shrunk. Two lines of 20 px make a 40 px block, drawn 20 px high, so its top
    // lies 10 px above the centre.
    label->GetObject().SetLocalScale({0.5f, 0.5f, 1.0f});
    ui->Draw(painter);
    ASSERT_EQ(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[0].text, "hello");
    EXPECT_FLOAT_EQ(painter.calls[0].rect.height, 10.0f);          // font size 20 drawn at 10
    EXPECT_FLOAT_EQ(painter.calls[0].rect.YMax(), 480.0f + 10.0f); // top of the text block, scaled about the centre
}

TEST_F(TextDrawTest, CanvasesDrawInSortingOrderAndButtonsTintTheirSubtree) {
    // Created before the other elements but given order 5, so a draw that followed creation order
    // would fail the checks below.
    Canvas* popup = UiFactory::CreateCanvas(*engine, "Popup", 5);
    UiFactory::CreateImage(popup->GetObject(), "PopupBg", {10, 10}, Color{0, 0, 1, 1});
    UiFactory::CreateImage(Root(), "Bg", {10, 10}, Color{1, 0, 0, 1});
    // The image is white so that multiplying it by the disabled tint gives exactly the tint, which
    // can then be compared directly.
    Button* b = UiFactory::CreateButton(Root(), "Hint", {100, 50}, "Hint", {}, Color{1, 1, 1, 1});
    b->SetInteractable(false);
    ui->Draw(painter);
    ASSERT_EQ(painter.calls.size(), 4u);
    EXPECT_EQ(painter.calls[0].color, (Color{1, 0, 0, 1})); // Bg, canvas order 0
    EXPECT_EQ(painter.calls[1].color, b->DisabledTint());   // the button's image, greyed
    EXPECT_EQ(painter.calls[2].text, "Hint");               // its label, greyed too
    // Only alpha is compared, because the label has a base colour of its own that this test does
    // not set.
    EXPECT_FLOAT_EQ(painter.calls[2].color.a, b->DisabledTint().a);
    EXPECT_EQ(painter.calls[3].color, (Color{0, 0, 1, 1})); // the popup canvas, last
    EXPECT_GT(painter.calls[1].radius, 0.0f);
}

TEST_F(TextDrawTest, ScrollItemsDrawClippedToTheViewport) {
    UiScrollParts list = UiFactory::CreateScrollView(Root(), "List", {300, 300});
    UiFactory::CreateImage(list.content->GetObject(), "Item", {300, 100}, Color{1, 1, 1, 1});
    // No engine frame runs in this test, so the layout has to be rebuilt by hand before drawing.
    list.scrollView->RebuildLayout();
    ui->Draw(painter);
    ASSERT_EQ(painter.calls.size(), 1u); // the transparent backdrop draws nothing
    const test::PaintCall* item = nullptr;
    for (const auto& c : painter.calls)
        if (c.color.a > 0.0f) item = &c;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->clipped);
    // The clip is the viewport, 300 px square around (270, 480): its corner is at 270 - 150 = 120
    // and 480 - 150 = 330.
    EXPECT_EQ(item->clip, (UiRect{120, 330, 300, 300}));
}

TEST_F(TextDrawTest, FilledImagesDrawTheirPart) {
    Image* bar = UiFactory::CreateImage(Root(), "Bar", {200, 20}, Color{1, 1, 1, 1});
    bar->SetType(ImageType::Filled);
    // A quarter of the 200 px width gives the 50 px rectangle expected below.
    bar->SetFillAmount(0.25f);
    Image* timer = UiFactory::CreateImage(Root(), "Timer", {100, 100}, Color{1, 1, 1, 1}, "emoji:⭐");
    timer->SetType(ImageType::Filled);
    // A radial fill cannot be drawn as a narrower rectangle, so it reaches the painter as a fan
    // that still carries the sprite's name.
    timer->SetFillMethod(FillMethod::Radial360);
    timer->SetFillAmount(0.5f);
    ui->Draw(painter);
    ASSERT_EQ(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[0].kind, "rect");
    EXPECT_FLOAT_EQ(painter.calls[0].rect.width, 50.0f);
    EXPECT_EQ(painter.calls[1].kind, "spritefan");
    EXPECT_EQ(painter.calls[1].text, "emoji:⭐");
    bar->SetFillAmount(0.0f);
    // The painter keeps appending, so the first draw's calls must go before counting again. An
    // empty bar emits no call at all, which leaves the timer's.
    painter.calls.clear();
    ui->Draw(painter);
    EXPECT_EQ(painter.calls.size(), 1u);
}

} // namespace
} // namespace nudge
