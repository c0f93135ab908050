#pragma once
// The file menu's commands for sharing the active design:
// "ﾃﾞｻﾞｲﾝの画像出力(&E)..." writes its board to a picture file, "印刷(&P)..."
// prints it.
void EXPORT_W_Click();
void PRINT_W_Click();
