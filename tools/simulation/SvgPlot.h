// A self-contained SVG plot: a title, a framed plot area with a grid, tick labels and axis
// names, onto which a graph draws its lines in data coordinates.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pokorina::simulation {

// Tick values for an axis over [low, high]: whole multiples of 1, 2 or 5 times a power of
// ten, about `count` of them, covering the range (low <= high; a single value gets a range).
std::vector<std::int64_t> AxisTicks(std::int64_t low, std::int64_t high, int count);

// the text with the characters XML gives a meaning to escaped
std::string EscapedForXml(const std::string& text);

class SvgPlot {
  public:
    // the plot spans the first and last tick of each axis; the title is escaped for XML
    SvgPlot(const std::string& title, const std::string& xName, const std::string& yName,
            std::vector<std::int64_t> xTicks, std::vector<std::int64_t> yTicks);

    // the pixel of a data value on each axis
    double X(double value) const;
    double Y(double value) const;
    // the plot area's pixel bounds
    int Left() const;
    int Right() const;
    int Top() const;

    // a line through data points
    void Polyline(std::span<const std::pair<double, double>> points, const std::string& colour,
                  double width);
    // SVG elements in pixel coordinates, added as they are
    void Add(const std::string& elements);
    // the whole picture
    std::string Svg() const;

  private:
    std::vector<std::int64_t> xTicks_;
    std::vector<std::int64_t> yTicks_;
    std::string svg_;
};

// the plot area's width in pixels, the same for every plot
int SvgPlotColumns();

// a number with one decimal, as SVG coordinates are written
std::string PixelNumber(double value);

} // namespace pokorina::simulation
