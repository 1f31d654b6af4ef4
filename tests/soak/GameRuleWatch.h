// Follows a running game event by event and names the first rule its record breaks: the
// ranges of the state variables, the moves between states, the lamps, the reels coming to rest
// in time and on target, and every change of the credit. The soak test and the key-handler
// fuzz target share it, so it reports what broke instead of asserting.
#pragma once

#include "arithmetic/WrappingArithmetic.h"
#include "game/FrameCounter.h"
#include "game/GameRecord.h"
#include "platform/input/Keys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace pokorina::testing {

// From the tick after its stop order, a reel at full speed rests within this many ticks.
constexpr int FullSpeedRestBound = 216;
// The same for a reel crawling at one pixel per tick when it is ordered to stop.
constexpr int CrawlRestBound = 280;

class GameRuleWatch {
  public:
    // start from the record as the form's creation left it
    explicit GameRuleWatch(const GameRecord& start) : before_(start) {}

    // Check the record after one key press (key and shift as pressed, before the handler
    // rewrote the key); empty when every rule holds, else what broke.
    std::string AfterKey(KeyCode key, ShiftState shift, const GameRecord& after) {
        std::string broken = KeyChanges(key, shift, after);
        if (broken.empty()) {
            broken = StateRanges(after);
        }
        before_ = after;
        return broken.empty() ? broken : "after key " + std::to_string(key) + ": " + broken;
    }

    // Check the record after one tick; empty when every rule holds, else what broke.
    std::string AfterTick(const GameRecord& after) {
        std::string broken = TickChanges(after);
        if (broken.empty()) {
            broken = StateRanges(after);
        }
        before_ = after;
        return broken.empty() ? broken : "after a tick: " + broken;
    }

  private:
    static std::string Outside(const char* name, std::int32_t value, std::int32_t low,
                               std::int32_t high) {
        if (value >= low && value <= high) {
            return {};
        }
        return std::string(name) + " " + std::to_string(value) + " outside " + std::to_string(low) +
               ".." + std::to_string(high);
    }

    static std::string Lamps(const GameRecord& record) {
        int lit = 0;
        for (int line = 1; line <= LineCount; ++line) {
            const std::int32_t on = WrappingSub(record.LineLamp[line], 2 * (line - 1));
            if (on != 0 && on != 1) {
                return "LineLamp[" + std::to_string(line) + "] is " +
                       std::to_string(record.LineLamp[line]);
            }
            // The lit lamps are always those of lines 1..n.
            if (on == 1 && lit != line - 1) {
                return "lamp of line " + std::to_string(line) + " lit after an unlit one";
            }
            lit += on;
        }
        if (record.Bet > 0 && lit != record.Bet) {
            return std::to_string(lit) + " lamps lit for a bet of " + std::to_string(record.Bet);
        }
        return {};
    }

    static std::string StateRanges(const GameRecord& record) {
        for (const std::string& broken : {
                 Outside("GameState", record.GameState, gsNewMachine, gsPassword),
                 Outside("Phase", record.Phase, phIdle, phPayout),
                 std::string(record.Phase == phJudge ? "Phase phJudge between events" : ""),
                 Outside("Bet", record.Bet, 0, 5),
                 Outside("LastBet", record.LastBet, 0, 5),
                 Outside("MenuCursor", record.MenuCursor, 0, 4),
                 Outside("ReelBackStyle", record.ReelBackStyle, 0, 7),
                 Outside("FrameCount", record.FrameCount, 0, FrameCountLimit),
                 Outside("BonusFlash", record.BonusFlash, 0, 1),
                 Outside("DiagnosticOverlay", record.DiagnosticOverlay, 0, 1),
                 Outside("SoundCue", record.SoundCue, cueNone, cueStop3),
                 // A credit below 0 can only come from the start and lasts until the
                 // new-machine step tops it up.
                 record.GameState == gsNewMachine ? std::string()
                                                  : Outside("Coins", record.Coins, 0, INT32_MAX),
                 Lamps(record),
             }) {
            if (!broken.empty()) {
                return broken;
            }
        }
        for (int reel = 1; reel <= ReelCount; ++reel) {
            const TReel& r = record.Reels[reel];
            const std::string name = "reel " + std::to_string(reel);
            std::string broken = Outside((name + " Position").c_str(), r.Position, 30, 309);
            if (broken.empty()) {
                broken = Outside((name + " Motion").c_str(), r.Motion, rmIdle, rmStopped);
            }
            if (broken.empty() && r.Motion == rmStopped &&
                (r.Position != r.TargetPosition || r.Speed != 0)) {
                broken = name + " rests at " + std::to_string(r.Position) + " with speed " +
                         std::to_string(r.Speed) + ", target " + std::to_string(r.TargetPosition);
            }
            if (!broken.empty()) {
                return broken;
            }
        }
        return {};
    }

