// What a light/dark refresh does to a mixed widget tree, written down as a record that the
// refresh must keep: every widget's palette (all groups and roles), resolve mask and style
// afterwards, and the events each widget receives during the refresh, in order. The record is
// compared with tests/colorscheme/data/refresh-record.txt; ZOVEK_WRITE_REFERENCE=1 writes it.
#include "ZOVEKQtManager.h"
#include "platform/syscolors.h"
#include "testing/desktopsetup.h"
#include "testing/fakehost.h"

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QMetaEnum>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace ZOVEKQtManager;

namespace {

const char ReferenceFile[] = ZOVEK_SOURCE_DIR "/tests/colorscheme/data/refresh-record.txt";

// Notes the events of every named widget of the tree while it is on.
class EventRecorder : public QObject
{
public:
    bool on = false;
    QHash<const QObject *, QString> labels;
    QMap<QString, QStringList> events;
    QMap<QString, QStringList> unordered;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!on)
            return false;
        const auto label = labels.constFind(object);
        if (label == labels.constEnd())
            return false;
        switch (event->type()) {
        // Where these fall depends on the order of QApplication::allWidgets, which nothing may
        // depend on: the storing of a widget's settled answer during its first refresh, and a
        // sibling deleted by a handler. They are kept apart, without order.
        case QEvent::DynamicPropertyChange:
        case QEvent::ChildRemoved:
        case QEvent::ChildAdded:
            unordered[*label].append(typeName(event->type()));
            break;
        default:
            events[*label].append(typeName(event->type()));
        }
        return false;
    }

    // Labels every widget of the tree of root by its path of names (or class names), each with
    // its index among the siblings of that name, the same in every run and on every platform.
    void label(QWidget *root, const QString &prefix)
    {
        labels.insert(root, prefix);
        QHash<QString, int> seen;
        for (QObject *child : root->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (!widget)
                continue;
            const QString name = widget->objectName().isEmpty()
                ? QString::fromLatin1(widget->metaObject()->className())
                : widget->objectName();
            label(widget, QStringLiteral("%1/%2#%3").arg(prefix, name).arg(seen[name]++));
        }
    }

    static QString typeName(QEvent::Type type)
    {
        static const QMetaEnum names = QMetaEnum::fromType<QEvent::Type>();
        const char *name = names.valueToKey(type);
        return name ? QString::fromLatin1(name) : QString::number(type);
    }
};

// Deletes its victim when the library's palette change reaches it.
class Deleter : public QWidget
{
public:
    using QWidget::QWidget;
    QPointer<QWidget> victim;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && victim)
            delete victim.data();
        return QWidget::event(event);
    }
};

QString paletteText(const QPalette &palette)
{
    QStringList groups;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        QStringList colors;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush &brush
                = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            colors.append(QString::number(brush.color().rgba(), 16)
                + (brush.style() == Qt::SolidPattern ? QString()
                                                     : QStringLiteral("/%1").arg(brush.style())));
        }
        groups.append(colors.join(QLatin1Char(',')));
    }
    return groups.join(QLatin1Char(';'));
}

QString styleText(const QWidget *widget)
{
    const QStyle *style = widget->style();
    QString text = QString::fromLatin1(style->metaObject()->className());
    if (style == QApplication::style())
        text += QStringLiteral("(application)");
    if (widget->testAttribute(Qt::WA_SetStyle))
        text += QStringLiteral("(own)");
    return text;
}

template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

class TestRefreshRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void lightDarkRecord();

private:
    testing::FakeHost fake;
};

void TestRefreshRecord::initTestCase()
{
    // The record holds the style's highlight colours, read from the desktop's system colours.
    testing::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(0, 120, 215));
    testing::setSysColor(platform::COLOR_HIGHLIGHTTEXT, platform::RGB(255, 255, 255));
    QtManager::SetSPBasicSuite(fake.basicSuite());
    QtManager::SetupUIColorScheme(1.0);
    QtManager::IncreaseDialogCount();
    QVERIFY(QCoreApplication::instance());
}

void TestRefreshRecord::cleanupTestCase()
{
    QtManager::DecreaseDialogCount();
    testing::resetSysColors();
}

