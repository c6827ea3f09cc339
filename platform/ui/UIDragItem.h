#pragma once

#include "NSItemProvider.h"

// One thing dragged: its item provider and, optionally, an object only this process sees.
class UIDragItem : public NSObject {
public:
    explicit UIDragItem(NSItemProviderPtr itemProvider)
        : m_itemProvider(std::move(itemProvider))
    { }
    static std::shared_ptr<UIDragItem> initWithItemProvider(NSItemProviderPtr itemProvider)
    {
        return std::make_shared<UIDragItem>(std::move(itemProvider));
    }

    const NSItemProviderPtr& itemProvider() const { return m_itemProvider; }

    NSObjectPtr localObject;

private:
    NSItemProviderPtr m_itemProvider;
};

using UIDragItemPtr = std::shared_ptr<UIDragItem>;
