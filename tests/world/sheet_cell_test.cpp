// Cell lookup by image ID: the handle at column + row x columns of the sheet, and 0 for image
// IDs without a sheet or cells outside it.
#include <gtest/gtest.h>

#include "world/assets.h"

namespace {

// Every handle array gets recognisable values: sheet base + cell index.
void FillSheets() {
  for (int i = 0; i < 64; ++i) player_sheet[i] = 1000 + i;
  for (int i = 0; i < 256; ++i) block_sheet[i] = 2000 + i;
  for (int i = 0; i < 256; ++i) backblock_sheet[i] = 9000 + i;
  for (int i = 0; i < 256; ++i) shot_sheet[i] = 3000 + i;
  for (int i = 0; i < 4; ++i) sys_sheet[i] = 4000 + i;
  for (int s = 0; s < 5; ++s) {
    for (int i = 0; i < 64; ++i) chr64_sheets[s][i] = 10000 + s * 1000 + i;
  }
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 16; ++i) chr128_sheets[s][i] = 20000 + s * 1000 + i;
  }
}

TEST(SheetCellImage, CellArithmeticPerSheetWidth) {
  FillSheets();
  struct Case {
    int32_t id, column, row;
    int expected;
  };
  const Case cases[] = {
      {0, 3, 2, 1000 + 19},            // 8 columns
      {0, 7, 7, 1000 + 63},            //
      {1, 3, 2, 2000 + 35},            // 16 columns
      {1, 15, 15, 2000 + 255},         //
      {2, 0, 1, 3000 + 16},            //
      {3, 0, 3, 4000 + 3},             // 1 column
      {10, 3, 2, 10000 + 19},          // the 64-pixel character sheets
      {14, 1, 1, 14000 + 9},           //
      {20, 3, 2, 20000 + 11},          // 4 columns
      {21, 1, 3, 21000 + 13},          //
      {0, 9, 0, 1000 + 9},             // a column past the row's end runs into the next row
      {20, 0, 4, 0},                   // past the last cell
      {0, 0, 8, 0},                    //
      {1, -1, 0, 0},                   // before the first cell
      {3, 0, -1, 0},                   //
      {0, 2147483647, 2147483647, 0},  // no overflow on wild cells
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SheetCellImage(c.id, c.column, c.row), c.expected)
        << "id " << c.id << " column " << c.column << " row " << c.row;
  }
}

TEST(SheetCellImage, IdsWithoutASheetGiveZero) {
  FillSheets();
  const int32_t ids[] = {4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 22, 100, -1, -2147483647};
  for (int32_t id : ids) {
    EXPECT_EQ(SheetCellImage(id, 0, 0), 0) << "id " << id;
    EXPECT_EQ(SheetCellImage(id, 3, 2), 0) << "id " << id;
  }
}

}  // namespace
