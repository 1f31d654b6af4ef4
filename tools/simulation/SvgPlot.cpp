/*
 * Builds an SVG picture as one growing string. The constructor writes the opening tag, background,
 * title, grid, labels and frame; callers then append a polyline or their own elements, and Svg
 * closes the document. X and Y turn data values into pixels, taking the first and last tick of
 * each axis as its ends, so both tick lists must be non-empty and ascending. AxisTicks makes such
 * lists.
 */
#include "tools/simulation/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pokorina::simulation {

namespace {

constexpr int Width = 800;
constexpr int Height = 450;
constexpr int PlotLeft = 80;
// The margins hold the text: tick labels and the axis name at the left and bottom, the title at
// the top.
constexpr int PlotRight = Width - 24;
constexpr int PlotTop = 48;
constexpr int PlotBottom = Height - 56;

// Maps a value range onto a pixel range; an empty value range maps onto the middle.
double Scaled(double value, double low, double high, double from, double to) {
    // The pixel range may run downwards, with from above to, as it does for the y axis.
    return high > low ? from + (value - low) * (to - from) / (high - low) : (from + to) / 2;
}

} // namespace

// Picks the smallest step of 1, 2, 5 or 10 times a power of ten that needs about count intervals
// at most. For -30 to 970 and count 6 the rough step is 166.7, the power 100 and the step 200,
// which gives ticks from -200 to 1000.
std::vector<std::int64_t> AxisTicks(std::int64_t low, std::int64_t high, int count) {
    // A single value gets a range of 1, which keeps the logarithm below defined and gives at least
    // two ticks.
    if (high <= low) {
        high = low + 1;
    }
    const double rough = static_cast<double>(high - low) / std::max(count, 1);
    auto step = static_cast<std::int64_t>(std::pow(10.0, std::floor(std::log10(rough))));
    // A rough step below 1 truncates to 0, which would divide by zero further down.
    step = std::max<std::int64_t>(step, 1);
    for (const std::int64_t factor : {1, 2, 5, 10}) {
        if (static_cast<double>(step * factor) >= rough) {
            step *= factor;
            break;
        }
    }
    // the multiple of step at or below low, rounding toward minus infinity
    std::int64_t tick = (low / step - (low % step < 0 ? 1 : 0)) * step;
    std::vector<std::int64_t> ticks;
    // Runs on to the first multiple at or above high, so the last tick covers the highest value.
    for (; tick < high + step; tick += step) {
        ticks.push_back(tick);
    }
    return ticks;
}

