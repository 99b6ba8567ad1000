#include "TestSupport/TestMain.h"
class TestUiViews : public QObject {
    Q_OBJECT
};
ZEPH_TEST_MAIN(TestUiViews)
#include "tst_UiViews.moc"
