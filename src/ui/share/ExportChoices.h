#pragma once
// The image export's choices as the user last made them, kept in the
// settings file in a section of their own:
//   [ImageExport]
//   Format=png        png, svg or pdf
//   Scale=1           1 to 8
//   NoGrid=0          1: the grid left out
//   Crop=0            1: cropped to the fly
//   Smooth=0          1: a smooth PNG
#include "core/design/PictureOptions.h"

struct ExportChoices {
    PictureFormat format = PictureFormat::Png;
    PictureOptions options;
};

// The choices the settings file holds; what it lacks, or holds out of
// range, reads as the plain export's.
ExportChoices loadExportChoices();
// Writes the choices, leaving the rest of the file as it was. Returns true
// on success.
bool saveExportChoices(const ExportChoices &choices);