    // Tenths of the credit to the nearest coin, halves to the even neighbour, worked out in
    // floating point, whose default rounding does exactly that; the product is exact in a
    // double and a tenth of it lands on a half exactly or lies at least 0.1 away.
    static std::int32_t TenthsKept(std::int32_t coins, std::int32_t tenths) {
        return static_cast<std::int32_t>(
            std::nearbyint(static_cast<double>(std::int64_t{coins} * tenths) / 10.0));
    }

    // The credit after a key by the rules of the key table, from the record before it.
    std::int32_t CoinsAfterKey(KeyCode key) const {
        std::int32_t coins = before_.Coins;
        if (before_.GameState == gsMenu && key == VK_SPACE) {
            switch (before_.MenuCursor) {
            case 1:
                coins = 50;
                break;
            case 2:
                coins = TenthsKept(coins, 8);
                break;
            case 3:
                coins = coins / 2;
                break;
            case 4:
                key = VK_ESCAPE;
                break;
            default:
                break;
            }
        } else if (before_.GameState == gsPlay && before_.Phase == phIdle) {
            if (key == VK_RETURN && before_.Bet == 0 && before_.LastBet > 0 &&
                coins >= before_.LastBet) {
                coins -= before_.LastBet;
            }
            if (key == VK_SPACE && coins > 0) {
                coins -= 1;
            }
        }
        if (key == VK_ESCAPE) {
            coins = TenthsKept(coins, 9);
        }
        return coins;
    }

    static bool KeyMayMove(std::uint8_t from, std::uint8_t to) {
        switch (from) {
        case gsPlay:
            return to == gsPlay || to == gsMenu;
        case gsMenu:
            return to != gsPrepare;
        case gsPassword:
            return to == gsPassword || to == gsMenu;
        default:
            return to == from;
        }
    }

    std::string KeyChanges(KeyCode key, ShiftState shift, const GameRecord& after) const {
        if (!KeyMayMove(before_.GameState, after.GameState)) {
            return "GameState " + std::to_string(before_.GameState) + " became " +
                   std::to_string(after.GameState);
        }
        // Ctrl+Shift+Right toggles the overlay whatever else is held, in every state.
        const bool toggles = (shift & ssCtrl) != 0 && (shift & ssShift) != 0 && key == VK_RIGHT;
        if (after.DiagnosticOverlay !=
            (toggles ? 1 - before_.DiagnosticOverlay : before_.DiagnosticOverlay)) {
            return "DiagnosticOverlay " + std::to_string(before_.DiagnosticOverlay) + " became " +
                   std::to_string(after.DiagnosticOverlay);
        }
        const std::int32_t coins = CoinsAfterKey(key);
        if (after.Coins != coins) {
            return "Coins " + std::to_string(before_.Coins) + " became " +
                   std::to_string(after.Coins) + " instead of " + std::to_string(coins);
        }
        // A bet takes exactly the coins it adds to Bet; nothing else changes Bet.
        const bool betting = before_.GameState == gsPlay && key != VK_ESCAPE;
        const std::int32_t betGrowth = betting ? before_.Coins - coins : 0;
        if (after.Bet != before_.Bet + betGrowth) {
            return "Bet " + std::to_string(before_.Bet) + " became " + std::to_string(after.Bet) +
                   " for " + std::to_string(betGrowth) + " coins bet";
        }
        return {};
    }

