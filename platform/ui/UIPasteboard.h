#pragma once

#include "foundation/NSObject.h"

#include <optional>

// The system clipboard, as the application's code reads and writes it.
class UIPasteboard : public NSObject {
public:
    static UIPasteboard& generalPasteboard();

    // The clipboard's text; none when it holds no text.
    std::optional<NSString> string() const;
    // Puts the text on the clipboard in place of what it held; none clears it.
    void setString(const std::optional<NSString>& string);
};
