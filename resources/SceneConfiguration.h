#pragma once

// Declares the window scene configuration: SceneDelegate as delegate, storyboard "Main".
// Storyboard "Main" must be registered first.
void registerSceneConfiguration();