    static bool TickMayMove(std::uint8_t from, std::uint8_t to) {
        switch (from) {
        case gsNewMachine:
            return to == gsPrepare;
        case gsPrepare:
            return to == gsPrepare || to == gsPlay;
        case gsPlay:
            return to == gsPlay || to == gsPrepare;
        default:
            return to == from;
        }
    }

    std::string ReelStops(const GameRecord& after) {
        for (int reel = 1; reel <= ReelCount; ++reel) {
            const TReel& was = before_.Reels[reel];
            const TReel& is = after.Reels[reel];
            const auto index = static_cast<std::size_t>(reel - 1);
            const std::string name = "reel " + std::to_string(reel);
            if (is.Motion != rmStopping) {
                continue;
            }
            if (was.Motion != rmStopping) {
                if (was.Motion != rmFullSpeed) {
                    return name + " ordered to stop in motion state " + std::to_string(was.Motion);
                }
                ticksStopping_[index] = 0;
                restBound_[index] = is.Speed == 1 ? CrawlRestBound : FullSpeedRestBound;
            } else if (++ticksStopping_[index] >= restBound_[index]) {
                return name + " not at rest " + std::to_string(ticksStopping_[index]) +
                       " ticks after its stop order";
            }
        }
        return {};
    }

    std::string Payment(const GameRecord& after) {
        const bool paid = after.Coins == WrappingAdd(before_.Coins, 1);
        if (after.Coins != before_.Coins && !paid) {
            return "Coins " + std::to_string(before_.Coins) + " became " +
                   std::to_string(after.Coins) + " in a play tick";
        }
        if (after.Phase == phPayout && before_.Phase != phPayout) {
            if (before_.Phase != phSettle) {
                return "judged in phase " + std::to_string(before_.Phase);
            }
            win_ = after.WinDisplay;
            paidOfWin_ = 0;
        }
        if (paid) {
            if (after.Phase != phPayout) {
                return "a coin paid in phase " + std::to_string(after.Phase);
            }
            ++paidOfWin_;
        }
        if (paidOfWin_ > win_ || (after.GameState == gsPrepare && paidOfWin_ != win_)) {
            return std::to_string(paidOfWin_) + " coins paid for a win of " + std::to_string(win_);
        }
        return {};
    }

    std::string TickChanges(const GameRecord& after) {
        if (!TickMayMove(before_.GameState, after.GameState)) {
            return "GameState " + std::to_string(before_.GameState) + " became " +
                   std::to_string(after.GameState);
        }
        if (after.Bet != before_.Bet && !(before_.GameState == gsPrepare && after.Bet == 0)) {
            return "Bet " + std::to_string(before_.Bet) + " became " + std::to_string(after.Bet);
        }
        switch (before_.GameState) {
        case gsNewMachine: {
            const std::int32_t coins = std::max(before_.Coins, 50);
            if (after.Coins != coins) {
                return "the new machine left " + std::to_string(after.Coins) + " coins of " +
                       std::to_string(before_.Coins);
            }
            return {};
        }
        case gsPlay: {
            std::string broken = ReelStops(after);
            return broken.empty() ? Payment(after) : broken;
        }
        default:
            if (after.Coins != before_.Coins) {
                return "Coins " + std::to_string(before_.Coins) + " became " +
                       std::to_string(after.Coins) + " in state " +
                       std::to_string(before_.GameState);
            }
            return {};
        }
    }

    GameRecord before_;
    std::array<int, ReelCount> ticksStopping_{};
    std::array<int, ReelCount> restBound_{};
    std::int32_t win_ = 0;
    std::int32_t paidOfWin_ = 0;
};

} // namespace pokorina::testing
