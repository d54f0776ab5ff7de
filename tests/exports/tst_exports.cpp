// What each built host library shows to the outside: its exported symbols and its version marker.
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

// The libraries are examined as files on disk, by nm and by a byte search, and are never loaded.
class TestExports : public QObject
{
    Q_OBJECT

private:
    // Both _data slots share these rows, so each test runs once per library, named by its file
    // name.
    static void addLibraryRows()
    {
        QTest::addColumn<QString>("library");
        for (const char *path : {ZOVEK_LIBRARY_AI25, ZOVEK_LIBRARY_AI26, ZOVEK_LIBRARY_AI27})
            QTest::newRow(qPrintable(QFileInfo(QString::fromLocal8Bit(path)).fileName()))
                << QString::fromLocal8Bit(path);
    }

private Q_SLOTS:
    void onlyThePublicClassesAreExported_data() { addLibraryRows(); }

    void onlyThePublicClassesAreExported()
    {
        QFETCH(QString, library);
        QProcess nm;
        // -C demangles the names so that the pattern can match classes, and --defined-only drops
        // imported symbols, which would fail it.
        nm.start(QStringLiteral(ZOVEK_NM),
            {QStringLiteral("-D"), QStringLiteral("-C"), QStringLiteral("--defined-only"),
                library});
        QVERIFY(nm.waitForFinished());
        QCOMPARE(nm.exitCode(), 0);
        // Anchored at the start, so "vtable for ZOVEKQtManager::QtManager" is refused too.
        const QRegularExpression publicSymbol(
            QStringLiteral("^ZOVEKQtManager::(QtManager|SharedResources|InputHandlerManager)::"));
        const QStringList lines
            = QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        int exported = 0;
        for (const QString &line : lines) {
            // "<address> <type> <name>"
            const QString name = line.section(' ', 2);
            // The name is everything from the third field on, so spaces inside a parameter list,
            // as in "f(char const*)", stay part of it.
            QVERIFY2(publicSymbol.match(name).hasMatch(), qPrintable(line));
            ++exported;
        }
        // With no output the loop would check nothing and pass.
        QVERIFY(exported > 0);
        QVERIFY(lines.join('\n').contains(QStringLiteral("QtManager::IncreaseDialogCount()")));
    }

    void carriesTheVersionMarker_data() { addLibraryRows(); }

    void carriesTheVersionMarker()
    {
        QFETCH(QString, library);
        QFile file(library);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        const QByteArray marker("\n***QVVERSIONINFO***1.00.1.1__ZOVEK Qt Manager__");
        const int at = content.indexOf(marker);
        QVERIFY(at >= 0);
        // Followed by the build date and time ("Dec 18 2026 10:30:00") and a line feed.
        const QByteArray stamp = content.mid(at + marker.size(), 21);
        // Date (11), space (1), time (8) and line feed (1) make the 21 bytes taken; a day below 10
        // is padded with a space, hence [ 0-9].
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} "
                                                   "[0-9]{2}:[0-9]{2}:[0-9]{2}\n$"))
                     .match(QString::fromLatin1(stamp))
                     .hasMatch(),
            stamp.constData());
    }
};

QTEST_APPLESS_MAIN(TestExports)
#include "tst_exports.moc"
