#pragma once
// CalendarDay: a calendar day of the merge meta (daily reward, shop refill, weekly leaderboard, missions)
// on the device's local clock (runtime::Clock::Now, the one clock tests move), and its key
// year × 366 + day of the year. The stride 366 makes the key grow strictly from each day to the next,
// across year ends too; differences of keys are what the leaderboard and the missions count as days
// (a year's end counts 366 − last day of the year + the new day, so it may count one day more than the
// calendar). Pure apart from reading the clock; any thread.
namespace Meta {

struct CalendarDay {
    int year = 0;
    int dayOfYear = 0;  // 1..366

    static CalendarDay Today();
    static constexpr int Key(int year, int dayOfYear) { return year * 366 + dayOfYear; }
    constexpr int Key() const { return Key(year, dayOfYear); }
};

}  // namespace Meta
