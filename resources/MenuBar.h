#pragma once

// Describes the application's menu bar, built into every window.
void registerMenuBar();