// Goes through the source text once, so the ampersands it inserts are not escaped again.
std::string EscapedForXml(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// One decimal is a tenth of a pixel, which keeps long polylines short. The buffer suits pixel
// values; a longer number would be cut.
std::string PixelNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The ticks are stored before the body runs, because X and Y read them while the grid and labels
// are drawn.
SvgPlot::SvgPlot(const std::string& title, const std::string& xName, const std::string& yName,
                 std::vector<std::int64_t> xTicks, std::vector<std::int64_t> yTicks)
    : xTicks_(std::move(xTicks)), yTicks_(std::move(yTicks)) {
    const std::string top = std::to_string(PlotTop);
    const std::string bottom = std::to_string(PlotBottom);
    const std::string left = std::to_string(PlotLeft);
    const std::string right = std::to_string(PlotRight);
    svg_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(Width) + "\" height=\"" + std::to_string(Height) + "\" viewBox=\"0 0 " +
           std::to_string(Width) + ' ' + std::to_string(Height) +
           "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg_ += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg_ += "<text x=\"" + std::to_string(Width / 2) +
            "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">" +
            EscapedForXml(title) + "</text>\n";

    svg_ += "<g stroke=\"#d8d8d8\" stroke-width=\"1\">\n";
    // The grid comes early in the document so that the curve and marks lie over it.
    for (const std::int64_t tick : xTicks_) {
        const std::string x = PixelNumber(X(static_cast<double>(tick)));
        svg_ +=
            "<line x1=\"" + x + "\" y1=\"" + top + "\" x2=\"" + x + "\" y2=\"" + bottom + "\"/>\n";
    }
    for (const std::int64_t tick : yTicks_) {
        const std::string y = PixelNumber(Y(static_cast<double>(tick)));
        svg_ +=
            "<line x1=\"" + left + "\" y1=\"" + y + "\" x2=\"" + right + "\" y2=\"" + y + "\"/>\n";
    }
    svg_ += "</g>\n";

    svg_ += "<g fill=\"#333333\">\n";
    for (const std::int64_t tick : xTicks_) {
        svg_ += "<text x=\"" + PixelNumber(X(static_cast<double>(tick))) + "\" y=\"" +
                std::to_string(PlotBottom + 18) + "\" text-anchor=\"middle\">" +
                std::to_string(tick) + "</text>\n";
    }
    for (const std::int64_t tick : yTicks_) {
        // SVG places text by its baseline, so 4 pixels more bring the label level with its grid
        // line. Anchored at its end, it grows leftwards from the frame.
        svg_ += "<text x=\"" + std::to_string(PlotLeft - 8) + "\" y=\"" +
                PixelNumber(Y(static_cast<double>(tick)) + 4) + "\" text-anchor=\"end\">" +
                std::to_string(tick) + "</text>\n";
    }
    svg_ += "<text x=\"" + std::to_string((PlotLeft + PlotRight) / 2) + "\" y=\"" +
            std::to_string(Height - 14) + "\" text-anchor=\"middle\">" + EscapedForXml(xName) +
            "</text>\n";
    // The text is moved first and then turned about its own anchor, so it reads upwards, centred
    // on the plot's height.
    svg_ += "<text transform=\"translate(20 " + std::to_string((PlotTop + PlotBottom) / 2) +
            ") rotate(-90)\" text-anchor=\"middle\">" + EscapedForXml(yName) + "</text>\n";
    svg_ += "</g>\n";
    // Drawn after the grid, so the frame covers the ends of the grid lines.
    svg_ += "<rect x=\"" + left + "\" y=\"" + top + "\" width=\"" +
            std::to_string(PlotRight - PlotLeft) + "\" height=\"" +
            std::to_string(PlotBottom - PlotTop) + "\" fill=\"none\" stroke=\"#333333\"/>\n";
}

// With ticks from 0 to 100, the value 25 lies at 80 + 25 * 696 / 100 = 254.
double SvgPlot::X(double value) const {
    return Scaled(value, static_cast<double>(xTicks_.front()), static_cast<double>(xTicks_.back()),
                  PlotLeft, PlotRight);
}

// Bottom and top are swapped because SVG's y grows downwards. With ticks from 0 to 100, the value
// 25 lies at 394 - 86.5 = 307.5.
double SvgPlot::Y(double value) const {
    return Scaled(value, static_cast<double>(yTicks_.front()), static_cast<double>(yTicks_.back()),
                  PlotBottom, PlotTop);
}

// 776 - 80 = 696 columns, the width a line can be condensed to.
int SvgPlotColumns() {
    return PlotRight - PlotLeft;
}

int SvgPlot::Left() const {
    return PlotLeft;
}
int SvgPlot::Right() const {
    return PlotRight;
}
int SvgPlot::Top() const {
    return PlotTop;
}

// Takes the points in data units and scales them here, in the order given. The colour goes into
// the attribute unescaped.
void SvgPlot::Polyline(std::span<const std::pair<double, double>> points, const std::string& colour,
                       double width) {
    svg_ += "<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" +
            PixelNumber(width) + "\" stroke-linejoin=\"round\" points=\"";
    for (const auto& [x, y] : points) {
        svg_ += PixelNumber(X(x)) + ',' + PixelNumber(Y(y)) + ' ';
    }
    svg_ += "\"/>\n";
}

// Appended as it stands, over what is already drawn: the caller supplies complete elements in
// pixel coordinates with their text escaped.
void SvgPlot::Add(const std::string& elements) {
    svg_ += elements;
}

// The closing tag goes on a copy, so more can be added afterwards and Svg called again.
std::string SvgPlot::Svg() const {
    return svg_ + "</svg>\n";
}

} // namespace pokorina::simulation
