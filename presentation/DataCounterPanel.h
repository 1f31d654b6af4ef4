// The data counter panel: the hall's tally, a slump graph and the estimate, drawn beside the
// 320 x 240 picture on a surface of its own, in the game's face and colours.
#pragma once

#include "counter/DataCounter.h"
#include "platform/surfaces/Surface.h"

#include <string>

namespace pokorina {

class TextCanvas;

inline constexpr int DataCounterPanelWidth = 160;
inline constexpr int DataCounterPanelHeight = 240;

// where the slump graph lies on the panel, its frame included
inline constexpr int SlumpGraphLeft = 4;
inline constexpr int SlumpGraphTop = 92;
inline constexpr int SlumpGraphWidth = 152;
inline constexpr int SlumpGraphHeight = 40;

// the panel's colours
inline constexpr ColourValue PanelBackground = ColourOf({40, 24, 64});
inline constexpr ColourValue PanelTitleBand = ColourOf({236, 88, 160});
inline constexpr ColourValue PanelText = ColourOf({255, 255, 255});
inline constexpr ColourValue PanelFigure = ColourOf({255, 200, 80});
inline constexpr ColourValue PanelGraphBack = ColourOf({16, 8, 32});
inline constexpr ColourValue PanelGraphZero = ColourOf({120, 104, 152});
inline constexpr ColourValue PanelGraphLine = ColourOf({96, 232, 128});
inline constexpr ColourValue PanelModeBar = ColourOf({96, 176, 255});
inline constexpr ColourValue PanelSettingBar = ColourOf({255, 128, 176});

// the coins as the panel writes them: a sign and one decimal, as pokorina-sim prints them
std::string PanelCoins(long double coins);

// draws the whole panel; canvas is a text canvas on panel
void DrawDataCounterPanel(const counter::DataCounter& counter, Surface& panel, TextCanvas& canvas);

} // namespace pokorina
