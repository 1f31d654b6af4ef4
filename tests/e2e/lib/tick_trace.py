"""Reads the game's tick trace (POKORINA_TICK_TRACE): a line per tick of the milliseconds since
the start, then GameState, Phase, FrameCount, Coins, Bet, WinDisplay, BonusFlash and the
celebration picture shown (panel pattern, dancer).

  tick_trace.py ticks-at-least TRACE N      whether the trace holds N ticks
  tick_trace.py celebrated TRACE N          whether N idle ticks have followed a paid top prize
  tick_trace.py check TRACE MOST_TICKS MOST_CHANGES
                                            no second of real time holds more than MOST_TICKS
                                            ticks, nor more than MOST_CHANGES changes of the
                                            celebration picture
  tick_trace.py same TRACE_A TRACE_B N      the first N ticks left the same record in both
  tick_trace.py report TRACE...             ticks a second and the top prize's game time
"""
import sys

GS_PLAY = 2
PH_IDLE = 0


def read(path):
    ticks = []
    with open(path) as trace:
        for line in trace:
            fields = line.split()
            if len(fields) != 10:
                continue  # a line still being written
            ticks.append((float(fields[0]), [int(field) for field in fields[1:]]))
    return ticks


def most_in_a_second(times):
    """The most of the given moments (ms, ascending) that any second [t, t + 1000) holds."""
    most = 0
    first = 0
    for last, time in enumerate(times):
        while times[first] <= time - 1000.0:
            first += 1
        most = max(most, last - first + 1)
    return most


def celebration_changes(ticks):
    changes = []
    shown = None
    for time, record in ticks:
        picture = (record[7], record[8])
        if record[6] == 1 and shown is not None and picture != shown:
            changes.append(time)
        shown = picture
    return changes


def idle_after_top_prize(ticks):
    idle = 0
    paid = False
    for _, record in ticks:
        state, phase, win, flash = record[0], record[1], record[5], record[6]
        if flash == 1 and win == 200 and state == GS_PLAY and phase == PH_IDLE:
            paid = True
        if paid:
            idle += 1
    return idle


def game_time(ticks):
    """Seconds from the spin's start to the end of its payout, and the ticks between."""
    start = end = None
    for index, (time, record) in enumerate(ticks):
        state, phase = record[0], record[1]
        if start is None and state == GS_PLAY and phase != PH_IDLE:
            start = index
        if start is not None and end is None and state != GS_PLAY:
            end = index
    if start is None or end is None:
        return None
    return (ticks[end][0] - ticks[start][0]) / 1000.0, end - start


def report(path):
    ticks = read(path)
    times = [time for time, _ in ticks]
    seconds = (times[-1] - times[0]) / 1000.0
    measured = game_time(ticks)
    game = "no game" if measured is None else "the top prize's game %.2f s (%d ticks)" % measured
    celebrating = [time for time, record in ticks if record[6] == 1]
    changes = celebration_changes(ticks)
    celebration = "no celebration"
    if len(celebrating) > 1:
        celebration = "the celebration changed %d times in %.2f s, %.1f a second" % (
            len(changes), (celebrating[-1] - celebrating[0]) / 1000.0,
            len(changes) * 1000.0 / (celebrating[-1] - celebrating[0]))
    return "%s: %d ticks in %.2f s, %.2f a second, at most %d in any second; %s; %s" % (
        path.rsplit("/", 1)[-1], len(ticks), seconds, (len(ticks) - 1) / seconds,
        most_in_a_second(times), game, celebration)


def main(arguments):
    command = arguments[0]
    if command == "ticks-at-least":
        return 0 if len(read(arguments[1])) >= int(arguments[2]) else 1
    if command == "celebrated":
        return 0 if idle_after_top_prize(read(arguments[1])) >= int(arguments[2]) else 1
    if command == "check":
        ticks = read(arguments[1])
        most_ticks = most_in_a_second([time for time, _ in ticks])
        most_changes = most_in_a_second(celebration_changes(ticks))
        print("at most %d ticks and %d celebration changes in any second" % (most_ticks, most_changes))
        return 0 if most_ticks <= int(arguments[2]) and most_changes <= int(arguments[3]) else 1
    if command == "same":
        count = int(arguments[3])
        first = [record for _, record in read(arguments[1])[:count]]
        second = [record for _, record in read(arguments[2])[:count]]
        if len(first) < count or len(second) < count:
            print("a trace holds fewer than %d ticks" % count)
            return 1
        for tick, (a, b) in enumerate(zip(first, second)):
            if a != b:
                print("tick %d differs: %s against %s" % (tick + 1, a, b))
                return 1
        return 0
    if command == "report":
        for path in arguments[1:]:
            print(report(path))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
