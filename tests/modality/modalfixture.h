// What the modality tests share: host windows (a main window and a panel inside it), a plug-in
// dialog made modal over them through the library, and a test run inside the library's Qt
// application with a fake host.
#pragma once

#include "ZOVEKQtManager.h"
#include "qtmanager/modality.h"
#include "testing/fakehost.h"
#include "tests/modality/hostwindows.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>

#include <memory>

namespace modalitytest {

using platform::HWND;

class HostFixture
{
public:
    explicit HostFixture(ZOVEKQtManager::testing::FakeHost &host) : fake(host) { }

    static void registerHostClasses()
    {
        hostwindows::registerHostClass(u"zovekhost");
        hostwindows::registerHostClass(u"ForeignChild");
        hostwindows::registerHostClass(u"Other");
    }

    void createHostWindows()
    {
        using namespace platform;
        hostMain = hostwindows::createHostWindow(u"zovekhost", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        hostPanel = hostwindows::createHostWindow(u"zovekhost", WS_CHILD | WS_VISIBLE, hostMain);
        fake.appWindow = hostMain;
    }

    // Also deletes the dialog and its parent.
    void destroyHostWindows()
    {
        dialogParent.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::DestroyWindow(hostMain);
    }

    // A new application-modal dialog on a parent made for no widget, not shown yet.
    QDialog *createModalDialog()
    {
        QWidget *parent = ZOVEKQtManager::QtManager::GetModalDialogParent(nullptr, true);
        dialogParent.reset(parent);
        auto *dialog = new QDialog(parent, Qt::Dialog);
        dialog->setWindowModality(Qt::ApplicationModal);
        hostwindows::nativeWindow(dialog);
        return dialog;
    }

    QDialog *showModalDialog()
    {
        QDialog *dialog = createModalDialog();
        dialog->show();
        return dialog;
    }

    ZOVEKQtManager::testing::FakeHost &fake;
    HWND hostMain = nullptr;
    HWND hostPanel = nullptr;
    std::unique_ptr<QWidget> dialogParent;
};

// Runs the test inside the library's own Qt application.
template<typename Test>
int runInApplication(int argc, char **argv)
{
    ZOVEKQtManager::testing::FakeHost fake;
    ZOVEKQtManager::QtManager::SetSPBasicSuite(fake.basicSuite());
    ZOVEKQtManager::QtManager::IncreaseDialogCount();
    int result = 0;
    {
        Test test(fake);
        result = QTest::qExec(&test, argc, argv);
    }
    ZOVEKQtManager::QtManager::DecreaseDialogCount();
    return result;
}

} // namespace modalitytest
