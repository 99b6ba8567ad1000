#include "TestSupport/TestMain.h"
class TestUiCollection : public QObject {
    Q_OBJECT
};
ZEPH_TEST_MAIN(TestUiCollection)
#include "tst_UiCollection.moc"
