#pragma once
// The page's canvas resolution, seen from the game: the device's pixel ratio
// and the ratio the canvas is drawn at (web/page-library.js applies it). In a
// desktop window both are 1 and setting it does nothing.
namespace PageCanvas {
float DeviceRatio();
// Draws the canvas at `ratio` device pixels per CSS pixel from the next frame.
void UseRatio(float ratio);
}  // namespace PageCanvas
