/*
 * Tests the smaller UI building blocks: animation timing, label measurement, image loading with
 * stale-result dropping, image content-mode geometry, gradient layers, bundled font loading, the
 * system opener's scheme allow-list, skeleton overlays, control change signals and parsing of the
 * desktop portal's colour-scheme value. init sets the animation time scale to zero before every
 * test, so changes apply at once unless a test raises the scale. Each test is self-contained apart
 * from SystemOpener's process-wide handler, which its test restores.
 */
#include "Platform/Core/Console.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Appearance.h"
#include "Platform/UI/Fonts.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PageIndicator.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/Skeleton.h"
#include "Platform/UI/Stepper.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/SystemOpener.h"
#include "TestSupport/TestMain.h"

using namespace platform;

class TestUiViews : public QObject {
    Q_OBJECT

private slots:
    void init() { Animation::setTimeScale(0); }

    void timeScaleZeroCompletesAtOnce()
    {
        View view;
        bool done = false;
        // At scale zero, even this timed call runs the change and reports finished = true before
        // returning.
        Animation::animate(
            0.5, 0.2, [&] { view.setAlpha(0.25); }, [&](bool finished) { done = finished; });
        QVERIFY(done);
        QCOMPARE(view.alpha(), 0.25);
        // animateProperty likewise sets the property straight to its end value.
        Animation::animateProperty(&view, "frame", QRect(5, 5, 20, 20), 1.0);
        QCOMPARE(view.frame(), QRect(5, 5, 20, 20));
    }

    void animateInterpolatesAtNormalScale()
    {
        // At scale one the animation runs in real time.
        Animation::setTimeScale(1);
        View view;
        view.setBackgroundColor(Qt::black);
        bool done = false;
        Animation::animate(
            0.2, [&] { view.setAlpha(0.0); }, [&](bool) { done = true; });
        // The setter was captured: the value moves over time, not at once.
        QCOMPARE(view.alpha(), 1.0);
        // QTRY_VERIFY keeps the event loop running until an in-between alpha is seen.
        QTRY_VERIFY(view.alpha() < 1.0 && view.alpha() > 0.0);
        QTRY_VERIFY(done);
        // The animation ends exactly on the target value.
        QCOMPARE(view.alpha(), 0.0);
    }

    void labelHeightsUseFontMetrics()
    {
        Label label;
        QFont font = label.font();
        // A fixed pixel size makes the font metrics predictable for the comparisons.
        font.setPixelSize(20);
        label.setFont(font);
        // Sixty repeated words wrap over many lines at a width of 200.
        const QString longText = QString("word ").repeated(60);
        label.setText(longText);
        const int lineSpacing = QFontMetrics(font).lineSpacing();
        label.setNumberOfLines(1);
        const int one = label.measuredHeight(200);
        // One line measures within 2 pixels of the font's line spacing.
        QVERIFY(qAbs(one - lineSpacing) <= 2);
        label.setNumberOfLines(3);
        // Three lines come to about three single lines, within 3 pixels.
        QVERIFY(qAbs(label.measuredHeight(200) - 3 * one) <= 3);
        // Zero lines means no limit. The label must report more than three lines, with a height of
        // about one line each, within one pixel per line.
        label.setNumberOfLines(0);
        const int lines = label.lineCount(200);
        QVERIFY(lines > 3);
        QVERIFY(qAbs(label.measuredHeight(200) - lines * one) <= lines);
        // Rich text is accepted as attributed, and this short string fits on one line at width
        // 400.
        label.setAttributedText("<b>Bold</b> and <i>italic</i>");
        QVERIFY(label.isAttributed());
        QCOMPARE(label.lineCount(400), 1);
        label.setText({});
        // Empty text measures zero height.
        QCOMPARE(label.measuredHeight(200), 0);
    }

