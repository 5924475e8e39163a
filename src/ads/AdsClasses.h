#pragma once

// Registers the game's ad classes, once, at start-up.
void RegisterAdsClasses();
