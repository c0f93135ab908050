#pragma once
// A design's fly as a small picture, for file managers and the pattern book.
#include <QImage>
#include "core/base/WorkProgress.h"
#include "core/design/DesignFile.h"

// The sizes a thumbnail may be asked for: a file manager asks for 128, 256,
// 512 or 1024 pixels.
constexpr int kSmallestThumbnail = 1;
constexpr int kLargestThumbnail = 1024;

// The hook and the live steps cropped as a cropped picture is, without the
// grid, drawn smooth on the design's own background, scaled so that the
// longer side is `size` pixels. Null when the work was asked to stop or the
// size is outside kSmallestThumbnail..kLargestThumbnail. Safe to call from
// several threads at once.
QImage designThumbnail(const DesignData &design, int size, WorkProgress *work = nullptr);
