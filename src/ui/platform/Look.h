#pragma once
// The program's own look, whatever the desktop's theme: the toolkit's Fusion
// style and its light palette. The pictures, the frames in the button-face
// colour and the controls' places all assume light controls of that style;
// a dark theme would hide the hooks drawn in black and another style's wider
// marks would clip the captions.
class QPalette;

void useProgramLook();
QPalette programPalette();
