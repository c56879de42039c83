// A test that fails on purpose, for tests/wine/run.sh: under Wine a failing
// check, its values and its line must reach the developer as on Linux.
#include <QTest>

class tst_fails_on_purpose : public QObject
{
    Q_OBJECT

private slots:
    void failsOnPurpose() { QCOMPARE(1 + 1, 3); }
};

QTEST_APPLESS_MAIN(tst_fails_on_purpose)
#include "tst_fails_on_purpose.moc"