    void imageViewDropsStaleDeliveries()
    {
        QHash<QString, ImageDelivery> pending;
        QStringList cancelled;
        ImageView view;
        // The source hook receives the URL and a delivery callback, and returns a cancel function.
        // Deliveries are parked in pending, so the test decides when each one arrives.
        view.setSource([&](const QUrl& url, ImageDelivery deliver) {
            pending.insert(url.toString(), deliver);
            // The cancel function captures the URL by value, so it records the URL that was
            // actually cancelled.
            return [&cancelled, url] { cancelled << url.toString(); };
        });
        QPixmap placeholder(4, 4);
        placeholder.fill(Qt::gray);
        view.setImage(QUrl("https://img.example/1.png"), placeholder);
        view.setImage(QUrl("https://img.example/2.png"), placeholder);
        // Setting a second URL cancels the load still pending for the first.
        QCOMPARE(cancelled, QStringList({"https://img.example/1.png"}));
        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        pending["https://img.example/1.png"](red);
        // The late delivery for the first URL is dropped, so the 4 by 4 placeholder stays.
        QCOMPARE(view.image().size(), QSize(4, 4));
        QImage blue(16, 16, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        pending["https://img.example/2.png"](blue);
        // The delivery for the current URL replaces the placeholder with the 16 by 16 image.
        QCOMPARE(view.image().size(), QSize(16, 16));
    }

    // A 20 by 20 image goes into 100 by 50 bounds. Fit scales by min(5, 2.5) = 2.5 to 50 by 50,
    // centred at x = 25. Aspect fill scales by max = 5 to 100 by 100, centred at y = -25. Centre
    // keeps 20 by 20 at ((100 - 20) / 2, (50 - 20) / 2) = (40, 15). Fill takes the whole bounds.
    void contentModes_data()
    {
        QTest::addColumn<ImageView::ContentMode>("mode");
        QTest::addColumn<QRectF>("target");
        QTest::newRow("fill") << ImageView::ContentMode::ScaleToFill << QRectF(0, 0, 100, 50);
        QTest::newRow("fit") << ImageView::ContentMode::ScaleAspectFit << QRectF(25, 0, 50, 50);
        QTest::newRow("aspect fill") << ImageView::ContentMode::ScaleAspectFill << QRectF(0, -25, 100, 100);
        QTest::newRow("centre") << ImageView::ContentMode::Center << QRectF(40, 15, 20, 20);
    }

    void contentModes()
    {
        QFETCH(ImageView::ContentMode, mode);
        QFETCH(QRectF, target);
        // targetRect is static, so no view is needed for this geometry.
        QCOMPARE(ImageView::targetRect(QSizeF(20, 20), QRectF(0, 0, 100, 50), mode), target);
    }

    void gradientLayersByIdentity()
    {
        View view;
        // The second argument of linear is the angle, 0 here.
        auto layer = GradientLayer::linear(GradientLayer::evenStops({Qt::red, Qt::blue}), 0);
        view.insertLayer(layer);
        // Inserting the same layer again keeps a single entry, because layers are matched by
        // identity.
        view.insertLayer(layer);
        // The radial layer goes in at index 0, so it is at the front and the linear layer is at
        // the back.
        view.insertLayer(GradientLayer::radial(GradientLayer::evenStops({Qt::white, Qt::black})), 0);
        QCOMPARE(view.layers().size(), 2u);
        QCOMPARE(view.layers().back(), layer);
        // Removal is also by identity and leaves only the radial layer.
        view.removeLayer(layer);
        QCOMPARE(view.layers().size(), 1u);
        QCOMPARE(view.layers().front()->type, GradientLayer::Type::Radial);
        // 0 degrees runs left to right.
        QCOMPARE(layer->startPoint, QPointF(0, 0.5));
        QCOMPARE(layer->endPoint, QPointF(1, 0.5));
    }

    void fontsLoadOrNameTheMissingFile()
    {
        QTemporaryDir empty;
        // Loading from an empty folder returns an error naming each missing file, not just the
        // first one.
        const QString error = Fonts::load(empty.path());
        QVERIFY(error.contains("Inter-Regular.otf"));
        QVERIFY(error.contains("OpenSans-Bold.ttf"));
        // The default location loads all files, and an empty string means success.
        QCOMPARE(Fonts::load(), QString());
        QVERIFY(Fonts::isLoaded());
        // A requested name maps to one of the loaded families, and its suffix sets the QFont
        // weight; the size is applied as pixels.
        const QFont bold = Fonts::font("Axiforma-Bold", 17);
        QCOMPARE(bold.family(), "Inter");
        QCOMPARE(bold.weight(), QFont::Bold);
        QCOMPARE(bold.pixelSize(), 17);
        QCOMPARE(Fonts::font("Poppins-Regular", 12).family(), "Open Sans");
        Console::Capture capture;
        // An unknown name logs a warning that quotes the requested name.
        Fonts::font("Nope-Regular", 12);
        QVERIFY(capture.text().contains("Unknown font \"Nope-Regular\""));
    }

    // Web, mail and phone-prompt addresses pass. Local files, script URLs, custom schemes and http
    // without a host are refused.
    void systemOpenerAllowList_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://example.com/a" << true;
        QTest::newRow("mail") << "mailto:a@example.com" << true;
        QTest::newRow("telprompt") << "telprompt://5551234" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "myapp://open" << false;
        QTest::newRow("http without host") << "http:relative" << false;
    }

