#pragma once

#include "Forward.h"

// A random (version 4) UUID.
class NSUUID {
public:
    NSUUID();
    // Upper-case hexadecimal in groups of 8-4-4-4-12, 36 characters.
    NSString uuidString() const;

private:
    NSString m_text;
};
