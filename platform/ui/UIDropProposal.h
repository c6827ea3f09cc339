#pragma once

// What a drop target would do with a drop here.
enum class UIDropOperation { Cancel = 0, Forbidden = 1, Copy = 2, Move = 3 };

class UIDropProposal {
public:
    explicit UIDropProposal(UIDropOperation operation)
        : m_operation(operation)
    { }
    static UIDropProposal initWithDropOperation(UIDropOperation operation)
    {
        return UIDropProposal(operation);
    }

    UIDropOperation operation() const { return m_operation; }

private:
    UIDropOperation m_operation;
};

enum class UICollectionViewDropIntent {
    Unspecified = 0,
    InsertAtDestinationIndexPath = 1,
    InsertIntoDestinationIndexPath = 2,
};

// A collection view's proposal also says where the items go: between items (a gap the drop
// indicator shows) or into the item at the destination.
class UICollectionViewDropProposal : public UIDropProposal {
public:
    UICollectionViewDropProposal(UIDropOperation operation,
        UICollectionViewDropIntent intent = UICollectionViewDropIntent::Unspecified)
        : UIDropProposal(operation)
        , m_intent(intent)
    { }
    static UICollectionViewDropProposal initWithDropOperation(
        UIDropOperation operation, UICollectionViewDropIntent intent)
    {
        return UICollectionViewDropProposal(operation, intent);
    }

    UICollectionViewDropIntent intent() const { return m_intent; }

private:
    UICollectionViewDropIntent m_intent;
};
