/*
 * Turns single input steps into Qt events for a given widget and fills the clipboard ahead of a
 * paste. The mouse functions take points in the widget's own coordinates and keep no state between
 * calls, so the caller pairs each press with its release. Mouse and key input goes through QTest,
 * while wheel turns and input method text are built here and sent through QApplication.
 */
#include "MonkeyInput.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

namespace MonkeyInput {

void press(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The pointer moves before the event is sent, so a handler that reads QCursor::pos() finds it
    // at the pressed point.
    QCursor::setPos(widget->mapToGlobal(at));
    QTest::mousePress(widget, button, modifiers, at);
}

void move(QWidget* widget, QPoint to)
{
    QCursor::setPos(widget->mapToGlobal(to));
    QTest::mouseMove(widget, to);
}

void release(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QCursor::setPos(widget->mapToGlobal(at));
    QTest::mouseRelease(widget, button, modifiers, at);
}

void doubleClickPress(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers)
{
    // Sends only the second press: the caller sends the first press and release before it, and the
    // last release after it.
    QCursor::setPos(widget->mapToGlobal(at));
    QTest::mouseDClick(widget, Qt::LeftButton, modifiers, at);
}

void wheel(QWidget* widget, QPoint at, int angle, Qt::KeyboardModifiers modifiers)
{
    const QPoint global = widget->mapToGlobal(at);
    // A wheel turn nobody takes goes to the parent, as Qt's own delivery does; taking it may
    // free widgets of the chain.
    QList<QPointer<QWidget>> chain;
    // The chain is collected before anything is sent, since parentWidget() could not be asked of a
    // receiver its own handler had freed. It ends with the window itself, so a dialog's turn never
    // reaches the window that owns it.
    for (QWidget* receiver = widget; receiver; receiver = receiver->parentWidget()) {
        chain.append(receiver);
        if (receiver->isWindow())
            break;
    }
    for (const QPointer<QWidget>& receiver : chain) {
        if (!receiver)
            continue;
        // The screen point stays fixed while each receiver gets it in its own coordinates: (5, 5)
        // in a child placed at (10, 20) reaches the parent as (15, 25).
        const QPoint local = receiver->mapFromGlobal(global);
        QWheelEvent event(QPointF(local), QPointF(global), QPoint(), QPoint(0, angle), Qt::NoButton,
            modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &event);
        if (event.isAccepted())
            return;
    }
}

void key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (text.isEmpty())
        QTest::keyClick(widget, key, modifiers);
    else
        QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
}

void commitText(QWidget* widget, const QString& text)
{
    // Composes first, then commits: for "abc" the widget holds "a" as preedit text until the
    // second event, whose own preedit is empty, puts "abc" in its place.
    QInputMethodEvent preedit(text.left(1), {});
    QApplication::sendEvent(widget, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}

const char* nameOf(ClipboardContent content)
{
    switch (content) {
    case ClipboardContent::Cleared:
        return "cleared";
    case ClipboardContent::NoFormats:
        return "no formats";
    case ClipboardContent::EmptyText:
        return "empty text";
    case ClipboardContent::Text:
        return "text";
    case ClipboardContent::ImageOnly:
        return "image only";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

void fillClipboard(ClipboardContent content, const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const QClipboard::Mode mode : { QClipboard::Clipboard, QClipboard::Selection }) {
        if (mode == QClipboard::Selection && !clipboard->supportsSelection())
            continue;
        switch (content) {
        case ClipboardContent::Cleared:
            clipboard->clear(mode);
            break;
        case ClipboardContent::NoFormats:
            // The clipboard takes ownership of the data, so each mode needs a new object.
            clipboard->setMimeData(new QMimeData, mode);
            break;
        case ClipboardContent::EmptyText:
            clipboard->setText(QString(), mode);
            break;
        case ClipboardContent::Text:
            clipboard->setText(text, mode);
            break;
        case ClipboardContent::ImageOnly: {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            auto* data = new QMimeData;
            data->setImageData(image);
            clipboard->setMimeData(data, mode);
            break;
        }
        }
    }
}

} // namespace MonkeyInput
