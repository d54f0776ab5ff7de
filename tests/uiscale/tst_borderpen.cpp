// The outline pen of the child-border debug option on a screen whose device pixel ratio is below
// 1 (the test runs with QT_SCALE_FACTOR=0.5): its whole-number ratio is 0, the pen still one
// pixel wide.
#include "ZOVEKQtManager.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

using namespace ZOVEKQtManager;

class TestBorderPen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outlineBelowRatioOne()
    {
        QWidget top;
        top.resize(100, 100);
        top.setAutoFillBackground(true);
        QPalette palette = top.palette();
        palette.setColor(QPalette::Window, QColor(240, 240, 240));
        top.setPalette(palette);
        auto *child = new QWidget(&top);
        child->setGeometry(10, 10, 30, 30);
        top.show();
        // The Windows platform plug-in does not scale below 1; the offscreen one does.
        if (top.devicePixelRatioF() >= 1.0)
            QSKIP("The platform keeps the device pixel ratio at 1 or more");

        QtManager::EnableDebugOption(QtManager::DebugOptionDrawBorders);
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        top.render(&image);
        QtManager::DisableDebugOption(QtManager::DebugOptionDrawBorders);
        // The 1-pixel line just outside the child's left edge; the child's inside untouched.
        QCOMPARE(image.pixelColor(9, 25), QColor(Qt::darkRed));
        QCOMPARE(image.pixelColor(25, 25), QColor(240, 240, 240));
    }
};

QTEST_MAIN(TestBorderPen)
#include "tst_borderpen.moc"