    void systemOpenerAllowList()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QList<QUrl> opened;
        // The stub handler records each URL and reports success, so the result depends only on the
        // allow-list.
        SystemOpener::setHandler([&](const QUrl& u) {
            opened << u;
            return true;
        });
        Console::Capture capture;
        // A refused URL returns false without reaching the handler.
        QCOMPARE(SystemOpener::open(QUrl(url)), allowed);
        QCOMPARE(opened.size(), allowed ? 1 : 0);
        if (!allowed)
            QVERIFY(capture.text().contains("only web, mail, phone and message addresses"));
        else if (url.startsWith("telprompt"))
            QCOMPARE(opened[0].scheme(), "tel");
        // The handler is process-wide, and this lambda captures locals of this row, so it is
        // cleared before they go out of scope.
        SystemOpener::setHandler({});
    }

    void skeletonCoversAndFollowsItsView()
    {
        View target;
        target.resize(100, 40);
        target.show();
        Skeleton* skeleton = Skeleton::show(&target);
        // A second show on the same view returns the existing skeleton rather than stacking a new
        // one.
        QCOMPARE(Skeleton::show(&target), skeleton);
        QCOMPARE(skeleton->geometry(), QRect(0, 0, 100, 40));
        target.resize(200, 50);
        // The skeleton tracks its target's size as it changes.
        QCOMPARE(skeleton->geometry(), QRect(0, 0, 200, 50));
        QVERIFY(Skeleton::isShowing(&target));
        Skeleton::hide(&target);
        QVERIFY(!Skeleton::isShowing(&target));
    }

    void controlsEmitOnlyRealChanges()
    {
        Stepper stepper;
        stepper.setRange(0, 2);
        QSignalSpy stepped(&stepper, &Stepper::valueChanged);
        // The third increment meets the maximum of 2, changes nothing and emits nothing, so only
        // two signals arrive.
        stepper.increment();
        stepper.increment();
        stepper.increment();
        QCOMPARE(stepper.value(), 2.0);
        QCOMPARE(stepped.count(), 2);
        stepper.setRange(0, 1);
        // Narrowing the range pulls the current value into it.
        QCOMPARE(stepper.value(), 1.0);

        Switch toggle;
        QSignalSpy toggled(&toggle, &Switch::valueChanged);
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QVERIFY(toggle.isOn());
        // A click turns the switch on, and the signal carries the new state.
        QCOMPARE(toggled.takeFirst().at(0).toBool(), true);

        SegmentedControl segments({"Day", "Week", "Month"});
        segments.resize(300, 32);
        QSignalSpy picked(&segments, &SegmentedControl::selectedIndexChanged);
        // With 300 pixels split over three segments, x = 250 falls in the third one, index 2. The
        // repeated click on the same segment emits no second signal.
        QTest::mouseClick(&segments, Qt::LeftButton, {}, QPoint(250, 16));
        QTest::mouseClick(&segments, Qt::LeftButton, {}, QPoint(250, 16));
        QCOMPARE(segments.selectedIndex(), 2);
        QCOMPARE(picked.count(), 1);

        PageIndicator dots;
        dots.setNumberOfPages(3);
        dots.setCurrentPage(7);
        // Page 7 of 3 clamps to the last page, index 2.
        QCOMPARE(dots.currentPage(), 2);
        dots.setNumberOfPages(1);
        // Shrinking to one page pulls the current page back to 0.
        QCOMPARE(dots.currentPage(), 0);
    }

    // The portal values are 1 for prefer dark, 2 for prefer light and 0 for no preference. A
    // QDBusVariant-wrapped value is unwrapped first, and anything non-numeric maps to Unspecified.
    void portalColorScheme_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<InterfaceStyle>("style");
        QTest::newRow("dark") << QVariant(1u) << InterfaceStyle::Dark;
        QTest::newRow("light") << QVariant(2u) << InterfaceStyle::Light;
        QTest::newRow("no preference") << QVariant(0u) << InterfaceStyle::Unspecified;
        QTest::newRow("wrapped") << QVariant::fromValue(QDBusVariant(1u)) << InterfaceStyle::Dark;
        QTest::newRow("garbage") << QVariant("x") << InterfaceStyle::Unspecified;
    }

    void portalColorScheme()
    {
        QFETCH(QVariant, value);
        QFETCH(InterfaceStyle, style);
        QCOMPARE(Appearance::styleFromPortalValue(value), style);
    }
};

ZEPH_TEST_MAIN(TestUiViews)
#include "tst_UiViews.moc"
