#pragma once

// Makes the platform's views readable by screen readers: tables and collections as lists of
// items, containers without the widgets they hide, dividers and rules as separators. Installs
// once per process; call it once the application exists.
void installAccessibilityFactory();
