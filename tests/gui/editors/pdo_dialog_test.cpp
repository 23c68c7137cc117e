#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "pdo_dialog_test.moc"
