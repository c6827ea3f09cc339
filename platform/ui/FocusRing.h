#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// A ring in the desktop's highlight colour around a widget while the keyboard brought the focus
// to it (Tab, Backtab, a shortcut), for widgets whose own drawing does not show the focus. The
// ring is a widget beside the target, over its edge, made the first time it shows; it lets the
// pointer through and is not read by screen readers.
class FocusRing : public QObject {
public:
    // Once per widget; the ring goes with it.
    static void attach(QWidget* target);
    // The ring's widget around the target, while it shows; null otherwise.
    static QWidget* shownAround(const QWidget* target);
    static bool isRingWidget(const QWidget* widget);

    ~FocusRing() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QWidget* target);
    void show();

    QWidget* m_target;
    QPointer<QWidget> m_ring;
};
