// The page's side of the game's drawing resolution. The canvas is drawn at
// its CSS size times this ratio: the device's pixel ratio, capped by the
// quality the player chose (Module.bhRatioCap), so a phone at ratio 3 does
// not fill nine pixels for every one it shows.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var device = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    var cap = Module['bhRatioCap'] || 2;
    return Math.min(device, cap);
  },
  // Sets the cap (from the quality setting) and lets the canvas take it at once.
  busyhouse_page_set_ratio_cap: function (cap) {
    if (Module['bhRatioCap'] === cap) return;
    Module['bhRatioCap'] = cap;
    if (typeof window !== 'undefined') window.dispatchEvent(new Event('resize'));
  },
});
