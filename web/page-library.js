// The page's side of the game's drawing resolution. The canvas is drawn at
// its CSS size times this ratio: the device's pixel ratio, capped by the
// drawing resolution the game chose (Module.bhRatioCap, set by
// src/app/window/PageCanvas.cpp), so a phone at ratio 3 does not fill nine
// pixels for every one it shows.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var device = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    var cap = Module['bhRatioCap'] || 2;
    return Math.min(device, cap);
  },
});
