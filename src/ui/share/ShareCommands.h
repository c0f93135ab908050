#pragma once
// The file menu's commands for sharing the active design:
// "ﾃﾞｻﾞｲﾝの画像出力(&E)..." writes its board to a picture file,
// "ﾀｲｲﾝｸﾞｼｰﾄの出力(&T)..." its tying sheet to a PDF, SVG or PNG file,
// "印刷(&P)..." prints the sheet or the board.
void EXPORT_W_Click();
void SHEET_W_Click();
void PRINT_W_Click();
