/*
 * Runs a Qt test program whose object declares no test functions.
 */
#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "canopen_steps_test.moc"
