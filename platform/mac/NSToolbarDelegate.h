#pragma once

// What a toolbar asks of its delegate. Every method defaults to nothing.
class NSToolbarDelegate {
public:
    virtual ~NSToolbarDelegate() = default;
};