void TestRefreshRecord::lightDarkRecord()
{
    // The widget trees themselves differ with the base style under the host look (a native
    // Windows style on Windows): the record is the simulated desktop's.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("the record is of the offscreen platform");
    QtManager::SetupUIColorScheme(1.0);
    auto dialog = std::make_unique<QDialog>();
    named(dialog.get(), "dialog");
    auto *layout = new QVBoxLayout(dialog.get());
    const auto add = [layout](QWidget *widget) {
        layout->addWidget(widget);
        return widget;
    };
    add(named(new QPushButton(QStringLiteral("Button")), "button"));
    add(named(new QLabel(QStringLiteral("Label")), "label"));
    add(named(new QLineEdit, "lineEdit"));
    auto *readOnly = named(new QLineEdit, "readOnlyLineEdit");
    readOnly->setReadOnly(true);
    add(readOnly);
    auto *ownBase = named(new QLineEdit, "ownBaseLineEdit");
    QPalette own = ownBase->palette();
    own.setColor(QPalette::Base, QColor(10, 200, 30));
    ownBase->setPalette(own);
    add(ownBase);
    add(named(new QTextEdit, "textEdit"));
    auto *readOnlyText = named(new QPlainTextEdit, "readOnlyPlainTextEdit");
    readOnlyText->setReadOnly(true);
    add(readOnlyText);
    add(named(new QSpinBox, "spinBox"));
    auto *editableCombo = named(new QComboBox, "editableCombo");
    editableCombo->setEditable(true);
    editableCombo->addItem(QStringLiteral("One"));
    add(editableCombo);
    auto *combo = named(new QComboBox, "combo");
    combo->addItem(QStringLiteral("Two"));
    add(combo);
    add(named(new QListWidget, "listWidget"));
    add(named(new QTreeView, "treeView"));
    add(named(new QScrollArea, "scrollArea"));
    auto *sheeted = named(new QPushButton(QStringLiteral("Sheet")), "styleSheetButton");
    sheeted->setStyleSheet(QStringLiteral("QPushButton { color: rgb(200, 10, 10); }"));
    add(sheeted);
    auto *sheetedEdit = named(new QLineEdit, "styleSheetLineEdit");
    sheetedEdit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid red; }"));
    add(sheetedEdit);
    auto *native = named(new QWidget, "nativePanel");
    auto *nativeLayout = new QVBoxLayout(native);
    nativeLayout->addWidget(named(new QLineEdit, "nativeLineEdit"));
    nativeLayout->addWidget(named(new QListWidget, "nativeList"));
    add(native);
    auto *deleter = named(new Deleter, "deleter");
    add(deleter);
    auto *victim = named(new QLineEdit, "victim");
    add(victim);
    deleter->victim = victim;
    const QPointer<QLineEdit> victimAlive(victim);
    auto *menu = named(new QMenu(dialog.get()), "menu");
    menu->addAction(QStringLiteral("Action"));
    // A host-look window outside the dialog and a window of Qt's own look.
    auto foreign = std::make_unique<QDialog>();
    named(foreign.get(), "nativeDialog");
    named(new QLineEdit(foreign.get()), "nativeDialogLineEdit");

    QtManager::MakeDVAStyleAware(dialog.get(), true);
    QtManager::MakeDVAStyleAware(native, false);
    QtManager::MakeDVAStyleAware(foreign.get(), false);
    dialog->show();
    foreign->show();
    QCoreApplication::processEvents();

    EventRecorder recorder;
    qApp->installEventFilter(&recorder);
    QStringList record;
    recorder.label(dialog.get(), QStringLiteral("dialog"));
    recorder.label(foreign.get(), QStringLiteral("nativeDialog"));
    recorder.label(menu, QStringLiteral("menu"));
    const auto snapshot = [&](const char *step) {
        record.append(QStringLiteral("== %1").arg(QLatin1String(step)));
        QStringList lines;
        // Pointers of deleted widgets are only compared, never cast.
        QSet<const QObject *> live;
        for (const QWidget *widget : QApplication::allWidgets())
            live.insert(widget);
        for (auto entry = recorder.labels.constBegin(); entry != recorder.labels.constEnd();
             ++entry) {
            // Widgets deleted during the refresh are listed with the events they had received.
            const QString &label = entry.value();
            const bool alive = live.contains(entry.key());
            QStringList unordered = recorder.unordered.value(label);
            unordered.sort();
            lines.append(QStringLiteral("%1 events=%2 unordered=%3")
                             .arg(label, recorder.events.value(label).join(QLatin1Char(' ')),
                                 unordered.join(QLatin1Char(' '))));
            if (!alive)
                continue;
            const auto *widget = static_cast<const QWidget *>(entry.key());
            lines.append(
                QStringLiteral("%1 style=%2 mask=%3 palette=%4")
                    .arg(label, styleText(widget), QString::number(widget->palette().resolve(), 16),
                        paletteText(widget->palette())));
        }
        lines.sort();
        record += lines;
        recorder.events.clear();
        recorder.unordered.clear();
        for (auto entry = recorder.labels.begin(); entry != recorder.labels.end();) {
            if (live.contains(entry.key()))
                ++entry;
            else
                entry = recorder.labels.erase(entry);
        }
    };

    recorder.on = true;
    QtManager::SetupUIColorScheme(0.0);
    recorder.on = false;
    snapshot("dark");
    QVERIFY(victimAlive.isNull());
    recorder.on = true;
    QtManager::SetupUIColorScheme(1.0);
    recorder.on = false;
    snapshot("light");
    qApp->removeEventFilter(&recorder);

    const QString text = record.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (qEnvironmentVariableIsSet("ZOVEK_WRITE_REFERENCE")) {
        QFile out {QString::fromUtf8(ReferenceFile)};
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
        QSKIP("reference written");
    }
    QFile in {QString::fromUtf8(ReferenceFile)};
    QVERIFY2(in.open(QIODevice::ReadOnly), ReferenceFile);
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = text.split(QLatin1Char('\n'));
    for (int line = 0; line < std::max(expected.size(), actual.size()); ++line) {
        const QString want = expected.value(line);
        const QString got = actual.value(line);
        QVERIFY2(want == got,
            qPrintable(QStringLiteral("line %1\nexpected: %2\nactual:   %3")
                           .arg(line + 1)
                           .arg(want, got)));
    }
}

QTEST_APPLESS_MAIN(TestRefreshRecord)
#include "tst_refreshrecord.moc"
