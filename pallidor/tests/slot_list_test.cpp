// The list edits on the list alone: packing, the refusals that keep every area on
// the list, and the put-back of a cut area.
#include "pallidor/slot_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace qx::pallidor {
namespace {

// Areas 1..count named "A1", "A2" ... with their own old numbers.
PallidorState state_with(int count) {
  // Slots are used from 1, so position and area number agree until a test edits the list.
  PallidorState state;
  for (int n = 1; n <= count; ++n) {
    state.area_slots[n] = {std::string("A").append(std::to_string(n)), static_cast<AreaNumber>(n)};
  }
  return state;
}

// Both ends are included. A 0 in the result is a slot without an old number, either a new blank or
// the empty end of the list.
std::vector<int> old_numbers(const PallidorState& state, int from, int to) {
  std::vector<int> numbers;
  for (int p = from; p <= to; ++p) numbers.push_back(value_of(state.area_slots[p].old_number));
  return numbers;
}

TEST(SlotList, CutFiveAndPasteAtTwo) {
  PallidorState state = state_with(6);
  ASSERT_TRUE(cut_area(state, 5));
  EXPECT_EQ(state.cut_buffer.slot_name, "A5");
  // The cut closes the gap at once: area 6 moves to position 5 and the freed slot appears at the
  // end.
  EXPECT_EQ(old_numbers(state, 1, 6), (std::vector<int>{1, 2, 3, 4, 6, 0}));
  ASSERT_TRUE(paste_area(state, 2));
  EXPECT_EQ(old_numbers(state, 1, 6), (std::vector<int>{1, 5, 2, 3, 4, 6}));
  EXPECT_FALSE(state.cut_buffer.has_name());
  EXPECT_EQ(value_of(state.cut_buffer.old_number), 0);
}

TEST(SlotList, CutAndPasteRefusals) {
  PallidorState state = state_with(3);
  EXPECT_FALSE(cut_area(state, 4)) << "blank position";
  EXPECT_FALSE(paste_area(state, 2)) << "empty buffer";
  state.area_slots[2].slot_name.clear();  // an unused area keeps its number
  EXPECT_FALSE(cut_area(state, 2)) << "unused area";
  ASSERT_TRUE(cut_area(state, 1));
  // Position 1 holds A2 by now, so only the full buffer can be the reason to refuse. Accepting the
  // cut would overwrite A1, which is nowhere else.
  EXPECT_FALSE(cut_area(state, 1)) << "buffer already full";
  EXPECT_EQ(state.cut_buffer.slot_name, "A1");
  EXPECT_EQ(old_numbers(state, 1, 3), (std::vector<int>{2, 3, 0}));
}

TEST(SlotList, InsertAndRemoveKeepThePositionsPacked) {
  PallidorState state = state_with(10);
  ASSERT_TRUE(insert_blank_area(state, 3));
  // The blank has old number 0, and areas 3 to 10 each move up by one.
  EXPECT_EQ(old_numbers(state, 1, 12), (std::vector<int>{1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
  remove_area(state, 1);
  EXPECT_EQ(old_numbers(state, 1, 11), (std::vector<int>{2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
  // The last position has no slot behind it to move down, so this tries the edge of the array.
  remove_area(state, MAX_AREAS);
  EXPECT_FALSE(state.area_slots[MAX_AREAS].has_name());
}

TEST(SlotList, NoEditPushesAnAreaOffTheEnd) {
  PallidorState state = state_with(MAX_AREAS);
  EXPECT_FALSE(insert_blank_area(state, 7));
  ASSERT_TRUE(cut_area(state, 4));
  // The cut had freed the last slot. Filling it again leaves the paste no room, and the refusal
  // must keep A4 in the buffer and Z on the list.
  state.area_slots[MAX_AREAS] = {"Z", static_cast<AreaNumber>(4000)};  // the list is full again
  EXPECT_FALSE(paste_area(state, 2));
  EXPECT_EQ(state.cut_buffer.slot_name, "A4");
  EXPECT_EQ(state.area_slots[MAX_AREAS].slot_name, "Z");
}

TEST(SlotList, ClampKeepsTheBarOnTheList) {
  // The bar is always 10 below the top, so a top from -9 to 990 keeps it between 1 and 1000. A top
  // of 1200 becomes 990, with the bar at 1000.
  const std::pair<int, int> cases[] = {{-30, -9}, {-9, -9}, {1, 1}, {990, 990}, {1200, 990}};
  for (auto [given, clamped] : cases) {
    PallidorState state;
    state.list.top = given;
    state.list.clamp(MAX_AREAS);
    EXPECT_EQ(state.list.top, clamped) << given;
    EXPECT_EQ(state.bar_index(), clamped + 10) << given;
  }
}

TEST(SlotList, LastUsedPosition) {
  PallidorState state = state_with(40);
  for (int p = 36; p <= 40; ++p) state.area_slots[p].slot_name.clear();
  EXPECT_EQ(last_used_position(state), 35);
  // An empty list still counts one position, which is why a save of nothing but unused areas
  // writes one record.
  EXPECT_EQ(last_used_position(PallidorState{}), 1);
  // Records behind the list keep their numbers only if all 1000 positions are written in front of
  // them.
  state.extra_records = 2;
  EXPECT_EQ(last_used_position(state), MAX_AREAS);
}

TEST(SlotList, CutAreaIsPutBackBehindTheLastNamedOne) {
  PallidorState state = state_with(5);
  state.area_slots[6] = {"", static_cast<AreaNumber>(6)};  // unused area behind them
  ASSERT_TRUE(cut_area(state, 2));
  // After the cut the named areas end at position 4, so area 2 goes to 5 and the unused area 6
  // moves from 5 to 6. The result is the position used.
  EXPECT_EQ(put_back_cut_area(state), 5);
  EXPECT_EQ(old_numbers(state, 1, 7), (std::vector<int>{1, 3, 4, 5, 2, 6, 0}));
  EXPECT_EQ(put_back_cut_area(state), 0) << "nothing left in the buffer";
}

TEST(SlotList, PutBackWhenBlanksFilledTheList) {
  PallidorState state = state_with(999);
  // This slot has no name but still has its number, so it must not be mistaken for a blank that
  // can be dropped.
  state.area_slots[700].slot_name.clear();  // an unused area, behind the blanks
  ASSERT_TRUE(cut_area(state, 1));
  ASSERT_TRUE(insert_blank_area(state, 500));
  // The cut took area 999 to 998 and the two inserts brought it to 1000. Dropping the blank at 501
  // pulls it back to 999 and frees 1000 for area 1.
  ASSERT_TRUE(insert_blank_area(state, 501));  // position 1000 holds area 999 now
  ASSERT_EQ(highest_named_position(state), MAX_AREAS);
  EXPECT_EQ(put_back_cut_area(state), MAX_AREAS);
  EXPECT_EQ(value_of(state.area_slots[MAX_AREAS].old_number), 1);
  EXPECT_EQ(value_of(state.area_slots[500].old_number), 0);
  EXPECT_EQ(value_of(state.area_slots[501].old_number), 501) << "the last blank gave way";
  EXPECT_EQ(value_of(state.area_slots[999].old_number), 999);
  // Every area of FILES.QX, the unused one included, is still on the list once.
  std::vector<int> numbers = old_numbers(state, 1, MAX_AREAS);
  // The remaining blank is the only 0. Once it is gone, the sorted numbers equal 1 to 999 only if
  // no area was lost or doubled.
  std::erase(numbers, 0);
  std::sort(numbers.begin(), numbers.end());
  std::vector<int> all(999);
  std::iota(all.begin(), all.end(), 1);
  EXPECT_EQ(numbers, all);
}

}  // namespace
}  // namespace qx::pallidor
