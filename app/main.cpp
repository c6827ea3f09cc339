#include "AppDelegate.h"

#include "resources/Scenes.h"

#include "foundation/NSClass.h"
#include "ui/UIApplicationMain.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "Kestrelpad " << KESTRELPAD_VERSION << std::endl;
        return 0;
    }
    registerResources();
    return UIApplicationMain(argc, argv, std::nullopt, NSStringFromClass<AppDelegate>());
}
