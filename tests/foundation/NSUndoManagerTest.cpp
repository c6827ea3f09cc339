/*
 * Drives an undo manager with a word list whose two operations register each other as their
 * inverse. What is registered while an undo runs becomes the redo, and the reverse, so a word can
 * go back and forth without separate redo code.
 */
#include "foundation/NSUndoManager.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A list of words whose additions can be undone, as a store's removals are: each undo
// registers the redo, and each redo the undo.
struct Words {
    NSUndoManager manager;
    QStringList words;

    void add(const QString& word)
    {
        words << word;
        // The action holds a pointer to this object, so a copied Words would carry actions that
        // change the original.
        manager.registerUndo(QStringLiteral("Add"), [this, word] { take(word); });
    }
    void take(const QString& word)
    {
        words.removeOne(word);
        // Keeps the name "Add" although it removes a word, so the redo title reads "Redo Add".
        manager.registerUndo(QStringLiteral("Add"), [this, word] { add(word); });
    }
};

TEST(NSUndoManager, UndoesAndRedoesInOrderAndNamesTheAction)
{
    Words list;
    EXPECT_FALSE(list.manager.canUndo());
    EXPECT_EQ(list.manager.undoMenuItemTitle(), "Undo");
    list.add("a");
    list.add("b");
    EXPECT_EQ(list.manager.undoActionName(), "Add");
    EXPECT_EQ(list.manager.undoMenuItemTitle(), "Undo Add");

    list.manager.undo();
    EXPECT_EQ(list.words, QStringList({ "a" }));
    EXPECT_EQ(list.manager.redoMenuItemTitle(), "Redo Add");
    list.manager.undo();
    EXPECT_TRUE(list.words.isEmpty());
    EXPECT_FALSE(list.manager.canUndo());
    // With nothing left to undo, a further call must change nothing.
    list.manager.undo();
    EXPECT_TRUE(list.words.isEmpty());

    list.manager.redo();
    list.manager.redo();
    EXPECT_EQ(list.words, QStringList({ "a", "b" }));
    EXPECT_FALSE(list.manager.canRedo());
    EXPECT_EQ(list.manager.redoMenuItemTitle(), "Redo");
    list.manager.undo();
    EXPECT_EQ(list.words, QStringList({ "a" }));
}

TEST(NSUndoManager, ANewActionClearsWhatCouldBeRedone)
{
    Words list;
    list.add("a");
    list.manager.undo();
    ASSERT_TRUE(list.manager.canRedo());
    list.add("c");
    EXPECT_FALSE(list.manager.canRedo());
    list.manager.undo();
    EXPECT_TRUE(list.words.isEmpty());
    // The undo just above left "c" to be redone, so there is still something here to clear.
    list.manager.removeAllActions();
    EXPECT_FALSE(list.manager.canUndo());
    EXPECT_FALSE(list.manager.canRedo());
}

} // namespace
