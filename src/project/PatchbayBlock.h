#pragma once

// Where a patchbay lives in the value grid. Patchbay k (1 to 19) owns the 50
// rows from 50(k-1); rows 950 to 959 belong to no patchbay. Inside a block,
// an attribute of one row of one label strip is at
//   base(attribute) + 2(strip - 1) + stripRow
// with strip 1 the upper strip, 2 the lower, and stripRow 0 top, 1 bottom.
namespace PatchbayBlock {

constexpr int BayCount = 19;
constexpr int RowsPerBay = 50;

// Attribute bases: the row offsets inside a block.
constexpr int LabelText = 0;
constexpr int MergeSpan = 4;
constexpr int CaptionRow = 8;   // no data; row 8 of the grid holds the captions
constexpr int SettingsRow = 9;
constexpr int DrawnLine = 10;
constexpr int Bold = 14;
constexpr int Italic = 18;      // reserved: nothing reads or writes it
constexpr int ColourCode = 22;
constexpr int BlockCopyRows = 34; // offsets 0 to 33 travel in a whole-block copy

// Columns of the settings row.
constexpr int Height = 0;
constexpr int Width = 1;
constexpr int Points = 2;
constexpr int GroupSpacing = 3;
constexpr int Font = 4;
constexpr int FontSize = 5;
constexpr int ClientName = 6;
constexpr int PatchbayNumber = 7; // reserved
constexpr int Notes = 8;
constexpr int Version = 9;          // patchbay 1 only
constexpr int PrintOffsetTop = 10;  // patchbay 1 only
constexpr int PrintOffsetBottom = 11; // patchbay 1 only

// The first row of patchbay bay (1 to 19).
constexpr int firstRow(int bay) { return RowsPerBay * (bay - 1); }

// The grid row of an attribute of one strip row, in the block that starts
// at firstRow.
constexpr int row(int firstRow, int attribute, int strip, int stripRow)
{
    return firstRow + attribute + 2 * (strip - 1) + stripRow;
}

// The settings row of the block that starts at firstRow.
constexpr int settingsRow(int firstRow) { return firstRow + SettingsRow; }

// The project-wide cells sit in patchbay 1's settings row, whatever
// patchbay is shown.
constexpr int ProjectRow = SettingsRow;

} // namespace PatchbayBlock
