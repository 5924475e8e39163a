#pragma once

// Registers the story text classes, once, at start-up.
void RegisterStoryClasses();
