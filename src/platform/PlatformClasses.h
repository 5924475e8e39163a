#pragma once

// Registers the runtime's own classes and asset readers, folder by folder
// (see each folder's *Classes.cpp for its order). A second call does nothing,
// so tests may call it as well as the game.
void RegisterPlatformClasses();
