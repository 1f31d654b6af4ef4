/*
 * Paints the whole panel from top to bottom on each call and keeps nothing between calls. The
 * tally's figures come first, then the slump graph, then the estimate's bars and coin lines, which
 * give way to a waiting notice while the counter has no figures. Shapes go straight to the surface
 * and texts through the canvas on that same surface, so a background has to be filled before its
 * text is written. The helpers leave the canvas's font colour changed, so it is set again before
 * the plain labels that follow them.
 */
#include "presentation/DataCounterPanel.h"

#include "platform/surfaces/Surface.h"
#include "platform/text/TextCanvas.h"

#include <algorithm>
#include <cstdio>

namespace pokorina {

namespace {

constexpr int Left = 4;
constexpr int LineHeight = 11;
constexpr int BarTop = 148;
constexpr int BarHeight = 24;
constexpr int BarWidth = 7;
// Bars stand 2 pixels apart. Starting from Left, nine of them end at x = 82, just short of
// RightColumn; a tenth would run into the bars there.
constexpr int BarStep = 9;

constexpr int RightColumn = 84;

std::string Percent(double percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", percent);
    return text;
}

// The figure starts where the label ends, measured in the current font, so a label brings its own
// trailing space as the gap. FontColour is left at PanelFigure.
void Line(TextCanvas& canvas, int x, int y, const std::string& label, const std::string& figure) {
    canvas.FontColour = PanelText;
    canvas.TextOut(x, y, label);
    canvas.FontColour = PanelFigure;
    canvas.TextOut(x + canvas.TextWidth(label), y, figure);
}

void DrawSlump(const counter::RunTally& tally, Surface& panel) {
    panel.FillRect({SlumpGraphLeft, SlumpGraphTop, SlumpGraphWidth, SlumpGraphHeight},
                   PanelGraphBack);
    const int inside = SlumpGraphHeight - 2;
    const std::vector<std::int64_t>& slump = tally.Slump;
    // The scale reaches at least 50 coins either way, so a small swing stays small on the graph,
    // and an empty or flat run does not divide by zero below.
    std::int64_t highest = 50;
    for (std::int64_t coins : slump) {
        highest = std::max(highest, coins < 0 ? -coins : coins);
    }
    const int zeroY = SlumpGraphTop + 1 + inside / 2;
    panel.FillRect({SlumpGraphLeft, zeroY, SlumpGraphWidth, 1}, PanelGraphZero);
    const std::size_t columns = SlumpGraphWidth - 2;
    const std::size_t points = slump.size();
    // Up to 150 points take one column each. With 300 points column 0 shows point 1 and column 149
    // point 299, so the newest point stands at the right edge.
    const std::size_t shown = std::min(points, columns);
    for (std::size_t column = 0; column < shown; ++column) {
        // a run longer than the graph is wide shows the last point each column covers
        const std::size_t point = points <= columns ? column : (column + 1) * points / columns - 1;
        // Multiplying before dividing keeps small values from vanishing: 25 coins with a highest
        // of 50 give 25 * 19 / 50 = 9 rows above the zero line, y = 103.
        const int y = zeroY - static_cast<int>(slump[point] * (inside / 2) / highest);
        // The mark is 2 rows high, so the clamp stops one row early at the bottom: the deepest
        // loss works out at y = 131 and is drawn at 129, inside the frame.
        panel.FillRect({SlumpGraphLeft + 1 + static_cast<int>(column),
                        std::clamp(y, SlumpGraphTop + 1, SlumpGraphTop + inside - 1), 1, 2},
                       PanelGraphLine);
    }
}

void DrawBars(Surface& panel, TextCanvas& canvas, int left, const analysis::Chances& chances,
              ColourValue colour) {
    for (std::size_t index = 0; index < chances.size(); ++index) {
        const int x = left + static_cast<int>(index) * BarStep;
        // Adding 0.5 rounds to the nearest row: a chance of 0.4 gives 9.6, so 10 rows, and one
        // below 1/48 gives no bar. A chance above 1 would rise out of the bar's background.
        const int height = static_cast<int>(chances[index] * BarHeight + 0.5);
        panel.FillRect({x, BarTop, BarWidth, BarHeight}, PanelGraphBack);
        panel.FillRect({x, BarTop + BarHeight - height, BarWidth, height}, colour);
        canvas.FontColour = PanelText;
        canvas.TextOut(x, BarTop + BarHeight + 1, std::to_string(index + 1));
    }
}

} // namespace

// Zero is written with its sign too, as +0.0. The cast is needed because %f takes a double, not a
// long double.
std::string PanelCoins(long double coins) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f", static_cast<double>(coins));
    return text;
}

