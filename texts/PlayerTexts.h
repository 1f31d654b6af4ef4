// Every text the player reads, in one table: the screens' texts and the messages of the error
// box. A second language would be a second table of these names. The layers above include it
// as they include arithmetic/; it includes nothing of the game.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pokorina::texts {

// the window's caption and the error box's
inline constexpr std::string_view GameTitle = "ポコリナ";

// the menu screen: its items top to bottom, what each does (shown while it is selected), and
// its title and key help
inline constexpr std::array<std::string_view, 5> MenuItems = {
    "もとに戻る", "ｺｲﾝ５０枚", "台を替える", "パスワード見る", "ゲーム終了",
};
inline constexpr std::array<std::string_view, 5> MenuHints = {
    "普通にもどります", "台は替えずにｺｲﾝ５０枚に", "ｺｲﾝ２割没収", "ｺｲﾝ半分没収", "ｺｲﾝ１割没収",
};
inline constexpr std::string_view MenuTitle = "メニュー";
inline constexpr std::string_view MenuCursorHelp = "[↑][↓]選ぶ [SPACE]実行";
inline constexpr std::string_view MenuFullScreenHelp = "[Alt]+[F8]でﾌﾙｽｸﾘｰﾝ切替";

// the password screen
inline constexpr std::string_view PasswordTitle = "パスワード";
inline constexpr std::string_view PasswordHelp = "[SPACE]で戻る";

// the coin file's input and output errors by their codes; any other code is shown as
// "I/O エラー (code)"
inline constexpr std::string_view FileNotFound = "ファイルが見つかりません";
inline constexpr std::string_view InvalidFileName = "不正なファイル名です";
inline constexpr std::string_view TooManyOpenFiles = "オープンしたファイルが多すぎます";
inline constexpr std::string_view AccessDenied = "ファイルへのアクセスが拒否されました";
inline constexpr std::string_view InvalidNumber = "入力値が数値ではありません";
inline constexpr std::string_view InOutErrorOfCode = "I/O エラー";
// another game holds the coin file
inline constexpr std::string_view CoinFileTaken = "Coin.dat は他のポコリナが使用中です";

// the display's errors; the display mode's is followed by the mode asked for
inline constexpr std::string_view CannotChangeDisplayMode = "ディスプレイモードを変更できません";
inline constexpr std::string_view CannotMakeCanvas = "キャンバス を作成できません";
inline constexpr std::string_view CannotMakeSurface = "サーフェース を作成できません";
inline constexpr std::string_view CannotMakePalette = "パレット を作成できません";

// an error that is none of the game's own
inline constexpr std::string_view UnexpectedError = "予期しないエラー";

// What the system refused while the game made its window, its pictures, its sounds or its
// texts; `why` is the system's own words.
inline std::string WindowCannotBeMade(std::string_view why) {
    return "The window cannot be made: " + std::string(why);
}
inline std::string WindowCannotBeDrawnOn(std::string_view why) {
    return "The window cannot be drawn on: " + std::string(why);
}
inline std::string NoDisplayAvailable(std::string_view why) {
    return "No display is available: " + std::string(why);
}
inline std::string PictureCannotBeRead(std::string_view name, std::string_view why) {
    return "The picture " + std::string(name) + " cannot be read: " + std::string(why);
}
inline std::string SoundCannotBeRead(std::string_view name, std::string_view why) {
    return "The sound " + std::string(name) + " cannot be read: " + std::string(why);
}
inline constexpr std::string_view OutOfMemory = "out of memory";
inline constexpr std::string_view NoGameFont =
    "No Japanese Gothic font with the game's characters was found; install the package "
    "fonts-ipafont-gothic";
inline std::string FontRendererCannotStart(std::string_view why) {
    return "The font renderer cannot start: " + std::string(why);
}
inline std::string FontCannotBeSized(std::string_view face, int pixels, std::string_view why) {
    return "The font " + std::string(face) + " cannot be set to " + std::to_string(pixels) +
           " pixels: " + std::string(why);
}
inline std::string FontCannotBeOpened(std::string_view face, std::string_view why) {
    return "The font " + std::string(face) + " cannot be opened: " + std::string(why);
}
inline std::string TextCannotBeMeasured(std::string_view why) {
    return "A text cannot be measured: " + std::string(why);
}
inline std::string TextCannotBeDrawn(std::string_view why) {
    return "A text cannot be drawn: " + std::string(why);
}

} // namespace pokorina::texts
