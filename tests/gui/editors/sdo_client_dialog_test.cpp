#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "sdo_client_dialog_test.moc"