void DrawDataCounterPanel(const counter::DataCounter& counter, Surface& panel, TextCanvas& canvas) {
    panel.Fill(PanelBackground);
    panel.FillRect({0, 0, DataCounterPanelWidth, 12}, PanelTitleBand);
    canvas.Brush = bsClear;
    canvas.FontSize = 8;
    canvas.FontColour = PanelText;
    canvas.TextOut(Left, 0, "データカウンター");

    // The machine's figures count its whole life in the history, so they wait until the
    // earlier history is read; the run's count from its start.
    const counter::HallTally& tally = counter.Tally();
    const counter::MachineTally& machine = tally.Machine;
    const bool known = counter.MachineKnown();
    const auto games = [known](std::int64_t count) {
        return known ? std::to_string(count) + "G" : "-";
    };
    int y = 14;
    Line(canvas, Left, y, "大当り後 ", games(machine.GamesSinceTopPrize));
    y += LineHeight;
    Line(canvas, Left, y, "今回 ", std::to_string(tally.Run.Games) + "G");
    Line(canvas, RightColumn, y, "新台から ", machine.SinceNewMachine ? games(machine.Games) : "-");
    y += LineHeight;
    Line(canvas, Left, y, "大当り ", known ? std::to_string(machine.TopPrizes) + "回" : "-");
    y += LineHeight;
    std::string gaps;
    // Putting each gap in front reverses the list, so the one stored last is read first: 10, 20,
    // 30 becomes "30 20 10 ".
    for (std::int64_t before : machine.GamesBeforeTopPrizes) {
        gaps = std::to_string(before) + " " + gaps;
    }
    Line(canvas, Left, y, "履歴 ", gaps.empty() || !known ? "-" : gaps);
    y += LineHeight;
    const counter::RunTally& run = tally.Run;
    Line(canvas, Left, y, "IN ", std::to_string(run.CoinsBet));
    Line(canvas, RightColumn, y, "OUT ", std::to_string(run.CoinsWon));
    y += LineHeight;
    // With no coins bet there is nothing to take a percentage of, so PayoutPercent is not asked.
    Line(canvas, Left, y, "出率 ", run.CoinsBet == 0 ? "-" : Percent(run.PayoutPercent()));
    y += LineHeight;
    // Six steps of 11 from 14 bring y to 80, just above the graph's fixed top at 92. One more line
    // above would push this heading to 91, into the graph; everything below has fixed positions as
    // well.
    canvas.FontColour = PanelText;
    canvas.TextOut(Left, y, "スランプグラフ");
    DrawSlump(run, panel);
    const std::optional<counter::EstimateFigures>& figures = counter.Figures();

    canvas.FontColour = PanelText;
    canvas.TextOut(Left, 135, "モード");
    canvas.TextOut(RightColumn, 135, "設定");
    // The two headings stand even without figures. Returning here also keeps the lines below from
    // reading an empty optional.
    if (!figures) {
        canvas.TextOut(Left, 186, "計算の準備中…");
        return;
    }
    DrawBars(panel, canvas, Left, figures->Estimate.Mode, PanelModeBar);
    DrawBars(panel, canvas, RightColumn, figures->Estimate.Setting, PanelSettingBar);
    canvas.FontColour = PanelText;
    canvas.TextOut(Left, 184, "設定は数千Gでもほぼ不明");
    const analysis::GoingOnWorth& worth = figures->Worth;
    Line(canvas, Left, 206,
         "次の" + std::to_string(worth.Games) + "G " + std::to_string(worth.Bet) + "枚掛け ",
         PanelCoins(worth.ThisMachine) + "枚");
    Line(canvas, Left, 217, "新台なら ", PanelCoins(worth.NewMachine) + "枚");
    Line(canvas, Left, 228, "(新台代 ", std::to_string(worth.NewMachineCost) + "枚)");
}

} // namespace pokorina
